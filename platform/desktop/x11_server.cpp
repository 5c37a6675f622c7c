#include "platform/desktop/x11_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {
namespace {

// Whether a connection to the socket at `path` is taken, in the abstract
// namespace (where Linux X servers listen first) or as a file. The probe
// never waits: a server whose queue of connections is full is there too.
bool Connects(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t offset = abstract ? 1 : 0;  // abstract names begin with a zero byte
  if (offset + path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  const bool taken = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN;
  ::close(fd);
  return taken;
}

}  // namespace

bool LocalXServerListens(const char* display) {
  if (!display) return false;
  std::string_view name(display);
  if (name.starts_with("unix/")) name.remove_prefix(5);
  if (name.starts_with("unix:")) name.remove_prefix(4);
  if (!name.starts_with(':')) return false;  // another machine's, or a socket's path
  name.remove_prefix(1);
  const size_t digits = name.find_first_not_of("0123456789");
  const std::string_view number = name.substr(0, digits);
  if (number.empty() || (digits != std::string_view::npos && name[digits] != '.')) return false;
  const std::string path = "/tmp/.X11-unix/X" + std::string(number);
  return Connects(path, true) || Connects(path, false);
}

}  // namespace platform
