// A local X server is known by the connection it takes, before any word of
// the X protocol; a display with no server behind it takes none.
#include "platform/desktop/x11_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// A socket that listens in the abstract namespace where the X server of a
// display would, and answers nothing: the first display number from one of
// this process's own that no socket holds, so that tests run at once (and
// runs of the suite at once, as two builds' ctest) never share one.
class Listener {
 public:
  Listener() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    for (int number = 40000 + ::getpid() % 20000; fd_ >= 0 && number < 65536 && !listening_; ++number) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, path.data(), path.size());
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
      listening_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd_, 4) == 0;
      number_ = number;
    }
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Listening() const { return listening_; }
  std::string Number() const { return std::to_string(number_); }

 private:
  int fd_;
  int number_ = 0;
  bool listening_ = false;
};

TEST(LocalXServer, IsThereWhileItsSocketTakesConnections) {
  std::string number;
  {
    const Listener listener;
    ASSERT_TRUE(listener.Listening());
    number = listener.Number();
    for (const std::string& name : {":" + number, ":" + number + ".0", "unix:" + number}) {
      EXPECT_TRUE(platform::LocalXServerListens(name.c_str())) << name;
    }
  }
  EXPECT_FALSE(platform::LocalXServerListens((":" + number).c_str())) << "nothing listens once it closed";
}

TEST(LocalXServer, IsNeverAnotherMachinesDisplayNorNone) {
  const Listener listener;
  ASSERT_TRUE(listener.Listening());
  const std::string number = listener.Number();
  for (const std::string& name :
       {"localhost:" + number, ":" + number + "x", std::string(":"), std::string(""), std::string("wayland-0")}) {
    EXPECT_FALSE(platform::LocalXServerListens(name.c_str())) << name;
  }
  EXPECT_FALSE(platform::LocalXServerListens(nullptr));
}

}  // namespace
