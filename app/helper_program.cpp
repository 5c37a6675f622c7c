#include "app/helper_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/files/file_bytes.h"

extern char** environ;

namespace app {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

// The input in an anonymous file rather than a pipe: the child may read as
// little of it as it likes, and may write its errors before it reads, without
// either side waiting on the other.
int InputFile(std::string_view input) {
  Descriptor file(::memfd_create("kadry-input", MFD_CLOEXEC));
  if (file.fd < 0 || !platform::WriteAll(file.fd, input) || ::lseek(file.fd, 0, SEEK_SET) != 0) return -1;
  return std::exchange(file.fd, -1);
}

std::string Failure(const std::filesystem::path& program, int error) {
  return "cannot start " + program.string() + ": " + std::strerror(error);
}

}  // namespace

std::filesystem::path HelperProgram(std::string_view name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = error ? std::filesystem::path() : self.parent_path();
  std::filesystem::path beside = folder / name;
  std::filesystem::path installed = (folder / KADRY_HELPERS_FROM_BIN / name).lexically_normal();
  if (!std::filesystem::exists(installed, error) && std::filesystem::exists(beside, error)) return beside;
  return installed;
}

HelperResult RunHelper(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       std::string_view input) {
  const Descriptor in(InputFile(input));
  if (in.fd < 0) return {false, Failure(program, errno)};
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {false, Failure(program, errno)};
  Descriptor errorsRead(pipeEnds[0]);
  Descriptor errorsWrite(pipeEnds[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::unique_ptr<posix_spawn_file_actions_t, int (*)(posix_spawn_file_actions_t*)> actionsOwner(
      &actions, posix_spawn_file_actions_destroy);
  posix_spawn_file_actions_adddup2(&actions, in.fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errorsWrite.fd, STDERR_FILENO);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  errorsWrite.Close();
  if (spawned != 0) return {false, Failure(program, spawned)};
  HelperResult result{false, ReadAll(errorsRead.fd)};
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace app
