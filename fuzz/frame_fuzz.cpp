// A whole frame from random files: its dialogue, variable actions, scene
// objects and random lists (and, now and then, the game's variable list, a
// picture or a saved game) presented through the headless session, then its
// answers, message and objects pressed in a random order, as the player
// window hands them over, and the game saved and loaded from the menu. An error the player shows
// is fine; a crash, a hang or a leak is not.
#include <array>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/headless_session.h"
#include "fuzz_input.h"
#include "platform/pictures/picture_file.h"
#include "scratch_game.h"

namespace {

using platform::Win1251;

// The files an input may write, in the frame folder unless named whole.
const std::array<std::string, 17> kFiles = {
    Win1251(u8"диалог.ini"),
    Win1251(u8"переменные.ini"),
    Win1251(u8"Глубина объектов.ini"),
    Win1251(u8"Графические_объекты.ini"),
    Win1251(u8"Текстовые_объекты.ini"),
    Win1251(u8"Рандом_Диалог.txt"),
    Win1251(u8"Рандом_Ответ 1.txt"),
    Win1251(u8"Рандом_Ответ 2.txt"),
    Win1251(u8"Рандом_Изображение 0.txt"),
    Win1251(u8"Рандом_Текст 0.txt"),
    Win1251(u8"Изображение_0.jpg"),
    Win1251(u8"фон.jpg"),
    Win1251(u8"\\Переменные.txt"),
    Win1251(u8"\\Кадры.txt"),
    Win1251(u8"\\Кадры\\Второй\\диалог.ini"),
    Win1251(u8"\\Настройки.ini"),
    Win1251(u8"\\игра.ini"),
};
constexpr int kMostFiles = 8;
constexpr int kMostEvents = 12;

std::string Picture() {
  std::ifstream file(KADRY_FUZZ_DATA "/tiny.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A game of three frames whose first is the one under test; every picture
// it may show is there unless the input replaces it.
void WriteGame(fuzz::ScratchGame& game, fuzz::FuzzInput& input) {
  static const std::string picture = Picture();
  game.Begin();
  game.Write(Win1251(u8"Кадры.txt"), Win1251(u8"Кадр\r\nВторой\r\nТретий\r\n"));
  game.Write(Win1251(u8"Переменные.txt"), Win1251(u8"монеты\r\nимя\r\n"));
  for (const char8_t* frame : {u8"Кадр", u8"Второй", u8"Третий"}) {
    const std::string folder = Win1251(u8"Кадры\\") + Win1251(frame) + "\\";
    game.Write(folder + Win1251(u8"фон.jpg"), picture);
    game.Write(folder + Win1251(u8"диалог.jpg"), picture);
  }
  for (int i = 0; i < 4; ++i) {
    game.Write(Win1251(u8"Кадры\\Кадр\\Изображение_") + std::to_string(i) + ".jpg", picture);
  }
  const int files = input.Byte() % kMostFiles;
  for (int i = 0; i < files; ++i) {
    const std::string& name = kFiles[input.Byte() % kFiles.size()];
    const std::string bytes = input.Blob();
    game.Write(name.starts_with('\\') ? name.substr(1) : Win1251(u8"Кадры\\Кадр\\") + name, bytes);
  }
  game.End();
}

void Press(engine::HeadlessSession& session, uint8_t choice) {
  const std::vector<engine::SceneObject> objects = session.view.objects;
  session.Do([&](engine::GameSession& s) {
    if (choice % 8 == 0) {
      s.MessageClick();
    } else if (choice % 8 <= 4) {
      s.AnswerClick(choice % 8 - 1);
    } else if (choice % 8 == 5) {
      s.Escape();
      s.Save();
      s.Continue();
    } else if (choice % 8 == 6) {
      s.Escape();
      s.Load();
    } else if (!objects.empty()) {
      const engine::SceneObject& object = objects[(choice / 8) % objects.size()];
      s.ObjectMouseDown(object.planned.kind, object.planned.number);
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchGame game("frame");
  fuzz::FuzzInput input(data, size);
  WriteGame(game, input);

  engine::HeadlessSession session(game.Root(), input.Int32());
  // The pictures decode one after another on this thread, through the
  // reader the windows' batch uses: a helper thread for each frame's batch
  // would cost more than the frame.
  session.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
    std::vector<std::exception_ptr> errors;
    for (const platform::HostFile& file : files) {
      try {
        platform::LoadPictureFile(file);
        errors.emplace_back();
      } catch (...) {
        errors.push_back(std::current_exception());
      }
    }
    return errors;
  };
  session.Start();
  const bool load = input.Byte() % 4 == 0;
  session.Do([load](engine::GameSession& s) { load ? s.Load() : s.NewGame(); });
  for (int i = 0; i < kMostEvents && !input.Empty(); ++i) Press(session, input.Byte());
  return 0;
}
