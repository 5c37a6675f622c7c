/*
 * Checks a profile held in memory as text: how names and values are read, on which line a key or
 * section stands, and which bytes a write leaves. A write may replace its own value or add lines,
 * while the rest of the text keeps its bytes, odd line ends included. The last test makes a chain
 * of writes to one text and compares it after each with a fresh parse of the same bytes, so that
 * what the object remembers between calls can't drift from its text.
 */
#include "platform/files/profile_text.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using platform::ProfileText;
using testing_support::W;
using namespace std::string_literals;

TEST(ProfileTextRead, SectionAndKeyNamesIgnoreLetterCaseCyrillicIncluded) {
  const ProfileText ini(W(u8"[ЦВЕТ]\r\nТекст Фона=255\r\n[Ёлка]\r\nКЛЮЧ=1\r\n"));
  EXPECT_EQ(ini.ReadString(W(u8"цвет"), W(u8"текст фона"), "x"), "255");
  EXPECT_EQ(ini.ReadString(W(u8"ёлка"), W(u8"ключ"), "x"), "1");
  // ё and Ё are one letter in two cases, but е is another letter, so this section is not found.
  EXPECT_EQ(ini.ReadString(W(u8"елка"), W(u8"ключ"), "x"), "x");
}

TEST(ProfileTextRead, ValuesLoseBlanksAndOnePairOfMatchingQuotes) {
  struct Case {
    const char* line;
    const char* value;
  };
  // Blanks around the value come off first, then one pair of quotes if both ends have the same
  // kind; blanks inside the quotes stay. A lone quote is no pair, and of two pairs the inner one
  // remains. The first = ends the key, so "a=b" is a whole value.
  const Case cases[] = {
      {"k=plain", "plain"},
      {"k =  spaced out \t", "spaced out"},
      {"k=\"quoted\"", "quoted"},
      {"k='single'", "single"},
      {"k=\"  inner blanks stay  \"", "  inner blanks stay  "},
      {"k=\"mismatched'", "\"mismatched'"},
      {"k=\"", "\""},
      {"k=\"\"", ""},
      {"k=\"\"twice\"\"", "\"twice\""},
      {"k=", ""},
      {"k=a=b", "a=b"},
      {"  k  =v", "v"},
  };
  for (const Case& c : cases) {
    const ProfileText ini(std::string("[s]\n") + c.line + "\n");
    EXPECT_EQ(ini.ReadString("s", "k", "default"), c.value) << c.line;
  }
}

TEST(ProfileTextRead, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(ProfileText().ReadString("s", "k", "d"), "d");
  const ProfileText ini("[s]\nk=v\n[t]\n");
  EXPECT_EQ(ini.ReadString("u", "k", "d"), "d");
  EXPECT_EQ(ini.ReadString("s", "j", "d"), "d");
  EXPECT_EQ(ini.ReadString("t", "k", "d"), "d");
}

TEST(ProfileTextRead, LongValuesAreCutAt2047Characters) {
  const std::string longValue(5000, 'a');
  const ProfileText ini("[s]\nk=" + longValue + "\nnext=1\n");
  // The cut applies to the value given back. The line itself is read to its end, so `next` is
  // still found after it.
  EXPECT_EQ(ini.ReadString("s", "k", ""), std::string(2047, 'a'));
  EXPECT_EQ(ini.ReadString("s", "next", ""), "1");
}

TEST(ProfileTextRead, EveryKindOfLineEndSeparatesLines) {
  // A lone CR, a CRLF and a lone LF in one text; the last line has no end at all and still counts.
  const ProfileText ini("[s]\rcr=1\r\ncrlf=2\nlf=3");
  EXPECT_EQ(ini.ReadString("s", "cr", ""), "1");
  EXPECT_EQ(ini.ReadString("s", "crlf", ""), "2");
  EXPECT_EQ(ini.ReadString("s", "lf", ""), "3");
}

TEST(ProfileTextRead, TheFirstOfTwoSectionsOrKeysWins) {
  const ProfileText ini("[s]\nk=first\nk=second\nonly=1\n[S]\nk=third\nlater=2\n");
  EXPECT_EQ(ini.ReadString("s", "k", ""), "first");
  EXPECT_EQ(ini.ReadString("s", "only", ""), "1");
  // [S] repeats [s] and is shut out whole: `later` is not found, although the first section has no
  // such key.
  EXPECT_EQ(ini.ReadString("s", "later", "d"), "d");
}

TEST(ProfileTextRead, BadInputGivesDefaultsAndNeverFails) {
  std::string garbage;
  // 131 is odd, so the steps run through all 256 byte values, 16 times over in 4096 bytes; NULs,
  // brackets and line ends are among them.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  const std::string hugeLine(1 << 20, 'x');
  // The s suffix on the last piece keeps its NUL bytes, where a plain literal would end at the
  // first one.
  const ProfileText ini("no section=1\n" + garbage + "\n[s]\nline without equals\n" + hugeLine +
                        "\nnul=ab\0cd\n[\0]\nk=1\n[unclosed\nu=2\n"s);
  EXPECT_EQ(ini.ReadString("", "no section", "d"), "d");
  EXPECT_EQ(ini.ReadString("s", "line without equals", "d"), "d");
  // A NUL ends the value: of "ab", NUL and "cd", the first two letters are left.
  EXPECT_EQ(ini.ReadString("s", "nul", "d"), "ab");
  // A header without its closing bracket still opens a section, named by the rest of the line.
  EXPECT_EQ(ini.ReadString("unclosed", "u", "d"), "2");
}

TEST(ProfileTextLines, TheLineIsThatOfTheKeyOrSectionThatReadingFinds) {
  // Mixed line ends, a repeated section and a repeated key: the first wins.
  const ProfileText ini(W(u8"; note\r\n[Фон]\nтекст=a\r[фон]\r\nтекст=b\r\n\r\n[s]\r\nk=1\r\nk=2\r\n"));
  struct Case {
    std::string section;
    std::string key;
    int line;
  };
  const Case cases[] = {
      {W(u8"фон"), W(u8"ТЕКСТ"), 3},
      {"s", "k", 8},
      {"s", "missing", 0},
      {"missing", "k", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.LineOfKey(c.section, c.key), c.line) << c.section << "/" << c.key;
  EXPECT_EQ(ini.LineOfSection(W(u8"ФОН")), 2);
  EXPECT_EQ(ini.LineOfSection("s"), 7);
  EXPECT_EQ(ini.LineOfSection("none"), 0);
  // Section names come in lower case, whatever the header's spelling, and a repeated section is
  // listed once.
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{W(u8"фон"), "s"}));
}

TEST(ProfileTextLines, LinesFollowAWriteThatMovesThem) {
  ProfileText ini("[a]\r\nk=1\r\n[b]\r\nk=2\r\n");
  ini.WriteString("a", "k", "a much longer value");
  // The longer value moves the bytes of [b] but not its line number.
  EXPECT_EQ(ini.LineOfSection("b"), 3);
  EXPECT_EQ(ini.LineOfKey("b", "k"), 4);
  ini.WriteString("a", "k", "one\r\ntwo");
  // The line break in the value adds a line: k=one is 2 and "two" is 3, which moves [b] from 3 to
  // 4 and its key to 5.
  EXPECT_EQ(ini.LineOfSection("b"), 4);
  EXPECT_EQ(ini.LineOfKey("b", "k"), 5);
}

TEST(ProfileTextWrite, ReplacesAnExistingValueAndKeepsEveryOtherByte) {
  ProfileText ini(W(u8"; note\r\n[игра]\r\nсохранение = 5 \r\nother=x\r\n[b]\r\nk=1"));
  ini.WriteString(W(u8"ИГРА"), W(u8"СОХРАНЕНИЕ"), "-1");
  // The key, the blank before the = and the file's spelling stay. Everything behind the = up to
  // the line end is replaced, so " 5 " with both its blanks becomes "-1".
  EXPECT_EQ(ini.bytes(), W(u8"; note\r\n[игра]\r\nсохранение =-1\r\nother=x\r\n[b]\r\nk=1"));
}

TEST(ProfileTextWrite, AddsAKeyAtTheEndOfItsSection) {
  ProfileText ini("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
  ini.WriteString("A", "z", "3");
  // The new key follows the last line with something on it, ahead of the empty line that sets off
  // the next section.
  EXPECT_EQ(ini.bytes(), "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
  EXPECT_EQ(ini.ReadString("a", "z", ""), "3");
}

TEST(ProfileTextWrite, AddsAKeyUnderAnEmptySectionHeader) {
  ProfileText ini("[a]\r\n[b]\r\n");
  ini.WriteString("a", "k", "v");
  EXPECT_EQ(ini.bytes(), "[a]\r\nk=v\r\n[b]\r\n");
}

TEST(ProfileTextWrite, AddsAMissingSectionAtTheEnd) {
  struct Case {
    const char* before;
    const char* after;
  };
  // Added lines end in CRLF even in a text that uses LF, and a last line without an end gets one
  // first, so that the header does not run on from it.
  const Case cases[] = {
      {"", "[s]\r\nk=v\r\n"},
      {"[a]\r\nx=1\r\n", "[a]\r\nx=1\r\n[s]\r\nk=v\r\n"},
      {"[a]\nx=1", "[a]\nx=1\r\n[s]\r\nk=v\r\n"},
      {"[a]", "[a]\r\n[s]\r\nk=v\r\n"},
  };
  for (const Case& c : cases) {
    ProfileText ini(c.before);
    ini.WriteString("s", "k", "v");
    EXPECT_EQ(ini.bytes(), c.after) << c.before;
  }
}

TEST(ProfileTextWrite, AKeyAddedToALastLineWithoutLineEndStartsItsOwnLine) {
  ProfileText ini("[a]\r\nx=1");
  ini.WriteString("a", "y", "2");
  EXPECT_EQ(ini.bytes(), "[a]\r\nx=1\r\ny=2\r\n");
}

TEST(ProfileTextWrite, WritesInTurnAllReadBack) {
  const std::string section = W(u8"Переменные");
  // Lengths run from 1 to 7: i = 7 gives "x" and i = 13 gives "vvvvvvx". Replacing the five
  // letters of "first" therefore moves the text behind a value both forwards and back.
  auto valueOf = [](int i) { return i == 50 ? std::string("changed") : std::string(i % 7, 'v').append(1, 'x'); };
  ProfileText ini;
  for (int i = 0; i <= 100; ++i) ini.WriteString(section, std::to_string(i), "first");
  for (int i = 0; i <= 100; ++i) ini.WriteString(section, std::to_string(i), valueOf(i));
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(ini.ReadString(W(u8"переменные"), std::to_string(i), ""), valueOf(i)) << i;
}

// Replacing values in place and adding keys must leave the text exactly as parsing its bytes
// afresh would see it: every key readable, and the next write landing where
// it would land in a fresh copy.
TEST(ProfileTextWrite, WritesKeepTheTextAsAFreshParseSeesIt) {
  struct Write {
    const char* section;
    const char* key;
    const char* value;
  };
  // Keys and values go into the text without any escaping, so some writes change its structure: a
  // value with a line break creates the key w, the key "[c]" makes a section header, and "k=v"
  // reads back as the key k with a value that begins with "v=".
  const Write writes[] = {
      {"a", "x", "a much longer value than before"},
      {"a", "y", ""},
      {"b", "z", "2"},
      {"a", "y", "back"},
      {"b", "last", ""},
      {"b", "last", "end"},
      {"a", "x", ""},
      {"a", "new", "n"},
      {"b", "z", "two\r\nw=lines"},
      {"b", "w", "after"},
      {"a", "  spaced ", "s"},
      {"a", "k=v", "not one key"},
      {"a", "[c]", "a header"},
      {"c", "deep", "in the section the header made"},
      {"a", "", "empty key"},
      {"b", "tail", ""},
  };
  // Both kinds of line end, blanks around a value, and a last line with neither a value nor an
  // end, so that the writes meet these forms as well.
  ProfileText ini("[a]\r\nx=1\r\ny=\r\n[b]\nz=  3 \r\nlast=");
  for (const Write& w : writes) {
    ini.WriteString(w.section, w.key, w.value);
    ProfileText fresh(ini.bytes());
    // Sections and keys not written yet are asked for too: both texts must agree on what is
    // missing.
    for (const char* section : {"a", "b", "c"}) {
      EXPECT_EQ(ini.LineOfSection(section), fresh.LineOfSection(section));
      for (const char* key : {"x", "y", "new", "spaced", "k", "", "z", "last", "w", "tail", "deep"}) {
        EXPECT_EQ(ini.ReadString(section, key, "?"), fresh.ReadString(section, key, "?")) << section << "/" << key;
        EXPECT_EQ(ini.LineOfKey(section, key), fresh.LineOfKey(section, key)) << section << "/" << key;
      }
    }
    // The probe goes into a copy and into the fresh text, both of which are dropped afterwards, so
    // `ini` goes into the next write without it.
    ProfileText probe = ini;
    probe.WriteString("b", "probe", "p");
    fresh.WriteString("b", "probe", "p");
    EXPECT_EQ(probe.bytes(), fresh.bytes()) << "after writing " << w.key << "=" << w.value;
  }
  // This key began as the second line of the value of z, and a later write found it there and
  // replaced its value.
  EXPECT_EQ(ini.ReadString("b", "w", ""), "after");
  EXPECT_EQ(ini.ReadString("a", "y", ""), "back");
  EXPECT_EQ(ini.ReadString("c", "deep", ""), "in the section the header made");
  EXPECT_EQ(ini.ReadString("a", "k", ""), "v=not one key");
}

}  // namespace
