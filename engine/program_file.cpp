/*
 * Turns the name a program was called by into a path. A name with a slash counts as a path
 * already, taken against the working directory when relative. One without a slash is tried in each
 * folder of the search path in turn, and when none has it, is placed in the working directory.
 */
#include "engine/program_file.h"

#include "platform/files/file_status.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

std::filesystem::path FindAlongPath(std::string_view name, const std::filesystem::path& workingDir,
                                    std::string_view searchPath) {
  size_t pos = 0;
  // The end itself counts as a start, so a trailing colon leaves one more empty entry: "/bin:"
  // tries /bin, then the working directory.
  while (pos <= searchPath.size()) {
    size_t end = searchPath.find(':', pos);
    if (end == std::string_view::npos) end = searchPath.size();
    const std::string_view entry = searchPath.substr(pos, end - pos);
    pos = end + 1;
    std::filesystem::path candidate = entry.empty() ? workingDir : std::filesystem::path(entry);
    if (candidate.is_relative()) candidate = workingDir / candidate;
    candidate /= name;
    if (platform::IsRunnableFile(candidate)) return candidate;
  }
  return workingDir / name;
}

}  // namespace

std::filesystem::path ProgramFileAsStarted(std::string_view argv0, const std::filesystem::path& workingDir,
                                           std::string_view searchPath) {
  std::filesystem::path program;
  if (argv0.find('/') == std::string_view::npos) {
    program = FindAlongPath(argv0, workingDir, searchPath);
  } else {
    program = std::filesystem::path(argv0);
    if (program.is_relative()) program = workingDir / program;
  }
  return program.lexically_normal();
}

std::string ProgramName1251(const std::filesystem::path& programFile) {
  return platform::Utf8ToCp1251(programFile.filename().native());
}

}  // namespace engine
