#include "platform/controls/form_picture.h"

#include <SDL.h>
#include <fcntl.h>
#include <png.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/raster/painter.h"
#include "platform/raster/sdl_ptrs.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

// The painted pixels as rows of R, G, B bytes: what a window shows has no
// transparency, whatever the painter left in the alpha byte.
std::vector<png_byte> RgbRows(const SDL_Surface& surface) {
  std::vector<png_byte> rgb;
  rgb.reserve(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h) * 3);
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      rgb.insert(rgb.end(), {static_cast<png_byte>(row[x] >> 16), static_cast<png_byte>(row[x] >> 8),
                             static_cast<png_byte>(row[x])});
    }
  }
  return rgb;
}

[[noreturn]] void ThrowCannotWrite(const std::filesystem::path& file, const std::string& reason) {
  throw Error("Cannot write \"" + Utf8ToCp1251(file.string()) + "\": " + reason);
}

// The bytes go to the file by the program's own calls, not by libpng's:
// libpng removes the file it could not write, which run by the superuser
// takes a device such as /dev/full with it, and it waits for ever on a
// FIFO that nothing reads. A FIFO with a reader, or standard output, takes
// the picture as a file does.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) ThrowCannotWrite(file, SystemReason(errno));
  const bool written = ::fcntl(fd, F_SETFL, 0) == 0 && WriteAll(fd, bytes);
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) ThrowCannotWrite(file, SystemReason(written ? errno : writeError));
}

// The form painted whole at its own size.
SdlSurfacePtr PaintedForm(Form& form) {
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, form.Width(), form.Height(), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw Error(std::string("Out of memory for a picture of the window: ") + SDL_GetError());
  Painter painter(surface.get());
  form.PaintWhole(painter);
  return surface;
}

}  // namespace

std::string FormCamera::Jpeg(int width, int height) {
  if (!surface_ || surface_->w != form_.Width() || surface_->h != form_.Height()) {
    painter_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, form_.Width(), form_.Height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) painter_ = std::make_unique<Painter>(surface_.get());
  }
  if (!small_ || small_->w != width || small_->h != height) {
    small_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  }
  if (!surface_ || !small_) throw Error(std::string("Out of memory for a picture of the window: ") + SDL_GetError());
  form_.PaintWhole(*painter_);
  if (SDL_SoftStretchLinear(surface_.get(), nullptr, small_.get(), nullptr) != 0) {
    throw Error(std::string("Cannot make a picture of the window: ") + SDL_GetError());
  }
  tjhandle encoder = tjInitCompress();
  if (!encoder) throw Error("Cannot make a picture of the window: no JPEG encoder");
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;  // NOLINT(google-runtime-int): TurboJPEG's own type
  const int failed = tjCompress2(encoder, static_cast<const unsigned char*>(small_->pixels), small_->w, small_->pitch,
                                 small_->h, TJPF_BGRX, &jpeg, &size, TJSAMP_420, 85, TJFLAG_FASTDCT);
  std::string bytes = failed == 0 ? std::string(reinterpret_cast<const char*>(jpeg), size) : std::string();
  const std::string reason = failed == 0 ? std::string() : tjGetErrorStr2(encoder);
  tjFree(jpeg);
  tjDestroy(encoder);
  if (failed != 0) throw Error("Cannot make a picture of the window: " + reason);
  return bytes;
}

void SaveFormPicture(Form& form, const std::filesystem::path& file) {
  const SdlSurfacePtr surface = PaintedForm(form);
  const std::vector<png_byte> rgb = RgbRows(*surface);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->w);
  image.height = static_cast<png_uint_32>(surface->h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::string bytes;
  if (png_image_write_get_memory_size(image, size, 0, rgb.data(), surface->w * 3, nullptr)) bytes.resize(size);
  if (bytes.empty() ||
      !png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), surface->w * 3, nullptr)) {
    ThrowCannotWrite(file, image.message);
  }
  bytes.resize(size);
  WriteBytes(file, bytes);
}

}  // namespace platform
