/*
 * Writes a small game of five frames into a folder, with its lists, variables, dialogues and
 * pictures. The order of names in the frame list gives the numbers by which the dialogues' actions
 * point to frames, so changing that order changes where the answers lead.
 */
#include "planted_game.h"

#include <string>

namespace testing_support {
namespace {

void WriteText(const TempFolder& folder, const std::string& name, std::u8string_view text) {
  // Only the content becomes 1251; the file's name stays UTF-8.
  folder.Write(name, W(text));
}

}  // namespace

void WritePlantedGame(const TempFolder& folder, const std::filesystem::path& pictures) {
  WriteText(folder, "Кадры.txt", u8"Начало\r\nСередина\r\nДеление\r\nТупик\r\nЗабытый\r\n");
  WriteText(folder, "Переменные.txt", u8"ноль\r\nчисло\r\n");
  // These names must match the frame list above. The last frame gets pictures and no dialogue
  // file.
  for (const char* frame : {"Начало", "Середина", "Деление", "Тупик", "Забытый"}) {
    const std::filesystem::path to = folder.MakeFolder(std::string("Кадры/") + frame);
    std::filesystem::copy_file(pictures / "фон.jpg", to / "фон.jpg");
    std::filesystem::copy_file(pictures / "диалог.jpg", to / "диалог.jpg");
  }
  WriteText(folder, "Кадры/Начало/переменные.ini",
            u8"[ноль]\r\nдействие=6\r\nзначение=0\r\n[число]\r\nдействие=6\r\nзначение=10\r\n");
  // Answer 1 goes to frame 1. Answer 2 has a text but no action, its targets being in the random
  // list below; answer 3 has an action, to frame 4, but no text.
  WriteText(folder, "Кадры/Начало/диалог.ini",
            u8"[диалог]\r\nдиалог=Начало\r\nответ1=Дальше\r\nответ2=Наугад\r\n"
            u8"[действия]\r\nдиалог=0\r\nответ1=1\r\nответ3=4\r\n");
  WriteText(folder, "Кадры/Начало/Рандом_Ответ 2.txt", u8"Середина\r\nТупик\r\n");
  WriteText(folder, "Кадры/Середина/диалог.ini",
            u8"[диалог]\r\nдиалог=Середина\r\nответ1=Делить\r\nответ2=Назад\r\n"
            u8"[действия]\r\nдиалог=1\r\nответ1=2\r\nответ2=0\r\n");
  // The divisor is the variable that the first frame sets to 0.
  WriteText(folder, "Кадры/Деление/переменные.ini", u8"[число]\r\nдействие=5\r\nзначение=?ноль?\r\n");
  WriteText(folder, "Кадры/Деление/диалог.ini", u8"[диалог]\r\nдиалог=Деление\r\n[действия]\r\nдиалог=2\r\n");
  WriteText(folder, "Кадры/Тупик/диалог.ini", u8"[диалог]\r\nпоказывать=0\r\n");
}

}  // namespace testing_support
