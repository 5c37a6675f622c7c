/*
 * Runs the game checker over copies of the demo game, broken in known ways, and over small games
 * written on the spot, and compares what it reports. A Breaking is a function that spoils one
 * copy; CheckCopy makes the copy, applies it and returns the report, so the demo itself stays as
 * it was. Listed turns a report into text lines, and Added takes away the lines the untouched demo
 * has too, which leaves the effect of the fault alone. Texts are written here in UTF-8 and
 * converted by W to Windows-1251, the encoding of the game's files and of the findings.
 */
#include "engine/check/game_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/player_probes.h"
#include "over_limit.h"
#include "pixels.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::CheckLevel;
using testing_support::TempFolder;
using testing_support::W;
using namespace std::string_literals;

// Breaks a copy of the demo in one way.
using Breaking = std::function<void(const fs::path& game)>;

// Binary mode keeps CR LF and zero bytes as given, and opening this way empties a file that was
// there. The stream is a temporary, so the file is closed before the next statement reads it.
void WriteBytes(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Replaces the first occurrence of `old`, so a text that stands several times in a file must be
// given with enough around it to name the right place. The returned function holds views, not
// copies: what they point to must live until it is called, as literals do.
Breaking Edit(std::u8string_view file, std::u8string_view old, std::u8string_view replacement) {
  return [=](const fs::path& game) {
    const fs::path path = game / fs::path(file);
    std::string text = testing_support::ReadAll(path);
    const size_t at = text.find(W(old));
    // A fatal assertion leaves only this lambda. The test is marked as failed, but the caller goes
    // on and checks a copy without the edit.
    ASSERT_NE(at, std::string::npos) << path;
    // The length has to be that of the converted text: "ответ" is 10 bytes in UTF-8 but 5 in
    // Windows-1251, and the longer count would eat into what follows.
    WriteBytes(path, text.replace(at, W(old).size(), W(replacement)));
  };
}

// The bytes are owned by the returned function, since callers pass temporaries such as
// CmykPicture(). Being a std::string, they may contain zero bytes, which is why some cases use the
// `s` suffix: a plain literal would end at its first zero.
Breaking Write(std::u8string_view file, std::string bytes) {
  return [file, bytes = std::move(bytes)](const fs::path& game) { WriteBytes(game / fs::path(file), bytes); };
}

Breaking Remove(std::u8string_view file) {
  // remove_all takes a single file as well as a whole folder and returns how many entries it
  // removed. A count of 0 means the path named nothing, so a misspelt case fails here instead of
  // checking an unbroken game.
  return [=](const fs::path& game) { ASSERT_GT(fs::remove_all(game / fs::path(file)), 0U) << fs::path(file); };
}

// `name` replaces the last part of the path only: "Кадры/Сети" renamed to "Сеточи" becomes
// "Кадры/Сеточи". The contents stay, so the checker can find the file or folder under its near
// name.
Breaking Rename(std::u8string_view file, std::u8string_view name) {
  return [=](const fs::path& game) {
    const fs::path path = game / fs::path(file);
    fs::rename(path, path.parent_path() / fs::path(name));
  };
}

Breaking LfLineEnds(std::u8string_view file) {
  return [=](const fs::path& game) {
    const fs::path path = game / fs::path(file);
    std::string text = testing_support::ReadAll(path);
    // Drops the CR of each CR LF pair and leaves the text otherwise as it was, so line numbers
    // stay the same.
    std::erase(text, '\r');
    WriteBytes(path, text);
  };
}

// Re-saves the file in UTF-8 without a byte-order mark; AUtf8TextIsOneErrorAndNothingFollowsFromIt
// also tries it with one.
Breaking InUtf8(std::u8string_view file) {
  return [=](const fs::path& game) {
    const fs::path path = game / fs::path(file);
    WriteBytes(path, platform::Cp1251ToUtf8(testing_support::ReadAll(path)));
  };
}

// Puts something other than a regular file under a file's name.
Breaking Replace(std::u8string_view file, void (*make)(const fs::path& path)) {
  return [=](const fs::path& game) {
    const fs::path path = game / fs::path(file);
    // The name must be free first: mkfifo and the making of a link fail on a name that is taken,
    // and a folder cannot be made over a file.
    fs::remove_all(path);
    make(path);
  };
}

// Opening a FIFO for reading in the ordinary way waits until someone opens it for writing, and
// nobody does here. A checker that simply opened the picture would hang the test.
void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }
void MakeFolder(const fs::path& path) { fs::create_directory(path); }
// The target is the link's own file name, which is resolved in the folder where the link stands.
// It therefore leads back to itself, which is another error than a link to something missing.
void MakeLinkToItself(const fs::path& path) { fs::create_symlink(path.filename(), path); }

// A picture of the demo as a camera would have left it: asking to be
// turned, or cut short in its rows.
Breaking TurnedByExif(std::u8string_view file) {
  return [=](const fs::path& game) {
    const fs::path path = game / fs::path(file);
    // Orientation 6 is the one that the expected note describes as turned 90 degrees clockwise.
    WriteBytes(path, testing_support::WithExifOrientation(testing_support::ReadAll(path), 6));
  };
}

Breaking CutInItsRows(std::u8string_view file) {
  return [=](const fs::path& game) {
    const fs::path path = game / fs::path(file);
    const std::string bytes = testing_support::ReadAll(path);
    // Half of the bytes keeps the header and the first rows, so the picture still opens and only
    // its lower part is lacking. The case of a picture that breaks off after its header covers the
    // other kind of damage, which is an error and not a note.
    WriteBytes(path, bytes.substr(0, bytes.size() / 2));
  };
}

std::string CmykPicture() { return testing_support::EncodeCmykJpeg(*testing_support::SolidBitmap(16, 16, 0x806040)); }

// Writes a line for each finding as file:line: level: message, in the order of the report. The
// level is a number: 0 for an error, 1 for a warning, 2 for a note. File and message are converted
// to UTF-8 so that failures can be read and expected texts compared. SortedLines splits this text
// again at its line ends.
std::string Listed(const engine::CheckReport& report) {
  std::string list;
  for (const engine::CheckFinding& finding : report.Findings()) {
    list += platform::Cp1251ToUtf8(finding.File()) + ":" + std::to_string(finding.line) + ": " +
            std::to_string(static_cast<int>(finding.level)) + ": " + platform::Cp1251ToUtf8(finding.Message()) + "\n";
  }
  return list;
}

// Each call needs a folder of its own: the copy goes to "game" within it, and copying over the
// files of an earlier call would fail. The folder belongs to the caller and is removed with it,
// after the report has been used.
engine::CheckReport CheckCopy(const TempFolder& folder, const Breaking& breaks) {
  const fs::path game = folder.path() / "game";
  fs::copy(KADRY_DEMO_DIR, game, fs::copy_options::recursive);
  breaks(game);
  app::PlayerProbes probes;
  return engine::CheckGame(game, probes);
}

TEST(GameCheck, TheDemoHasNoErrorsAndNoWarnings) {
  app::PlayerProbes probes;
  const engine::CheckReport report = engine::CheckGame(KADRY_DEMO_DIR, probes);
  // Notes are not counted, because the demo has at least one: its last frame has no way on but
  // Escape.
  EXPECT_EQ(report.Count(CheckLevel::Error), 0) << Listed(report);
  EXPECT_EQ(report.Count(CheckLevel::Warning), 0) << Listed(report);
}

TEST(GameCheck, EachFaultIsFoundOnceAtItsPlace) {
  // A fault and the finding it must cause. `file` is spelt with backslashes below the game folder,
  // as findings name files, while the breakings take paths with slashes. `line` counts from 1 and
  // is 0 where the finding points at no single line. `message` is a part of the expected text;
  // left empty, it matches any message, so only file, line and level count.
  struct Case {
    const char* what;
    Breaking breaks;
    std::u8string_view file;
    int line;
    CheckLevel level;
    std::u8string_view message;
  };
  // For what the checker says of the demo as it stands.
  const auto nothing = [](const fs::path&) {};
  const Case cases[] = {
      {"the frame list is missing", Remove(u8"Кадры.txt"), u8"Кадры.txt", 0, CheckLevel::Error, u8"is missing"},
      {"the frame list is empty", Write(u8"Кадры.txt", ""), u8"Кадры.txt", 0, CheckLevel::Error, u8"names no frame"},
      {"a frame names a line twice", Edit(u8"Кадры.txt", u8"Рассвет\r\n", u8"Рассвет\r\nПристань\r\n"), u8"Кадры.txt",
       25, CheckLevel::Warning, u8"names \"Пристань\" again (first on line 1)"},
      {"a frame folder is missing", Remove(u8"Кадры/Сети"), u8"Кадры.txt", 2, CheckLevel::Error,
       u8"the folder Кадры/Сети of this frame is missing: showing it fails"},
      {"a frame's dialogue is missing", Remove(u8"Кадры/Сети/диалог.ini"), u8"Кадры.txt", 2, CheckLevel::Warning,
       u8"the frame's dialogue Кадры/Сети/диалог.ini is missing: the frame shows no text, and its message leads to "
       u8"the next frame"},
      {"a frame's dialogue a letter off", Rename(u8"Кадры/Сети/диалог.ini", u8"диалоги.ini"), u8"Кадры.txt", 2,
       CheckLevel::Warning, u8"the next frame; \"диалоги.ini\" is there, one letter off: rename it"},
      {"the variable names are missing", Remove(u8"Переменные.txt"), u8"Переменные.txt", 0, CheckLevel::Error,
       u8"is missing"},
      {"a background picture is missing", Remove(u8"Кадры/Маяк/фон.jpg"), u8"Кадры.txt", 17, CheckLevel::Error,
       u8"the frame shows Кадры/Маяк/фон.jpg, which is missing"},
      {"a background picture is missing: the key that shows it", Remove(u8"Кадры/Маяк/фон.jpg"),
       u8"Кадры\\Маяк\\диалог.ini", 2, CheckLevel::Note,
       u8"here the frame shows Кадры/Маяк/фон.jpg, which is missing; показывать=0 hides it"},
      {"a dialogue panel picture is missing", Remove(u8"Кадры/Рассвет/диалог.jpg"), u8"Кадры.txt", 24,
       CheckLevel::Error, u8"the frame shows Кадры/Рассвет/диалог.jpg, which is missing"},
      {"a background picture is missing where no key shows it",
       [](const fs::path& game) {
         // Two breakings run one after the other on the same copy. With the key gone as well, the
         // error at the frame's line must still come, although no key is left to hang a note on.
         Remove(u8"Кадры/Маяк/фон.jpg")(game);
         Edit(u8"Кадры/Маяк/диалог.ini", u8"[фон]\r\nпоказывать=1\r\n", u8"[фон]\r\n")(game);
       },
       u8"Кадры.txt", 17, CheckLevel::Error, u8"the frame shows Кадры/Маяк/фон.jpg, which is missing"},
      {"a background picture one letter off", Rename(u8"Кадры/Маяк/фон.jpg", u8"фонн.jpg"), u8"Кадры.txt", 17,
       CheckLevel::Error,
       u8"the frame shows Кадры/Маяк/фон.jpg, which is missing; \"фонн.jpg\" is there, one letter off: rename it"},
      {"a frame folder two letters off", Rename(u8"Кадры/Сети", u8"Сеточи"), u8"Кадры.txt", 2, CheckLevel::Error,
       u8"is missing: showing it fails; \"Сеточи\" is there, two letters off: rename it, or mend the line"},
      {"a picture is a PNG one", Write(u8"Кадры/Маяк/фон.jpg", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s),
       u8"Кадры\\Маяк\\фон.jpg", 0, CheckLevel::Error, u8"PNG"},
      {"a picture breaks off after its header", Write(u8"Кадры/Маяк/диалог.jpg", "\xFF\xD8\xFF\xE0\0\x10JFIF"s),
       u8"Кадры\\Маяк\\диалог.jpg", 0, CheckLevel::Error, u8""},
      {"a picture in inks", Write(u8"Кадры/Маяк/фон.jpg", CmykPicture()), u8"Кадры\\Маяк\\фон.jpg", 0,
       CheckLevel::Warning, u8"CMYK"},
      {"a photo that asks to be turned", TurnedByExif(u8"Кадры/Маяк/фон.jpg"), u8"Кадры\\Маяк\\фон.jpg", 0,
       CheckLevel::Note,
       u8"asks to be shown turned 90 degrees clockwise (EXIF orientation 6): the player shows it as stored, not "
       u8"turned"},
      {"a picture cut short in its rows", CutInItsRows(u8"Кадры/Маяк/фон.jpg"), u8"Кадры\\Маяк\\фон.jpg", 0,
       CheckLevel::Note, u8"ends before its last row: the player shows grey rows below what decodes"},
      {"an answer goes beyond the frame list",
       Edit(u8"Кадры/Пристань/диалог.ini", u8"[действия]\r\nответ1=2", u8"[действия]\r\nответ1=24"),
       u8"Кадры\\Пристань\\диалог.ini", 10, CheckLevel::Warning, u8"answer 1 goes to \"24\""},
      {"a message target is negative",
       Edit(u8"Кадры/Объявление/диалог.ini", u8"[действия]\r\n", u8"[действия]\r\nдиалог=-3\r\n"),
       u8"Кадры\\Объявление\\диалог.ini", 9, CheckLevel::Warning, u8"the message goes to \"-3\""},
      {"an answer leads nowhere", Edit(u8"Кадры/Маяк/диалог.ini", u8"ответ2=2\r\n", u8""), u8"Кадры\\Маяк\\диалог.ini",
       8, CheckLevel::Warning, u8"answer 2 leads nowhere"},
      {"a score code of no meaning", Edit(u8"Кадры/Пристань/диалог.ini", u8"очки=1", u8"очки=5"),
       u8"Кадры\\Пристань\\диалог.ini", 12, CheckLevel::Warning, u8"the score code \"5\" changes nothing"},
      {"a random answer list names no frame", Write(u8"Кадры/Трактир/Рандом_Ответ 1.txt", W(u8"Выигрыш\r\nПобеда\r\n")),
       u8"Кадры\\Трактир\\Рандом_Ответ 1.txt", 2, CheckLevel::Warning, u8"names \"Победа\", which is no frame"},
      {"a random list is empty", Write(u8"Кадры/Тропа/Рандом_Диалог.txt", ""), u8"Кадры\\Тропа\\Рандом_Диалог.txt", 0,
       CheckLevel::Error, u8"is empty"},
      {"a random list beside a fixed target", Write(u8"Кадры/Пристань/Рандом_Ответ 1.txt", W(u8"Сети\r\n")),
       u8"Кадры\\Пристань\\Рандом_Ответ 1.txt", 0, CheckLevel::Warning, u8"is never read: answer 1 has a fixed target"},
      {"a random list of no answer", Write(u8"Кадры/Пристань/Рандом_Ответ5.txt", W(u8"Сети\r\n")),
       u8"Кадры\\Пристань\\Рандом_Ответ5.txt", 0, CheckLevel::Warning, u8"is read by nothing"},
      {"an active graphic object has no picture", Remove(u8"Кадры/Площадь/Изображение_0.jpg"),
       u8"Кадры\\Площадь\\Графические_объекты.ini", 1, CheckLevel::Warning,
       u8"graphic object 0 shows Кадры/Площадь/Изображение_0.jpg, which is missing, so it is not created, nor the 1 "
       u8"after it"},
      {"a graphic object's picture one letter off", Rename(u8"Кадры/Площадь/Изображение_0.jpg", u8"Изображенние_0.jpg"),
       u8"Кадры\\Площадь\\Графические_объекты.ini", 1, CheckLevel::Warning,
       u8"in the depth list; \"Изображенние_0.jpg\" is there, one letter off: rename it"},
      {"a frame sound one letter off", Rename(u8"Кадры/Сети/звук.mp3", u8"звкук.mp3"), u8"Кадры\\Сети\\звкук.mp3", 0,
       CheckLevel::Note, u8"is read by nothing; the frame reads \"звук.mp3\", one letter off: rename it"},
      {"a text object of the depth list is inactive",
       Edit(u8"Кадры/Площадь/Текстовые_объекты.ini", u8"актив=1", u8"актив=0"),
       u8"Кадры\\Площадь\\Текстовые_объекты.ini", 2, CheckLevel::Warning, u8"section 0 is not active"},
      {"a gap in the section numbers", Edit(u8"Кадры/Карта/Текстовые_объекты.ini", u8"[2]", u8"[7]"),
       u8"Кадры\\Карта\\Текстовые_объекты.ini", 0, CheckLevel::Warning,
       u8"section 2 is missing, so text object 2 is not created, nor the 1 after it"},
      {"an object section that nothing creates", Edit(u8"Кадры/Карта/Глубина объектов.ini", u8"5=label\r\n", u8""),
       u8"Кадры\\Карта\\Текстовые_объекты.ini", 55, CheckLevel::Warning, u8"section 3 makes no object"},
      {"a depth entry of an unknown kind", Edit(u8"Кадры/Площадь/Глубина объектов.ini", u8"3=image", u8"3=Image"),
       u8"Кадры\\Площадь\\Глубина объектов.ini", 4, CheckLevel::Warning,
       u8"entry 3 is \"Image\", neither image nor label"},
      {"depth entries after a gap", Edit(u8"Кадры/Карта/Глубина объектов.ini", u8"3=label\r\n", u8""),
       u8"Кадры\\Карта\\Глубина объектов.ini", 4, CheckLevel::Warning, u8"entry 4 is never read"},
      {"a frame that nothing reaches", Edit(u8"Кадры/Площадь/Графические_объекты.ini", u8"действие=4\r\n", u8""),
       u8"Кадры.txt", 5, CheckLevel::Warning, u8"frame \"Кот\" cannot be reached from the first frame"},
      {"the last frame ends the game", nothing, u8"Кадры.txt", 24, CheckLevel::Note,
       u8"frame \"Рассвет\" has no way on but Escape"},
      {"the frame list has LF line ends", LfLineEnds(u8"Кадры.txt"), u8"Кадры.txt", 1, CheckLevel::Note,
       u8"line ends other than CR LF"},
      {"the variable names are in UTF-8", InUtf8(u8"Переменные.txt"), u8"Переменные.txt", 1, CheckLevel::Error,
       u8"is in UTF-8, not in Windows-1251: the player shows its Russian letters as other letters and finds no name "
       u8"written in them; save it as Windows-1251"},
      {"a name matches only in another letter case", Rename(u8"Кадры/Маяк/фон.jpg", u8"Фон.jpg"),
       u8"Кадры\\Маяк\\фон.jpg", 0, CheckLevel::Note, u8"matches only without regard to letter case"},
      {"a placeholder names no variable", Edit(u8"Кадры/Площадь/диалог.ini", u8"?монеты?", u8"?деньги?"),
       u8"Кадры\\Площадь\\диалог.ini", 3, CheckLevel::Warning, u8"the background text shows ?деньги?"},
      {"a placeholder one letter off a variable", Edit(u8"Кадры/Площадь/диалог.ini", u8"?монеты?", u8"?манеты?"),
       u8"Кадры\\Площадь\\диалог.ini", 3, CheckLevel::Warning,
       u8"shows ?манеты?, but no variable has that name (letter case counts): it shows as written; did you mean "
       u8"\"монеты\", one letter off?"},
      {"a variable section one letter off", Edit(u8"Кадры/Сети/переменные.ini", u8"[монеты]", u8"[монетки]"),
       u8"Кадры\\Сети\\переменные.ini", 1, CheckLevel::Warning, u8"did you mean \"монеты\", two letters off?"},
      {"a message of capitals wider than the panel",
       Edit(u8"Кадры/Пристань/диалог.ini", u8"диалог=Лодочник",
            u8"диалог=ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШЛодочник"),
       u8"Кадры\\Пристань\\диалог.ini", 6, CheckLevel::Warning, u8"the message: its line 1 is"},
      {"a variable action that does nothing", Edit(u8"Кадры/Сети/переменные.ini", u8"действие=2", u8"действие=7"),
       u8"Кадры\\Сети\\переменные.ini", 3, CheckLevel::Warning, u8"has the action \"7\", which does nothing"},
      {"a frame changes an unknown variable", Edit(u8"Кадры/Сети/переменные.ini", u8"[монеты]", u8"[деньги]"),
       u8"Кадры\\Сети\\переменные.ini", 1, CheckLevel::Warning, u8"changes \"деньги\""},
      {"a variable takes the value of no variable",
       Edit(u8"Кадры/Сети/переменные.ini", u8"значение=6", u8"значение=?деньги?"), u8"Кадры\\Сети\\переменные.ini", 2,
       CheckLevel::Warning, u8"takes the value of ?деньги?, which names no variable"},
      {"a variable divided by 0",
       Edit(u8"Кадры/Сети/переменные.ini", u8"значение=6\r\nдействие=2", u8"значение=0\r\nдействие=5"),
       u8"Кадры\\Сети\\переменные.ini", 2, CheckLevel::Error, u8"\"монеты\" is divided by 0"},
      {"a menu picture that does not decode", Write(u8"меню/выход.jpg", "\xFF\xD8\xFF"s), u8"меню\\выход.jpg", 0,
       CheckLevel::Error, u8""},
      {"the menu background is no JPEG", Write(u8"меню/фон.jpg", "GIF89a"s), u8"меню\\фон.jpg", 0, CheckLevel::Error,
       u8"GIF"},
      {"a frame sound that does not play", Write(u8"Кадры/Сети/звук.mp3", "RIFF"), u8"Кадры\\Сети\\звук.mp3", 0,
       CheckLevel::Warning, u8"holds no sound the player can play: the frame is silent"},
      {"a frame music that does not play", Write(u8"Кадры/Сети/фон.mp3", "RIFF"), u8"Кадры\\Сети\\фон.mp3", 0,
       CheckLevel::Warning, u8"holds no sound the player can play: the frame is silent"},
      {"the menu music does not play", Write(u8"звуки/фон.mp3", "not a sound at all"), u8"звуки\\фон.mp3", 0,
       CheckLevel::Warning, u8"holds no sound the player can play"},
      {"a menu sound is missing", Remove(u8"звуки/нажатие меню.mp3"), u8"звуки\\нажатие меню.mp3", 0, CheckLevel::Note,
       u8"is missing"},
      {"a picture is a FIFO", Replace(u8"Кадры/Маяк/фон.jpg", MakeFifo), u8"Кадры.txt", 17, CheckLevel::Error,
       u8"the frame shows Кадры/Маяк/фон.jpg, which is not a regular file (a FIFO, a device or a socket)"},
      {"a picture is a folder", Replace(u8"Кадры/Маяк/фон.jpg", MakeFolder), u8"Кадры.txt", 17, CheckLevel::Error,
       u8"the frame shows Кадры/Маяк/фон.jpg, which is a folder, not a regular file"},
      {"a picture is a link to itself", Replace(u8"Кадры/Маяк/фон.jpg", MakeLinkToItself), u8"Кадры.txt", 17,
       CheckLevel::Error, u8"the frame shows Кадры/Маяк/фон.jpg, which is a link that leads to itself"},
      {"a frame's dialogue is a FIFO", Replace(u8"Кадры/Маяк/диалог.ini", MakeFifo), u8"Кадры\\Маяк\\диалог.ini", 0,
       CheckLevel::Error, u8"is not a regular file (a FIFO, a device or a socket): the player cannot read it"},
      {"the frame list is a link to itself", Replace(u8"Кадры.txt", MakeLinkToItself), u8"Кадры.txt", 0,
       CheckLevel::Error, u8"is a link that leads to itself: the game cannot start"},
      {"a frame folder is a link to itself", Replace(u8"Кадры/Сети", MakeLinkToItself), u8"Кадры.txt", 2,
       CheckLevel::Error, u8"the folder Кадры/Сети of this frame is a link that leads to itself: showing it fails"},
      {"a frame sound is a folder", Replace(u8"Кадры/Сети/звук.mp3", MakeFolder), u8"Кадры\\Сети\\звук.mp3", 0,
       CheckLevel::Warning, u8"is a folder, not a regular file: the frame is silent"},
      {"a frame reaches outside the game folder", Edit(u8"Кадры.txt", u8"Рассвет\r\n", u8"Рассвет\r\n..\\..\\x\r\n"),
       u8"Кадры.txt", 25, CheckLevel::Warning,
       u8"frame \"..\\..\\x\" reaches outside the game folder: a copy of the game made elsewhere may not have it"},
  };
  for (const Case& c : cases) {
    const TempFolder folder;
    const engine::CheckReport report = CheckCopy(folder, c.breaks);
    // Counts the findings that agree in file, line, level and message. One fault may bring others
    // with it, so further findings are allowed, but the expected one must come once: 0 means it
    // was missed, 2 that it was told twice.
    const auto found = std::ranges::count_if(report.Findings(), [&c](const engine::CheckFinding& finding) {
      return finding.File() == W(c.file) && finding.line == c.line && finding.level == c.level &&
             finding.Message().find(W(c.message)) != std::string::npos;
    });
    EXPECT_EQ(found, 1) << c.what << "\n" << Listed(report);
  }
}

// A target as authors write it, for an answer, the message and a graphic
// object: where the story's way goes (nowhere for none) and what is said at
// the target's line. -1 is the authors' "no target": an answer with it
// leads nowhere, the message to the next frame, as in play.
TEST(GameCheck, TargetsAsAuthorsWriteThem) {
  // A place where a target can be written, and the way in the story graph that it makes. `key` is
  // the text to be replaced, `line` where the target stands after the edit, and `from` the number
  // of the frame, counted from 0. Kind and label pick this way out from the others of the same
  // frame.
  struct Way {
    std::u8string_view file;
    std::u8string_view key;
    int line;
    engine::WayKind kind;
    int from;
    std::u8string_view label;
    int fallback;  // where the way goes with no target: -1 for nowhere
  };
  const Way ways[] = {
      {u8"Кадры/Пристань/диалог.ini", u8"ответ2=1", 11, engine::WayKind::Answer, 0, u8"Осмотреть сети на берегу", -1},
      {u8"Кадры/Объявление/диалог.ini", u8"[действия]\r\n", 9, engine::WayKind::Message, 3, u8"message", 4},
      {u8"Кадры/Площадь/Графические_объекты.ini", u8"действие=4", 13, engine::WayKind::Object, 2, u8"graphic object 1",
       -1},
  };
  // A target as written and the frame it must lead to. A negative `to` means there is no such
  // frame, and the fallback of the way decides instead; -2 asks for the warning too, -1 for its
  // absence.
  struct Case {
    std::u8string_view target;
    int to;  // -2: no way, and a warning that the target is no frame
  };
  // 23 is the last frame of the demo and 24 the first number past it. An empty target counts as
  // none, like -1. The last number does not fit a 32-bit int, whose limit is 2147483647, and has
  // to be told as no frame instead of wrapping round to some valid one.
  const Case cases[] = {{u8"-1", -1}, {u8"-2", -2},  {u8"0", 0}, {u8"23", 23},
                        {u8"24", -2}, {u8"abc", -2}, {u8"", -1}, {u8"99999999999", -2}};
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      const std::u8string key(way.key);
      // A key in brackets is a section heading, and the target becomes a new line below it:
      // "[действия]" gets "диалог=24". Otherwise the old value is cut off after the equals sign:
      // "ответ2=1" with target 24 gives "ответ2=24".
      const std::u8string written = key.starts_with(u8"[")
                                        ? key + u8"диалог=" + std::u8string(c.target) + u8"\r\n"
                                        : key.substr(0, key.find(u8'=') + 1) + std::u8string(c.target);
      const std::string what = W(written);
      const TempFolder folder;
      const fs::path game = folder.path() / "game";
      fs::copy(KADRY_DEMO_DIR, game, fs::copy_options::recursive);
      // The function from Edit holds only a view of `written`, so it is called at once, while that
      // string is alive.
      Edit(way.file, way.key, written)(game);
      app::PlayerProbes probes;
      engine::StoryGraph story;
      const engine::CheckReport report = engine::CheckGame(game, probes, &story);
      // The targets of all matching ways are gathered, not just the first, so a way listed twice
      // fails the test as surely as a missing one.
      std::vector<int> to;
      for (const engine::StoryWay& each : story.ways) {
        if (each.from == way.from && each.kind == way.kind && each.label == W(way.label)) to.push_back(each.to);
      }
      // For example, target "24" for the message of frame 3 gives `to` -2 and so the fallback 4: a
      // way to frame 4, and a warning. The same target for an answer has the fallback -1: no way
      // at all, and a warning. Target "0" gives a way to frame 0 in all three places.
      const int wanted = c.to < 0 ? way.fallback : c.to;
      EXPECT_EQ(to, wanted < 0 ? std::vector<int>{} : std::vector<int>{wanted}) << what << "\n" << Listed(report);
      // Matched by line and by words that only a bad target brings: an answer left without a
      // target may have other warnings on the same line.
      const bool warned = std::ranges::any_of(report.Findings(), [&](const engine::CheckFinding& finding) {
        return finding.line == way.line && finding.Message().find("which is no frame of the list") != std::string::npos;
      });
      EXPECT_EQ(warned, c.to == -2) << what << "\n" << Listed(report);
    }
  }
}

// The findings of a report as Listed() lines, in order.
std::vector<std::string> SortedLines(const engine::CheckReport& report) {
  // Sorted because set_difference in Added needs both of its lists in the same order. The report's
  // own order is lost here; tests that care for it walk Findings() themselves.
  std::vector<std::string> listed;
  std::istringstream in(Listed(report));
  for (std::string line; std::getline(in, line);) listed.push_back(line);
  std::ranges::sort(listed);
  return listed;
}

// Taken from an untouched copy made by CheckCopy, so that it differs from a broken copy's report
// by the breaking alone.
std::vector<std::string> DemoFindings() {
  const TempFolder folder;
  return SortedLines(CheckCopy(folder, [](const fs::path&) {}));
}

// What a broken copy's report has that the demo's has not.
std::vector<std::string> Added(const engine::CheckReport& report, const std::vector<std::string>& demo) {
  // Works by count: a line that the demo has once and the broken copy twice is left over once.
  // Lines that the breaking made disappear do not show.
  std::vector<std::string> added;
  std::ranges::set_difference(SortedLines(report), demo, std::back_inserter(added));
  return added;
}

// A slip of the keyboard is told once, with its fix: the file on disk that
// is two letters off is not told again as a file nothing reads.
TEST(GameCheck, ASlipIsToldOnceWithItsFix) {
  const std::vector<std::string> demo = DemoFindings();
  // Unlike the cases of EachFaultIsFoundOnceAtItsPlace, `added` holds whole lines as Listed()
  // writes them, and all of them. Any further finding fails the case, which is how a second
  // telling of the same slip would be caught.
  struct Case {
    const char* what;
    Breaking breaks;
    std::vector<std::u8string_view> added;
  };
  // Letter case does not count towards the distance: "ДИАЛОК" is one letter off "диалог". The last
  // case changes too much to be taken for a slip, so no fix is offered, and the file on disk then
  // gets its own note that nothing reads it.
  const Case cases[] = {
      {"a graphic object's picture",
       Rename(u8"Кадры/Площадь/Изображение_0.jpg", u8"Изображенние_0.jpg"),
       {u8"Кадры\\Площадь\\Графические_объекты.ini:1: 1: graphic object 0 shows Кадры/Площадь/Изображение_0.jpg, "
        u8"which is missing, so it is not created, nor the 1 after it in the depth list; \"Изображенние_0.jpg\" is "
        u8"there, one letter off: rename it",
        u8"Кадры.txt:5: 1: frame \"Кот\" cannot be reached from the first frame"}},
      {"a dialogue panel in capitals and a letter off",
       Rename(u8"Кадры/Сети/диалог.jpg", u8"ДИАЛОК.jpg"),
       {u8"Кадры.txt:2: 0: the frame shows Кадры/Сети/диалог.jpg, which is missing; \"ДИАЛОК.jpg\" is there, one "
        u8"letter off: rename it",
        u8"Кадры\\Сети\\диалог.ini:5: 2: here the frame shows Кадры/Сети/диалог.jpg, which is missing; "
        u8"показывать=0 hides it"}},
      {"a variable in a reference",
       Edit(u8"Кадры/Фонарная/переменные.ini", u8"?монеты?", u8"?моеты?"),
       {u8"Кадры\\Фонарная\\переменные.ini:2: 1: \"доля\" takes the value of ?моеты?, which names no variable: it "
        u8"reads as empty; did you mean \"монеты\", one letter off?"}},
      {"a name three letters off is no slip",
       Rename(u8"Кадры/Сети/диалог.jpg", u8"диалоговый.jpg"),
       {u8"Кадры.txt:2: 0: the frame shows Кадры/Сети/диалог.jpg, which is missing",
        u8"Кадры\\Сети\\диалог.ini:5: 2: here the frame shows Кадры/Сети/диалог.jpg, which is missing; "
        u8"показывать=0 hides it",
        u8"Кадры\\Сети\\диалоговый.jpg:0: 2: is read by nothing"}},
  };
  for (const Case& c : cases) {
    const TempFolder folder;
    std::vector<std::string> expected;
    // Going to Windows-1251 and back yields the text as a plain std::string in the same form as
    // Listed() gives it.
    for (const std::u8string_view line : c.added) expected.push_back(platform::Cp1251ToUtf8(W(line)));
    std::ranges::sort(expected);
    EXPECT_EQ(Added(CheckCopy(folder, c.breaks), demo), expected) << c.what;
  }
}

// A text re-saved in UTF-8 by a modern editor, with a byte-order mark or
// without, is one error at its first Russian letter, and nothing else: the
// check goes on with the text as its author meant it.
TEST(GameCheck, AUtf8TextIsOneErrorAndNothingFollowsFromIt) {
  const std::vector<std::string> demo = DemoFindings();
  struct Case {
    std::u8string_view file;
    int line;  // of the first Russian letter
  };
  const Case cases[] = {{u8"Кадры.txt", 1},
                        {u8"Переменные.txt", 1},
                        {u8"Кадры/Пристань/диалог.ini", 1},
                        {u8"Кадры/Площадь/Графические_объекты.ini", 2},
                        {u8"Кадры/Тропа/Рандом_Диалог.txt", 1}};
  for (const Case& c : cases) {
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
      const TempFolder folder;
      const engine::CheckReport report = CheckCopy(folder, [&](const fs::path& game) {
        const fs::path path = game / fs::path(c.file);
        // The mark goes before the converted text, on its first line.
        WriteBytes(path, mark + platform::Cp1251ToUtf8(testing_support::ReadAll(path)));
      });
      const std::vector<std::string> added = Added(report, demo);
      std::string file = platform::Cp1251ToUtf8(W(c.file));
      // Findings spell paths with backslashes, while the case gives the path on disk.
      std::ranges::replace(file, '/', '\\');
      const std::vector<std::string> expected = {
          file + ":" + std::to_string(mark.empty() ? c.line : 1) +
          ": 0: is in UTF-8, not in Windows-1251: the player shows its Russian letters as other letters and finds "
          "no name written in them; save it as Windows-1251"};
      EXPECT_EQ(added, expected) << (mark.empty() ? "" : "with a byte-order mark\n") << Listed(report);
    }
  }
}

// Each file just past what the player reads of its kind is an error that
// names the file and the limit, and none of them is read whole.
TEST(GameCheck, AFileOverItsLimitIsAnErrorNamingTheLimit) {
  for (const testing_support::OverLimit& over : testing_support::OverLimits()) {
    const TempFolder folder;
    const fs::path game = folder.path() / "game";
    testing_support::CopyDemoOverLimit(KADRY_DEMO_DIR, game, over);
    app::PlayerProbes probes;
    const engine::CheckReport report = engine::CheckGame(game, probes);
    // The limit is looked for in the message because the author has to learn how far the file must
    // shrink. Other findings that follow from the unread file are let pass.
    const auto found = std::ranges::count_if(report.Findings(), [&over](const engine::CheckFinding& finding) {
      return finding.File() == W(over.file) && finding.level == CheckLevel::Error &&
             finding.Message().find(W(over.limit)) != std::string::npos;
    });
    EXPECT_EQ(found, 1) << over.what << "\n" << Listed(report);
  }
}

// The checker looks for UTF-8 a word at a time: a Russian letter in UTF-8
// is found at any place in the text, on its line.
TEST(GameCheck, AUtf8LetterIsFoundWhereverItStands) {
  for (const std::string before : {"", "b\r\n"}) {
    for (size_t at = 0; at < 20; ++at) {
      TempFolder folder;
      WriteBytes(folder.path() / "Кадры.txt", before + std::string(at, 'a') + "\xD0\x96\r\n");  // "Ж"
      // Present but empty, so that the game has its list of variables and no letter in it can
      // cause the error looked for.
      WriteBytes(folder.path() / "Переменные.txt", "");
      app::PlayerProbes probes;
      const engine::CheckReport report = engine::CheckGame(folder.path(), probes);
      const auto found = std::ranges::find_if(report.Findings(), [](const engine::CheckFinding& finding) {
        return finding.Message().starts_with("is in UTF-8");
      });
      // Must stop the test here, since the next line reads through `found`.
      ASSERT_NE(found, report.Findings().end()) << at << "\n" << Listed(report);
      EXPECT_EQ(found->line, before.empty() ? 1 : 2) << at;
    }
  }
}

// A frame list line of any length is quoted cut to 200 characters, its
// last one "…". (The message of the frame before, the last until then,
// leads to it.)
TEST(GameCheck, ALongNameIsQuotedCut) {
  const std::string name = W(u8"Ж") + std::string(400, 'x');
  TempFolder folder;
  const engine::CheckReport report = CheckCopy(folder, [&name](const fs::path& game) {
    std::ofstream(game / "Кадры.txt", std::ios::binary | std::ios::app) << name << "\r\n";
  });
  // In Windows-1251 a character is one byte, so substr counts characters: the 6 of "Кадры/", the
  // "Ж" and 192 x's are 199, and \x85, the "…" of that encoding, is the 200th.
  const std::string folderCut = (W(u8"Кадры/") + name).substr(0, 199) + "\x85";
  // The cut applies to the quoted path, not to the message, whose words after the name must still
  // be there.
  const std::vector<std::string> expected = {"the folder " + folderCut + " of this frame is missing: showing it fails"};
  std::vector<std::string> said;
  for (const engine::CheckFinding& finding : report.Findings()) {
    if (finding.line == 25) said.push_back(finding.Message());
  }
  EXPECT_EQ(said, expected) << Listed(report);
}

// Pictures are decoded on helper threads while the check goes on; what they
// find must still stand where the check met each picture, among the rest: in
// a frame, its background before its answers, and frame by frame.
TEST(GameCheck, PictureFaultsKeepTheirPlaceAmongTheOtherFindings) {
  TempFolder folder;
  const engine::CheckReport report = CheckCopy(folder, [](const fs::path& game) {
    WriteBytes(game / "Кадры/Маяк/фон.jpg", "not a picture");
    // A fault found by reading text, without any decoding. It has to come after the fault of the
    // picture in the same frame, even when the picture is decoded later than the text is read.
    Edit(u8"Кадры/Маяк/диалог.ini", u8"ответ2=2", u8"ответ2=9999")(game);
    WriteBytes(game / "Кадры/Рассвет/диалог.jpg", "not a picture either");
  });
  std::vector<std::string> files;
  for (const engine::CheckFinding& finding : report.Findings()) {
    if (finding.level != CheckLevel::Note) files.push_back(platform::Cp1251ToUtf8(finding.File()));
  }
  const std::vector<std::string> expected = {"Кадры\\Маяк\\фон.jpg", "Кадры\\Маяк\\диалог.ini",
                                             "Кадры\\Рассвет\\диалог.jpg"};
  std::vector<std::string> got;
  // Keeps repeated names, so a fault told twice fails the comparison, and leaves out warnings
  // about other files that the changes may bring.
  std::ranges::copy_if(files, std::back_inserter(got),
                       [&](const std::string& file) { return std::ranges::find(expected, file) != expected.end(); });
  EXPECT_EQ(got, expected) << "the frames stand in this order in the frame list\n" << Listed(report);
}

// A frame that several lines name is checked once, but each line has what
// belongs to the line: its message's way to the line after it, whether
// anything reaches it, a folder or a picture that is missing. Here the frame
// "Конец" is reached only by the message of the second line of "Начало",
// which a random list of "Середина" leads to (the last line of that name).
TEST(GameCheck, AFrameNamedOnSeveralLinesIsCheckedOnceYetEachLineHasItsOwnWays) {
  TempFolder folder;
  const fs::path game = folder.path() / "game";
  const fs::path pictures = fs::path(KADRY_DEMO_DIR) / "Кадры/Маяк";
  // Makes a frame folder with a dialogue and both pictures, taken from the demo so that they
  // decode. What is missing later is then only what the test removes on purpose.
  const auto frame = [&](std::u8string_view name, std::u8string_view dialog) {
    const fs::path frameFolder = game / "Кадры" / fs::path(name);
    fs::create_directories(frameFolder);
    WriteBytes(frameFolder / "диалог.ini", W(dialog));
    fs::copy(pictures / "фон.jpg", frameFolder);
    fs::copy(pictures / "диалог.jpg", frameFolder);
  };
  frame(u8"Начало", u8"[диалог]\r\nдиалог=Дальше\r\n");
  frame(u8"Середина", u8"[диалог]\r\nдиалог=Назад\r\nответ1=Наугад\r\n[действия]\r\nдиалог=0\r\n");
  WriteBytes(game / "Кадры/Середина/Рандом_Ответ 1.txt", W(u8"Начало\r\n"));
  frame(u8"Конец", u8"[диалог]\r\nпоказывать=0\r\n");
  fs::remove(game / "Кадры/Начало/фон.jpg");
  // Frames 0 and 2 share the folder "Начало", frame 1 is "Середина" and frame 3 "Конец". Frames 4
  // to 6 are "Нет", which has no folder. As "Конец" shows no dialogue it has no message to lead
  // on, so nothing reaches them.
  WriteBytes(game / "Кадры.txt", W(u8"Начало\r\nСередина\r\nНачало\r\nКонец\r\nНет\r\nНет\r\nНет\r\n"));
  WriteBytes(game / "Переменные.txt", "");
  app::PlayerProbes probes;
  engine::StoryGraph story;
  const engine::CheckReport report = engine::CheckGame(game, probes, &story);

  std::string listed;
  for (const engine::CheckFinding& finding : report.Findings()) {
    // This small game has no menu or sounds, and what the checker says of those is left out here.
    if (!finding.File().starts_with(W(u8"Кадры"))) continue;
    listed += platform::Cp1251ToUtf8(finding.File()) + ":" + std::to_string(finding.line) + ": " +
              platform::Cp1251ToUtf8(finding.Message()) + "\n";
  }
  EXPECT_EQ(listed,
            "Кадры.txt:3: names \"Начало\" again (first on line 1): a random list that names it goes to this line\n"
            "Кадры.txt:6: names \"Нет\" again (first on line 5): a random list that names it goes to line 7\n"
            "Кадры.txt:7: names \"Нет\" again (first on line 5): a random list that names it goes to this line\n"
            "Кадры.txt:1: the frame shows Кадры/Начало/фон.jpg, which is missing\n"
            "Кадры.txt:3: the frame shows Кадры/Начало/фон.jpg, which is missing\n"
            "Кадры.txt:5: the folder Кадры/Нет of this frame is missing: showing it fails\n"
            "Кадры.txt:6: the folder Кадры/Нет of this frame is missing: showing it fails\n"
            "Кадры.txt:7: the folder Кадры/Нет of this frame is missing: showing it fails\n"
            "Кадры.txt:4: frame \"Конец\" has no way on but Escape\n"
            "Кадры.txt:5: frame \"Нет\" cannot be reached from the first frame\n"
            "Кадры.txt:6: frame \"Нет\" cannot be reached from the first frame\n"
            "Кадры.txt:7: frame \"Нет\" cannot be reached from the first frame\n");
  std::vector<std::pair<int, int>> ways;
  for (const engine::StoryWay& way : story.ways) ways.emplace_back(way.from, way.to);
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {1, 0}, {2, 3}};
  EXPECT_EQ(ways, expected);
}

// Memory that runs out on any of the threads that check frames reaches the
// caller, which a tool's top level tells of, instead of ending the program.
TEST(GameCheck, MemoryThatRunsOutOnAnyThreadReachesTheCaller) {
  class NoMemoryForPictures : public app::PlayerProbes {
    // Throws at the first picture looked at, wherever that happens. An exception that leaves the
    // function of a std::thread ends the program, so the checker has to carry it over to the
    // thread that called CheckGame.
    std::vector<engine::ProbeFault> PictureFaults(const platform::HostFile&) override { throw std::bad_alloc(); }
  };
  NoMemoryForPictures probes;
  EXPECT_THROW(engine::CheckGame(KADRY_DEMO_DIR, probes), std::bad_alloc);
}

// A game large enough to be checked on several threads: each frame lacks
// its two pictures, so that every frame has findings of its own (at its
// line), and they must come out in the order of the frame list.
TEST(GameCheck, FindingsOfALargeGameFollowTheFrameList) {
  constexpr int kFrames = 700;
  TempFolder folder;
  const fs::path game = folder.path() / "game";
  std::string list;
  for (int frame = 0; frame < kFrames; ++frame) {
    const std::string number = std::to_string(frame);
    list += W(u8"Кадр ") + number + "\r\n";
    const fs::path frameFolder = game / fs::path(u8"Кадры") / (fs::path(u8"Кадр ").native() + number);
    fs::create_directories(frameFolder);
    WriteBytes(frameFolder / fs::path(u8"диалог.ini"), W(u8"[диалог]\r\nдиалог=Дальше\r\n"));
  }
  WriteBytes(game / fs::path(u8"Кадры.txt"), list);
  WriteBytes(game / fs::path(u8"Переменные.txt"), "");
  app::PlayerProbes probes;
  const engine::CheckReport report = engine::CheckGame(game, probes);

  std::vector<int> frames;
  for (const engine::CheckFinding& finding : report.Findings()) {
    // Takes only errors at lines of the frame list and turns each line back into a frame number.
    // Findings about other files, such as the absent menu, do not come into the comparison.
    if (finding.level == CheckLevel::Error && finding.File() == W(u8"Кадры.txt")) frames.push_back(finding.line - 1);
  }
  std::vector<int> expected;
  // Each frame is expected twice, once for the background and once for the dialogue panel: 0, 0,
  // 1, 1 and so on to 699, 699, which makes 1400 entries. Results joined in the order in which
  // threads finish would break this sequence.
  for (int frame = 0; frame < kFrames; ++frame) expected.insert(expected.end(), {frame, frame});
  EXPECT_EQ(frames, expected);
}

}  // namespace
