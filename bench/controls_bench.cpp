// What the controls cost: decoding pictures through our layer against the
// bare decoder, a CMYK picture against an ordinary one, repainting a form
// against drawing its background alone, and the processor time of a form
// that waits for input.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/desktop/event_loop.h"
#include "platform/pictures/picture_file.h"
#include "platform/raster/painter.h"
#include "platform/raster/sdl_ptrs.h"
#include "ratio_report.h"

namespace {

std::filesystem::path WrittenPicture(const char* name, const std::string& bytes) {
  auto file = std::filesystem::temp_directory_path() / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

const std::filesystem::path& JpegFile() {
  static const std::filesystem::path path = WrittenPicture("kadry-bench-picture.jpg", bench::PhotoJpeg(800, 600));
  return path;
}

const std::filesystem::path& CmykJpegFile() {
  static const std::filesystem::path path =
      WrittenPicture("kadry-bench-picture-cmyk.jpg", bench::PhotoCmykJpeg(800, 600));
  return path;
}

// The file read and decoded by TurboJPEG alone, into `pixelFormat` pixels.
void DecodeBare(benchmark::State& state, const std::filesystem::path& file, int pixelFormat) {
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string data(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    auto* jpeg = reinterpret_cast<const unsigned char*>(data.data());
    tjDecompressHeader3(decoder, jpeg, data.size(), &width, &height, &subsampling, &colourSpace);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    tjDecompress2(decoder, jpeg, data.size(), reinterpret_cast<unsigned char*>(pixels.data()), width, width * 4, height,
                  pixelFormat, 0);
    tjDestroy(decoder);
    benchmark::DoNotOptimize(pixels.data());
  }
}
void BM_DecodeBare(benchmark::State& state) { DecodeBare(state, JpegFile(), TJPF_BGRX); }
BENCHMARK(BM_DecodeBare)->Unit(benchmark::kMicrosecond);

void BM_DecodeOurs(benchmark::State& state) {
  const platform::HostFile file{JpegFile(), "picture.jpg"};
  for (auto _ : state) benchmark::DoNotOptimize(platform::LoadPictureFile(file));
}
BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMicrosecond);

// Four inks cost libjpeg a fourth plane and its YCCK conversion, and cost
// the player its turn of the inks into colours.
void BM_DecodeCmyk(benchmark::State& state) {
  const platform::HostFile file{CmykJpegFile(), "picture.jpg"};
  for (auto _ : state) benchmark::DoNotOptimize(platform::LoadPictureFile(file));
}
BENCHMARK(BM_DecodeCmyk)->Unit(benchmark::kMicrosecond);

// libjpeg-turbo's own share of a CMYK picture: its inks, as it gives them.
void BM_DecodeCmykBare(benchmark::State& state) { DecodeBare(state, CmykJpegFile(), TJPF_CMYK); }
BENCHMARK(BM_DecodeCmykBare)->Unit(benchmark::kMicrosecond);

// An 800x600 surface in the pixel format of a window on a 24-bit X display.
struct Canvas {
  platform::SdlSurfacePtr owned{SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888)};
  SDL_Surface* surface = owned.get();
};

void BM_DrawBackgroundAlone(benchmark::State& state) {
  Canvas canvas;
  const auto picture = platform::LoadPictureFile({JpegFile(), "picture.jpg"});
  const platform::SdlSurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture->pixels.data()), 800, 600, 32, 800 * 4, SDL_PIXELFORMAT_RGB888));
  for (auto _ : state) SDL_BlitSurface(source.get(), nullptr, canvas.surface, nullptr);
}
BENCHMARK(BM_DrawBackgroundAlone)->Unit(benchmark::kMicrosecond);

void BM_RepaintForm(benchmark::State& state) {
  Canvas canvas;
  platform::Form form("bench");
  form.SetBounds(0, 0, 800, 600);
  auto& view = form.Add<platform::ImageView>();
  view.SetBounds(0, 0, 800, 600);
  view.LoadPictureFile({JpegFile(), "picture.jpg"});
  for (int i = 0; i < 10; ++i) {
    auto& label = view.Add<platform::Label>();
    label.SetFont({.face = "MS Sans Serif", .height = -13, .bold = true, .colour = 0xFFFFFF});
    label.SetCaption("Answer number " + std::to_string(i) + ", long enough to be real");
    label.SetBounds(24, 40 + 40 * i, label.Width(), label.Height());
  }
  platform::Painter painter(canvas.surface);
  form.PaintWhole(painter);  // the captions are drawn once
  for (auto _ : state) form.PaintWhole(painter);
}
BENCHMARK(BM_RepaintForm)->Unit(benchmark::kMicrosecond);

// Processor seconds of a child process's own, from its /proc entry.
double ProcessorSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);  // user and system time
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Processor seconds that a shown form takes in five seconds of waiting for
// input: a child process shows it and runs the event loop; this one watches.
void ReportIdleCpu() {
  if (!std::getenv("DISPLAY")) {
    std::printf("IDLE   no display: the idle figure needs one (make bench starts Xvfb)\n");
    return;
  }
  std::fflush(stdout);  // the child must not print what this process has buffered
  const pid_t child = fork();
  if (child == 0) {
    if (!platform::StartVideo()) _exit(1);
    platform::Form form("idle");
    form.SetBounds(0, 0, 800, 600);
    form.Add<platform::ImageView>().SetBounds(0, 0, 800, 600);
    form.Show();
    platform::RunEventLoop([] { return false; });
    _exit(0);
  }
  sleep(1);  // the window opens and settles
  const double before = ProcessorSecondsOf(child);
  sleep(5);
  const double idle = ProcessorSecondsOf(child) - before;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  std::printf("IDLE   processor seconds of a shown form in 5 idle seconds: %.3f\n", idle);
}

}  // namespace

int main(int argc, char** argv) {
  const int result = bench::RunAndReportRatios(
      argc, argv,
      {
          {"decoding an 800x600 JPEG through our layer / bare libjpeg-turbo", "BM_DecodeOurs", "BM_DecodeBare", 1.1},
          {"decoding an 800x600 CMYK JPEG / the same picture as an ordinary JPEG, both through our layer",
           "BM_DecodeCmyk", "BM_DecodeOurs", 2.0},
          {"decoding that CMYK JPEG through our layer / bare libjpeg-turbo giving its inks", "BM_DecodeCmyk",
           "BM_DecodeCmykBare", 1.3},
          {"repainting a form (background, 10 cached labels) / background alone", "BM_RepaintForm",
           "BM_DrawBackgroundAlone", 2.0},
      });
  ReportIdleCpu();
  std::filesystem::remove(JpegFile());
  std::filesystem::remove(CmykJpegFile());
  return result;
}
