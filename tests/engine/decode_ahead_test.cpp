// Decoding ahead: the pictures of the frames the one on screen leads to are
// decoded while the user reads, as the jump rule would pick the frames, and
// nothing the user sees changes because of it.
#include "engine/decode_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "engine/headless_session.h"
#include "platform/pictures/picture_batch.h"
#include "platform/pictures/picture_cache.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace {

using engine::DecodeAhead;
using engine::GameSession;
using engine::HeadlessSession;
using testing_support::TempFolder;

// The tests wait for the helper: at low priority, tests running beside
// them on every processor would starve it.
constexpr auto kOrdinary = platform::IdleWorker::Priority::Ordinary;

std::string DemoPicture() {
  std::ifstream file(std::filesystem::path(KADRY_DEMO_DIR) / "Кадры" / "Карта" / "фон.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A game of frames "Начало", "А", "Б", "В", "Конец", each with its pictures;
// the first frame's files as a case writes them (UTF-8 names and texts).
struct FrameFile {
  const char* name;
  const char8_t* text;
};

void WriteGame(const TempFolder& game, const std::vector<FrameFile>& firstFrame) {
  static const std::string picture = DemoPicture();
  game.Write("Кадры.txt", platform::Win1251(u8"Начало\r\nА\r\nБ\r\nВ\r\nКонец\r\n"));
  game.Write("Переменные.txt", "");
  for (const char* frame : {"Начало", "А", "Б", "В", "Конец"}) {
    const std::filesystem::path folder = std::filesystem::path("Кадры") / frame;
    game.Write(folder / "фон.jpg", picture);
    game.Write(folder / "диалог.jpg", picture);
    game.Write(folder / "диалог.ini", "");
  }
  for (const FrameFile& file : firstFrame) {
    game.Write(std::filesystem::path("Кадры") / "Начало" / file.name, platform::Win1251(file.text));
  }
}

// The frame folder of each picture the helper decoded, in order.
class DecodedFolders {
 public:
  DecodeAhead::Decode Decoder(size_t bytesEach) {
    return [this, bytesEach](const engine::AheadPicture& picture) {
      std::lock_guard lock(mutex_);
      folders_.push_back(picture.file.path.parent_path().filename().string() + "/" +
                         picture.file.path.filename().string());
      return bytesEach;
    };
  }
  std::vector<std::string> Taken() {
    std::lock_guard lock(mutex_);
    return folders_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> folders_;
};

std::vector<std::string> PicturesOf(std::initializer_list<const char*> frames) {
  std::vector<std::string> pictures;
  for (const char* frame : frames) {
    pictures.push_back(std::string(frame) + "/фон.jpg");
    pictures.push_back(std::string(frame) + "/диалог.jpg");
  }
  return pictures;
}

std::vector<std::string> DecodedAheadOf(const std::vector<FrameFile>& firstFrame, size_t aheadBytes) {
  TempFolder folder;
  WriteGame(folder, firstFrame);
  HeadlessSession game(folder.path());
  DecodedFolders decoded;
  DecodeAhead ahead(game.Session().files, decoded.Decoder(1000), aheadBytes, kOrdinary);
  game.Session().ahead = &ahead;
  game.Start();
  EXPECT_TRUE(game.Do([](GameSession& s) { s.NewGame(); }))
      << (game.messages.empty() ? "" : platform::Cp1251ToUtf8(game.messages[0]));
  ahead.WaitIdle();
  game.Session().ahead = nullptr;
  return decoded.Taken();
}

TEST(DecodeAhead, DecodesTheFramesTheJumpRuleCanPick) {
  struct Case {
    const char* what;
    std::vector<FrameFile> files;
    std::vector<std::string> decoded;
  };
  const Case cases[] = {
      {"the next frame", {}, PicturesOf({"А"})},
      {"the message's target, then the answers'",
       {{"диалог.ini", u8"[действия]\r\nдиалог=4\r\nответ1=2\r\nответ3=4\r\nответ4=3\r\n"}},
       PicturesOf({"Конец", "Б", "В"})},
      {"a short random list instead of the next frame",
       {{"Рандом_Диалог.txt", u8"В\r\nБ\r\nнет такого\r\n"}},
       PicturesOf({"В", "Б"})},
      {"nothing of a long random list", {{"Рандом_Диалог.txt", u8"А\r\nБ\r\nВ\r\nКонец\r\nА\r\n"}}, {}},
      {"an answer's random list", {{"Рандом_Ответ 2.txt", u8"Конец\r\n"}}, PicturesOf({"А", "Конец"})},
      {"an object's target",
       {{"Глубина объектов.ini", u8"[Глубина объектов]\r\n1=label\r\n"},
        {"Текстовые_объекты.ini", u8"[0]\r\nактив=1\r\nдействие=3\r\n"}},
       PicturesOf({"А", "В"})},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodedAheadOf(c.files, size_t{1} << 30), c.decoded) << c.what;
}

TEST(DecodeAhead, StopsAtItsBytes) {
  const std::vector<FrameFile> answers = {{"диалог.ini", u8"[действия]\r\nответ1=2\r\nответ2=3\r\n"}};
  struct Case {
    size_t aheadBytes;
    size_t decoded;
  };
  for (const Case c : {Case{1, 1}, Case{2500, 3}, Case{size_t{1} << 30, 6}}) {
    const std::vector<std::string> decoded = DecodedAheadOf(answers, c.aheadBytes);
    EXPECT_EQ(decoded.size(), c.decoded) << c.aheadBytes << " bytes";
  }
}

// The helper may be decoding when the user clicks: the click does not wait
// for it, and from the click's first picture on, the rest of the old
// frame's pictures are not decoded.
TEST(DecodeAhead, AClickDropsWhatWasPlannedForTheFrameBefore) {
  TempFolder folder;
  WriteGame(folder, {{"диалог.ini", u8"[действия]\r\nдиалог=4\r\nответ1=1\r\nответ2=2\r\nответ3=3\r\n"}});
  HeadlessSession game(folder.path());
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<std::string> decoded;
  DecodeAhead ahead(
      game.Session().files,
      [&](const engine::AheadPicture& picture) {
        std::lock_guard lock(mutex);
        decoded.push_back(picture.file.path.parent_path().filename().string());
        if (decoded.size() == 1) {
          started.set_value();
          released.wait();
        }
        return size_t{1000};
      },
      size_t{1} << 30, kOrdinary);
  game.Session().ahead = &ahead;
  game.Start();
  ASSERT_TRUE(game.Do([](GameSession& s) { s.NewGame(); }));
  started.get_future().wait();
  // While the click loads its background, the helper is let go and has
  // all the time it wants.
  game.view.loadPictures = [&](const std::vector<platform::HostFile>& files) {
    if (game.view.calls.back().starts_with("background")) {
      release.set_value();
      ahead.WaitIdle();
    }
    return std::vector<std::exception_ptr>(files.size());
  };
  // The message leads to "Конец", the last frame, which leads nowhere.
  ASSERT_TRUE(game.Do([](GameSession& s) { s.MessageClick(); }));
  EXPECT_EQ(game.Session().frames.Index(), 4);
  ahead.WaitIdle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(decoded, std::vector<std::string>{"Конец"});
}

// A picture that cannot be decoded ahead fails again when its frame is
// presented, at the same step and with the same message as without the
// helper.
TEST(DecodeAhead, APictureThatFailsAheadFailsAgainInItsStep) {
  TempFolder folder;
  WriteGame(folder, {});
  folder.Write(std::filesystem::path("Кадры") / "А" / "диалог.jpg", "no picture at all");
  std::this_thread::sleep_for(std::chrono::milliseconds(80));  // settled files are kept
  const auto play = [&](bool aheadOn) {
    platform::Pictures().SetByteBound(aheadOn ? size_t{64} << 20 : 0);
    HeadlessSession game(folder.path());
    game.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
      std::vector<std::exception_ptr> errors;
      for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
      return errors;
    };
    DecodeAhead ahead(
        game.Session().files,
        [](const engine::AheadPicture& picture) { return platform::LoadPictureFile(picture.file)->pixels.size() * 4; },
        aheadOn ? size_t{48} << 20 : 0, kOrdinary);
    game.Session().ahead = &ahead;
    game.Start();
    game.Do([](GameSession& s) { s.NewGame(); });
    ahead.WaitIdle();
    game.view.calls.clear();
    EXPECT_FALSE(game.Do([](GameSession& s) { s.MessageClick(); }));
    game.Session().ahead = nullptr;
    platform::Pictures().SetByteBound(0);
    return std::make_pair(game.messages, game.view.calls);
  };
  const auto without = play(false);
  const auto with = play(true);
  ASSERT_EQ(without.first.size(), 1u);
  EXPECT_NE(without.first[0].find(platform::Win1251(u8"диалог.jpg")), std::string::npos) << without.first[0];
  EXPECT_EQ(with, without);
}

// The helper reads ahead the dialogue of the frame to come, and the click
// takes what it read; a dialogue edited after the helper read it (even
// with its time set back) is read again, never shown stale.
TEST(DecodeAhead, ADialogueReadAheadIsShownOnlyWhileItsFileIsTheSame) {
  struct Case {
    const char* what;
    const char8_t* edited;  // nothing: left as the helper read it
    const char8_t* shown;
  };
  const Case cases[] = {{"as read ahead", nullptr, u8"Первое"}, {"edited meanwhile", u8"Второе", u8"Второе"}};
  for (const Case& c : cases) {
    TempFolder folder;
    WriteGame(folder, {});
    const std::filesystem::path dialogue = std::filesystem::path("Кадры") / "А" / "диалог.ini";
    folder.Write(dialogue, platform::Win1251(u8"[диалог]\r\nдиалог=Первое\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(80));  // settled files are kept
    HeadlessSession game(folder.path());
    DecodedFolders decoded;
    DecodeAhead ahead(game.Session().files, decoded.Decoder(1000), size_t{1} << 30, kOrdinary);
    game.Session().ahead = &ahead;
    game.Start();
    ASSERT_TRUE(game.Do([](GameSession& s) { s.NewGame(); }));
    ahead.WaitIdle();
    if (c.edited) {
      const auto readAt = std::filesystem::last_write_time(folder.path() / dialogue);
      folder.Write(dialogue, platform::Win1251(std::u8string(u8"[диалог]\r\nдиалог=") + c.edited + u8"\r\n"));
      std::filesystem::last_write_time(folder.path() / dialogue, readAt);
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
    ASSERT_TRUE(game.Do([](GameSession& s) { s.MessageClick(); }));
    EXPECT_EQ(game.view.texts[static_cast<size_t>(engine::FrameText::Message)], platform::Win1251(c.shown)) << c.what;
    game.Session().ahead = nullptr;
  }
}

// The demo with the player's own decoding: every event of every frame is
// pressed after the helper is done, and no click decodes a picture; in all,
// each picture is decoded once.
TEST(DecodeAhead, EveryClickOfTheDemoFindsItsPicturesReady) {
  platform::Pictures().SetByteBound(size_t{512} << 20);
  HeadlessSession game(KADRY_DEMO_DIR, 3);
  std::mutex mutex;
  std::set<std::filesystem::path> pictures;
  const auto seen = [&](const platform::HostFile& file) {
    std::lock_guard lock(mutex);
    pictures.insert(std::filesystem::canonical(file.path));
  };
  // The pictures a presentation had to decode itself: the helper goes on
  // with the next frame's while the click's presentation ends.
  std::vector<std::string> notReady;
  game.view.loadPictures = [&](const std::vector<platform::HostFile>& files) {
    for (const platform::HostFile& file : files) {
      seen(file);
      const std::optional<platform::FileIdentity> identity = platform::SettledIdentityOf(file);
      if (!identity || !platform::Pictures().Find(*identity)) notReady.push_back(file.path.string());
    }
    std::vector<std::exception_ptr> errors;
    for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
    return errors;
  };
  DecodeAhead ahead(
      game.Session().files,
      [&](const engine::AheadPicture& picture) {
        seen(picture.file);
        return platform::LoadPictureFile(picture.file)->pixels.size() * 4;
      },
      size_t{384} << 20, kOrdinary);
  game.Session().ahead = &ahead;
  const uint64_t before = platform::PictureFilesDecoded();
  game.Start();
  const int frames = game.Session().frames.Count();
  int clicks = 0;
  for (int frame = 0; frame < frames; ++frame) {
    for (int event = 0; event < 5 + 8; ++event) {
      // The variables carry over from press to press, and some frames
      // refuse the values others leave: such a frame is passed over.
      if (!game.Do([frame](GameSession& s) {
            s.SelectFrame(frame);
            s.ShowFrame(engine::ShowMode::smGoto);
          })) {
        continue;
      }
      ahead.WaitIdle();
      const std::vector<engine::SceneObject> objects = game.view.objects;
      std::function<void(GameSession&)> press;
      if (event == 0 && game.Session().MessageLeadsOn()) {
        press = [](GameSession& s) { s.MessageClick(); };
      } else if (event >= 1 && event <= 4 && game.Session().AnswerLeadsOn(event - 1)) {
        press = [event](GameSession& s) { s.AnswerClick(event - 1); };
      } else if (event >= 5 && static_cast<size_t>(event - 5) < objects.size()) {
        const engine::PlannedObject& object = objects[static_cast<size_t>(event - 5)].planned;
        if (!game.Session().ObjectLeadsOn(object.kind, object.number)) continue;
        press = [object](GameSession& s) { s.ObjectMouseDown(object.kind, object.number); };
      } else {
        continue;
      }
      notReady.clear();
      game.Do(press);
      EXPECT_EQ(notReady, std::vector<std::string>{}) << "frame " << frame << ", event " << event;
      ++clicks;
    }
  }
  ahead.WaitIdle();
  game.Session().ahead = nullptr;
  platform::Pictures().SetByteBound(0);
  EXPECT_GT(clicks, 30);
  EXPECT_EQ(platform::PictureFilesDecoded() - before, pictures.size());
}

}  // namespace
