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
#include "platform/files/unique_fd.h"

extern char** environ;

namespace app {
namespace {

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
  platform::UniqueFd file(::memfd_create("kadry-input", MFD_CLOEXEC));
  if (file.get() < 0 || !platform::WriteAll(file.get(), input) || ::lseek(file.get(), 0, SEEK_SET) != 0) return -1;
  return file.release();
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
  const platform::UniqueFd in(InputFile(input));
  if (in.get() < 0) return {false, Failure(program, errno)};
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {false, Failure(program, errno)};
  platform::UniqueFd errorsRead(pipeEnds[0]);
  platform::UniqueFd errorsWrite(pipeEnds[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::unique_ptr<posix_spawn_file_actions_t, int (*)(posix_spawn_file_actions_t*)> actionsOwner(
      &actions, posix_spawn_file_actions_destroy);
  posix_spawn_file_actions_adddup2(&actions, in.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errorsWrite.get(), STDERR_FILENO);
  // A helper writes what it makes to the file it is given; what it would
  // say on the standard output would mix with the player's own.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  errorsWrite.Reset();
  if (spawned != 0) return {false, Failure(program, spawned)};
  HelperResult result{false, ReadAll(errorsRead.get())};
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace app
