/*
 * Checks how the bytes of a text list become lines, first in memory and then from disk. The
 * splitting cases run through both SplitTextList and TextListLines, which must agree. The file
 * cases run through ReadTextList, and ErrorOf turns its failure into text so that the whole
 * message can be compared.
 */
#include "platform/files/text_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors/error.h"
#include "temp_folder.h"

namespace {

using platform::HostFile;
using platform::SplitTextList;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(TextList, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // A carriage return followed by a line feed is one end, but the reverse order is two, so
  // "a\n\rb" has an empty line in the middle. An end after the last line adds no further line. A
  // NUL ends the text; the s suffix keeps the bytes after it in the string.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\n", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\tКадр 1\t \r\n  x  ", {"\tКадр 1\t ", "  x  "}},
      {"a\nb\0c\nd"s, {"a", "b"}},
      {"\0a"s, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitTextList(c.bytes), c.lines) << testing::PrintToString(c.bytes);
    const std::vector<std::string_view> views = platform::TextListLines(c.bytes);
    EXPECT_EQ(Lines(views.begin(), views.end()), c.lines) << "as views: " << testing::PrintToString(c.bytes);
  }
}

TEST(TextList, ReadsAFile) {
  testing_support::TempFolder folder;
  const auto path = folder.Write("list.txt", "first\r\nsecond\r\n");
  EXPECT_EQ(platform::ReadTextList(HostFile{path, "list.txt"}), (Lines{"first", "second"}));
}

std::string ErrorOf(const HostFile& file) {
  try {
    platform::ReadTextList(file);
  } catch (const platform::Error& error) {
    return error.what();
  }
  // A read that succeeds gives this text, so a missing error fails the comparison.
  return "no error";
}

TEST(TextList, AMissingFileOrAFolderCannotBeOpened) {
  testing_support::TempFolder folder;
  folder.MakeFolder("folder.txt");
  const std::string name = testing_support::W(u8"Кадры\\Кадр\\Рандом_Ответ 1.txt");
  // The file's path and its name differ here on purpose: the message must quote the name.
  EXPECT_EQ(ErrorOf(HostFile{folder.path() / "missing.txt", name}),
            "Cannot open file \"" + name + "\". " + std::strerror(ENOENT));
  EXPECT_EQ(ErrorOf(HostFile{folder.path() / "folder.txt", "folder.txt"}),
            "Cannot open file \"folder.txt\". Not a regular file");
}

// A list is read to its limit of lines and no further: a longer one is
// refused whole, with the limit in the message.
TEST(TextList, AListLongerThanTheLimitIsRefused) {
  testing_support::TempFolder folder;
  const std::string most(platform::kListLines, '\n');
  // The line ends alone make exactly kListLines empty lines, and the x makes one more. The
  // splitter hands back that extra line without failing; the refusal is ReadTextList's.
  EXPECT_EQ(SplitTextList(most + "x").size(), platform::kListLines + 1) << "cut just past the limit";
  EXPECT_EQ(platform::ReadTextList(HostFile{folder.Write("most.txt", most), "most.txt"}).size(), platform::kListLines);
  EXPECT_EQ(ErrorOf(HostFile{folder.Write("more.txt", most + "\n"), "more.txt"}),
            "Cannot open file \"more.txt\". More than 1,000,000 lines, the most the player reads of a list");
}

TEST(TextList, AFileThatFailsWhileBeingReadCannotBeOpened) {
  // The process's own memory at address 0 opens but cannot be read, even by root.
  EXPECT_EQ(ErrorOf(HostFile{"/proc/self/mem", "mem"}), "Cannot open file \"mem\". " + std::string(std::strerror(EIO)));
}

TEST(TextList, AnUnreadableFileCannotBeOpened) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  testing_support::TempFolder folder;
  const auto path = folder.Write("secret.txt", "x");
  ::chmod(path.c_str(), 0);
  EXPECT_EQ(ErrorOf(HostFile{path, "secret.txt"}),
            "Cannot open file \"secret.txt\". " + std::string(std::strerror(EACCES)));
}

}  // namespace
