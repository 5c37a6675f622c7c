// A local X server is known by the connection it takes, before any word of
// the X protocol; a display with no server behind it takes none.
#include "platform/controls/x11_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// A socket that listens in the abstract namespace where the X server of
// display `number` would, and answers nothing.
class Listener {
 public:
  explicit Listener(int number) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    listening_ =
        fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd_, 4) == 0;
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Listening() const { return listening_; }

 private:
  int fd_;
  bool listening_ = false;
};

// A display number that no server of this machine is likely to hold.
constexpr int kNumber = 64917;

TEST(LocalXServer, IsThereWhileItsSocketTakesConnections) {
  EXPECT_FALSE(platform::LocalXServerListens(":64917")) << "nothing listens yet";
  const Listener listener(kNumber);
  ASSERT_TRUE(listener.Listening());
  for (const char* name : {":64917", ":64917.0", "unix:64917"}) {
    EXPECT_TRUE(platform::LocalXServerListens(name)) << name;
  }
}

TEST(LocalXServer, IsNeverAnotherMachinesDisplayNorNone) {
  const Listener listener(kNumber);
  ASSERT_TRUE(listener.Listening());
  for (const char* name : {"localhost:64917", ":64917x", ":", "", "wayland-0"}) {
    EXPECT_FALSE(platform::LocalXServerListens(name)) << name;
  }
  EXPECT_FALSE(platform::LocalXServerListens(nullptr));
}

}  // namespace
