#include "platform/pictures/picture_file.h"

#include <turbojpeg.h>

#include <memory>

#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/text/letter_case.h"

namespace platform {
namespace {

using Decompressor = std::unique_ptr<void, int (*)(tjhandle)>;

[[noreturn]] void ThrowUnreadable(const std::string& name, const std::string& reason) {
  throw Error("The picture \"" + name + "\" cannot be read: " + reason);
}

// A frame may hold dozens of small pictures: each thread keeps its decoder
// rather than setting one up for each.
Decompressor& ThreadDecompressor() {
  thread_local Decompressor decompressor(nullptr, tjDestroy);
  if (!decompressor) decompressor.reset(tjInitDecompress());
  return decompressor;
}

// A decoder that met an error keeps some of its state, which would spoil the
// next picture: it is given up.
[[noreturn]] void ThrowDecoderError(Decompressor& decompressor, const std::string& name) {
  const std::string reason = tjGetErrorStr2(decompressor.get());
  decompressor.reset();
  ThrowUnreadable(name, reason);
}

bool HasJpegExtension(const HostFile& file) {
  const std::string name = LowerCase1251(file.name);
  return name.ends_with(".jpg") || name.ends_with(".jpeg") || name.ends_with(".jpe");
}

}  // namespace

SharedBitmap DecodeJpeg(std::string_view bytes, const std::string& name) {
  if (bytes.empty()) ThrowUnreadable(name, "the file is empty");
  Decompressor& decompressor = ThreadDecompressor();
  if (!decompressor) ThrowUnreadable(name, "no decoder");
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourSpace = 0;
  if (tjDecompressHeader3(decompressor.get(), data, bytes.size(), &width, &height, &subsampling, &colourSpace) != 0) {
    ThrowDecoderError(decompressor, name);
  }
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<long long>(width) * height > kMaxPicturePixels) {
    ThrowUnreadable(name, "it is too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  }
  auto bitmap = std::make_shared<Bitmap>(width, height);
  // A truncated or damaged picture is refused whole rather than shown in part.
  if (tjDecompress2(decompressor.get(), data, bytes.size(), reinterpret_cast<unsigned char*>(bitmap->pixels.data()),
                    width, width * 4, height, TJPF_BGRX, TJFLAG_STOPONWARNING) != 0) {
    ThrowDecoderError(decompressor, name);
  }
  return bitmap;
}

namespace {

SharedBitmap LoadNamedPicture(const HostFile& file) {
  const std::string bytes = ReadFileBytes(file);
  if (!HasJpegExtension(file)) ThrowUnreadable(file.name, "unknown picture file extension");
  return DecodeJpeg(bytes, file.name);
}

}  // namespace

// Messages name the file in full, but finding the working directory costs a
// system call, and a frame may load dozens of pictures: a load that failed
// is tried once more under the full name, to fail with that in its message.
SharedBitmap LoadPictureFile(const HostFile& file) {
  try {
    return LoadNamedPicture(file);
  } catch (const Error&) {
    return LoadNamedPicture({file.path, ExpandedName(file)});
  }
}

}  // namespace platform
