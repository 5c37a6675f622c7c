// What scene objects cost: presenting a frame with 50 graphic and 50 text
// objects against presenting the same frame without them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fixtures.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"
#include "windowless_player.h"

namespace {

using platform::Win1251;

// The report title in main says 50 of each, so the two change together.
constexpr int kObjects = 50;

// Both frames get these same files, which leaves the objects as the difference between the two
// measurements.
void WriteFrame(const std::filesystem::path& folder) {
  bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(800, 600));
  bench::WriteFile(folder / "диалог.jpg", bench::PhotoJpeg(800, 121));
  bench::WriteFile(folder / "диалог.ini", Win1251(u8"[диалог]\r\nдиалог=Что здесь?\r\nответ1=Уйти\r\n"));
}

// Objects stacked image, label, image, label …; each picture 64x64 shown at
// 96x96, each text in a font of its own size.
void WriteObjects(const std::filesystem::path& folder) {
  // Object n takes two depths, 2n + 1 for its image and 2n + 2 for its label: object 0 has 1 and
  // 2, object 49 has 99 and 100.
  std::string depth = Win1251(u8"[Глубина объектов]\r\n");
  std::string images;
  std::string texts;
  for (int n = 0; n < kObjects; ++n) {
    const std::string number = std::to_string(n);
    const std::string section = std::string("[").append(number).append("]\r\n");
    depth.append(std::to_string(2 * n + 1)).append("=image\r\n");
    depth.append(std::to_string(2 * n + 2)).append("=label\r\n");
    // Each object is 15 right of and 9 below the one before, far less than the 96 of its size, so
    // neighbouring images overlap. The last starts at 735, 441. The label below takes the same
    // position as its image.
    images.append(section).append(Win1251(u8"актив=1\r\nx=")).append(std::to_string(n * 15));
    images.append("\r\ny=").append(std::to_string(n * 9)).append("\r\nw=96\r\nh=96\r\n");
    texts.append(section).append(Win1251(u8"актив=1\r\nx=")).append(std::to_string(n * 15));
    texts.append("\r\ny=").append(std::to_string(n * 9)).append(Win1251(u8"\r\nтекст=Предмет номер "));
    // The heights run from -12 to -19 and then repeat, so objects 0 and 8 both get -12.
    texts.append(std::to_string(n)).append("\r\nheight=-").append(std::to_string(12 + n % 8));
    texts.append("\r\ncolor=65535\r\nstyle1=1\r\n");
    // The number in the file name is the one in the object's section, so picture 7 goes with [7].
    bench::WriteFile(folder / std::string("Изображение_").append(number).append(".jpg"), bench::PhotoJpeg(64, 64));
  }
  bench::WriteFile(folder / "Глубина объектов.ini", depth);
  bench::WriteFile(folder / "Графические_объекты.ini", images);
  bench::WriteFile(folder / "Текстовые_объекты.ini", texts);
}

// The members' order matters: root is taken from temp, and the player, declared last, is destroyed
// first.
struct Game {
  bench::TempGame temp{"kadry-objects"};
  const std::filesystem::path root = temp.root();
  std::unique_ptr<bench::WindowlessPlayer> player;

  Game() {
    // The order of these lines gives the indexes the benchmarks present: 0 is the frame without
    // objects, 1 the one with them.
    bench::WriteFile(root / "Кадры.txt", Win1251(u8"Пусто\r\nПредметы\r\n"));
    bench::WriteFile(root / "Переменные.txt", "");
    WriteFrame(root / "Кадры" / "Пусто");
    WriteFrame(root / "Кадры" / "Предметы");
    WriteObjects(root / "Кадры" / "Предметы");
    // Built once all files are written, so that the player finds the complete game.
    player = std::make_unique<bench::WindowlessPlayer>(temp);
  }
  void Present(int index) { player->Present(index); }
};

// Built at the first call and then shared, so both benchmarks present frames of the same player.
Game& TheGame() {
  static Game game;
  return game;
}

void BM_PresentWithoutObjects(benchmark::State& state) {
  for (auto _ : state) TheGame().Present(0);
}
BENCHMARK(BM_PresentWithoutObjects)->Unit(benchmark::kMicrosecond);

void BM_PresentWithObjects(benchmark::State& state) {
  for (auto _ : state) TheGame().Present(1);
}
BENCHMARK(BM_PresentWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Each of the five processes builds its own game and gives one ratio, and the middle one counts:
  // 1.7, 1.8, 1.9, 2.1 and 2.3 report 1.90, which is within the limit of 2.0.
  return bench::RunAndReportRatios(argc, argv,
                                   {{"presenting a frame with 50 graphic and 50 text objects / the same frame "
                                     "without them",
                                     "BM_PresentWithObjects", "BM_PresentWithoutObjects", 2.0}},
                                   /*processes=*/5);
}
