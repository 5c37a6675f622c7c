// A frame made of files as authors really made them, played through the
// real mixer: a picture saved in print mode, a picture cut short, and sounds
// named ".mp3" that are a WAV and an Ogg Vorbis file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "game_fixture.h"
#include "pixels.h"
#include "platform/audio/mixer.h"
#include "platform/files/read_limits.h"
#include "platform/text/cp1251.h"

namespace {

using testing_support::GameTest;
using testing_support::PixelAt;

const std::filesystem::path kData = KADRY_TEST_DATA;

// The mixer itself, without a device: which file got which stream.
class MixingOutput : public sound::AudioOutput {
 public:
  void OpenDevice() override {}
  sound::StreamHandle CreateStream(const platform::HostFile& file, bool loop, sound::VolumeGroup) override {
    const uint32_t stream = mixer.CreateStream(file.path, loop);
    streams[platform::Cp1251ToUtf8(file.name)] = stream;
    return stream;
  }
  void SetVolumes(const sound::Volumes&) override {}
  void Play(sound::StreamHandle stream) override { mixer.Play(stream); }
  void Stop(sound::StreamHandle stream) override { mixer.Stop(stream); }
  void Forget(sound::StreamHandle stream) override { mixer.Forget(stream); }

  platform::Mixer mixer;
  std::map<std::string, uint32_t> streams;
};

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AwkwardFilesTest : public GameTest {};

TEST_F(AwkwardFilesTest, AFrameOfThemPlaysLikeAnyOther) {
  MixingOutput mixing;
  output_ = &mixing;
  WriteText("Кадры.txt", u8"Кадр\r\n");
  const auto background = testing_support::SolidBitmap(800, 600, 0xC08040);
  folder_.Write("Кадры/Кадр/фон.jpg", testing_support::EncodeCmykJpeg(*background));
  const std::string panel = testing_support::EncodeJpeg(*testing_support::SolidBitmap(800, 121, 0x3060A0));
  folder_.Write("Кадры/Кадр/диалог.jpg", panel.substr(0, panel.size() * 2 / 3));
  folder_.Write("Кадры/Кадр/фон.mp3", Bytes(kData / "kind-ogg-vorbis.mp3"));
  folder_.Write("Кадры/Кадр/звук.mp3", Bytes(kData / "kind-wav-ima-adpcm-1.mp3"));
  AddFrame("Кадр", u8"[диалог]\r\nдиалог=Дальше\r\n");
  Start();

  ASSERT_EQ(ShowFrame(engine::ShowMode::smNewGame), "");
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  const auto shot = testing_support::Snapshot(Form1());
  EXPECT_TRUE(testing_support::Near(PixelAt(shot.get(), 400, 200), 0xC08040))
      << std::hex << "the print-mode picture in its colours, not 0x" << PixelAt(shot.get(), 400, 200);
  EXPECT_TRUE(testing_support::Near(PixelAt(shot.get(), 400, 479 + 5), 0x3060A0))
      << "the rows of the cut picture that decode";
  for (const char* sound : {"Кадры\\Кадр\\фон.mp3", "Кадры\\Кадр\\звук.mp3"}) {
    ASSERT_TRUE(mixing.streams.contains(sound)) << sound;
    EXPECT_TRUE(mixing.mixer.IsPlaying(mixing.streams[sound])) << sound << " plays";
  }
}

// A file over its kind's limit ends the frame's presentation with a message
// that names the file and the limit, and nothing past the limit is read: a
// sparse file just over it stands for the gigabyte a broken disk may show.
TEST_F(AwkwardFilesTest, AFileOverItsLimitIsRefusedByName) {
  struct Case {
    const char* file;
    uint64_t size;
    const char* reason;
  };
  const Case cases[] = {
      {"Кадры/Кадр/фон.jpg", platform::kPictureLimit.bytes + 1,
       "Larger than 64 MiB, the most the player reads of a picture"},
      {"Кадры/Кадр/диалог.ini", platform::kTextLimit.bytes + 1,
       "Larger than 16 MiB, the most the player reads of a profile file or a list"},
      {"Переменные.txt", 0, "More than 1,000,000 lines, the most the player reads of a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    WriteText("Кадры.txt", u8"Кадр\r\n");
    WritePicture("Кадры/Кадр/фон.jpg", 800, 600, 0x204060);
    WritePicture("Кадры/Кадр/диалог.jpg", 800, 121, 0x604020);
    AddFrame("Кадр", u8"[диалог]\r\nдиалог=Дальше\r\n");
    const std::filesystem::path path = folder_.path() / c.file;
    if (c.size == 0) {
      folder_.Write(c.file, std::string(platform::kListLines + 1, '\n'));
    } else {
      ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
    }
    Start();
    const std::string error = ShowFrame(engine::ShowMode::smNewGame);
    const std::string name = path.filename().string();
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
