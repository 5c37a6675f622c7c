#include "platform/pictures/picture_file.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/pictures/cmyk.h"
#include "platform/pictures/jpeg_reader.h"
#include "platform/pictures/picture_cache.h"
#include "platform/pictures/picture_signature.h"
#include "platform/text/letter_case.h"

namespace platform {
namespace {

std::atomic<uint64_t> decodedFiles{0};

[[noreturn]] void ThrowUnreadable(const std::string& name, const std::string& reason) {
  throw Error("The picture \"" + name + "\" cannot be read: " + reason);
}

// A frame may hold dozens of small pictures: each thread keeps its reader
// rather than setting one up for each.
JpegReader& ThreadReader() {
  thread_local JpegReader reader;
  return reader;
}

// Ends the reader's work on a picture however the decoding ends, so the next
// picture starts afresh.
class Reading {
 public:
  explicit Reading(JpegReader& reader) : reader_(reader) {}
  ~Reading() { reader_.Finish(); }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

 private:
  JpegReader& reader_;
};

void CheckSize(int width, int height, const std::string& name) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<long long>(width) * height > kMaxPicturePixels) {
    ThrowUnreadable(name, "it is too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  }
}

bool HasJpegExtension(const HostFile& file) {
  const std::string name = LowerCase1251(file.name);
  return name.ends_with(".jpg") || name.ends_with(".jpeg") || name.ends_with(".jpe");
}

// Columns decoded past those shown: libjpeg-turbo's last column of a part
// takes its colour from the column after it as the picture's last column
// does, not from the next one, which a whole decode has. One block of 2x
// wider colour (16 pixels) past it, the columns shown are the whole
// decode's, byte for byte.
constexpr int kColumnsPastShown = 16;

// The smallest of libjpeg's scales whose picture is still no smaller than
// the rectangle it is stretched to, so that no pixel shown is made up.
int DenominatorFor(int width, int height, PictureShown shown) {
  const auto covers = [&](int denominator) {
    return (width + denominator - 1) / denominator >= std::max(shown.width, 1) &&
           (height + denominator - 1) / denominator >= std::max(shown.height, 1);
  };
  for (const int denominator : {8, 4, 2}) {
    if (covers(denominator)) return denominator;
  }
  return 1;
}

// The columns and rows to decode of the picture whose header the reader
// has read, the reader set to the scale they are at. At 100 %, the left
// columns and top rows a view shows, and the columns past them that keep
// those exact; stretched, the whole picture, scaled down where it is much
// larger than its rectangle.
struct DecodedPart {
  int columns = 0;
  int rows = 0;
};
DecodedPart PlanDecoding(JpegReader& reader, PictureShown shown) {
  const int width = reader.Width();
  const int height = reader.Height();
  if (!shown.stretched) {
    return {shown.width > 0 && shown.width + kColumnsPastShown < width ? shown.width + kColumnsPastShown : width,
            shown.height > 0 && shown.height < height ? shown.height : height};
  }
  if (const int denominator = DenominatorFor(width, height, shown); denominator > 1) reader.ScaleDown(denominator);
  return {reader.Width(), reader.Height()};
}

// What libjpeg decodes of the data: null when not one row decodes, with
// `reason` saying why and `stoppedAt` where in the data it stopped.
SharedBitmap DecodedRows(std::string_view bytes, const std::string& name, std::string& reason, size_t& stoppedAt,
                         DecodeBudget* budget, JpegTold* told, PictureShown shown) {
  JpegReader& reader = ThreadReader();
  if (!reader.Ready()) ThrowUnreadable(name, "no decoder");
  const Reading reading(reader);
  if (!reader.ReadHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
    reason = reader.Reason();
    stoppedAt = reader.BytesRead();
    return nullptr;
  }
  CheckSize(reader.Width(), reader.Height(), name);
  const auto [columns, height] = PlanDecoding(reader, shown);
  std::optional<DecodeBudget::Share> share;
  if (budget) share.emplace(*budget, static_cast<size_t>(columns) * height * kDecodingBytesPerPixel);
  auto bitmap = std::make_shared<Bitmap>(columns, height, Bitmap::Unfilled{});
  auto* pixels = reinterpret_cast<unsigned char*>(bitmap->pixels.data());
  const int rows = reader.ReadPixels(pixels, static_cast<size_t>(bitmap->width) * 4, columns, height);
  if (rows == 0) {
    reason = reader.Reason();
    stoppedAt = reader.BytesRead();
    return nullptr;
  }
  // Rows the data ended before are black.
  std::fill(bitmap->pixels.begin() + static_cast<ptrdiff_t>(rows) * bitmap->width, bitmap->pixels.end(), 0);
  if (told) *told = {reader.PixelKind() != JpegReader::Pixels::Bgrx, reader.EndedEarly()};
  if (reader.PixelKind() == JpegReader::Pixels::Cmyk) CmykToRgb(bitmap->pixels.data(), bitmap->pixels.size());
  return bitmap;
}

// A damaged or truncated picture shows what libjpeg makes of it, as image
// viewers show it: the rows it decoded, and what it filled in for data that
// is missing. Only a picture of which not one row decodes is refused.
SharedBitmap DecodeWhole(std::string_view bytes, const std::string& name, DecodeBudget* budget, JpegTold* told,
                         PictureShown shown) {
  if (bytes.empty()) ThrowUnreadable(name, "the file is empty");
  if (!StartsAsJpeg(bytes)) ThrowUnreadable(name, NotJpegReason(bytes));
  std::string reason;
  size_t stoppedAt = 0;
  if (SharedBitmap bitmap = DecodedRows(bytes, name, reason, stoppedAt, budget, told, shown)) return bitmap;
  // A progressive picture cut short inside the tables of a later scan is an
  // error to libjpeg, which then shows none of its scans; ended before that
  // scan, the data shows the scans before it.
  const size_t lastScan = stoppedAt == 0 ? std::string_view::npos : bytes.rfind("\xFF\xDA", stoppedAt - 1);
  if (lastScan != std::string_view::npos && lastScan > 0) {
    std::string ignored;
    if (SharedBitmap bitmap = DecodedRows(bytes.substr(0, lastScan), name, ignored, stoppedAt, budget, told, shown)) {
      if (told) told->endedEarly = true;
      return bitmap;
    }
  }
  ThrowUnreadable(name, reason);
}

// Memory that runs out for one picture (a huge one among many) makes that
// picture one that cannot be read, not the end of the program.
template <typename Work>
SharedBitmap WithinMemory(const std::string& name, const Work& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    ThrowUnreadable(name, "there is not enough memory for it");
  }
}

// The bytes as much of the picture as `shown` asks for takes decoded, told
// by the header alone; 0 when the data holds no picture.
size_t DecodedBytes(std::string_view bytes, PictureShown shown) {
  JpegReader& reader = ThreadReader();
  const Reading reading(reader);
  if (!reader.Ready() || !reader.ReadHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
    return 0;
  }
  const DecodedPart part = PlanDecoding(reader, shown);
  return static_cast<size_t>(part.columns) * part.rows * sizeof(uint32_t);
}

SharedBitmap LoadNamedPicture(const HostFile& file, DecodeBudget* budget, PictureShown shown) {
  return WithinMemory(file.name, [&] {
    const std::string bytes = ReadFileBytes(file, kPictureLimit);
    if (!HasJpegExtension(file)) ThrowUnreadable(file.name, "unknown picture file extension");
    SharedBitmap bitmap = DecodeWhole(bytes, file.name, budget, nullptr, shown);
    decodedFiles.fetch_add(1, std::memory_order_relaxed);
    return bitmap;
  });
}

// What the cache keeps a picture file by: nothing while it keeps nothing,
// for a file of no picture kind, or for one that is not settled yet.
std::optional<FileIdentity> CacheIdentity(const PictureCache& cache, const HostFile& file) {
  return cache.ByteBound() > 0 && HasJpegExtension(file) ? SettledIdentityOf(file) : std::nullopt;
}

}  // namespace

SharedBitmap DecodeJpeg(std::string_view bytes, const std::string& name, DecodeBudget* budget, JpegTold* told,
                        PictureShown shown) {
  return WithinMemory(name, [&] { return DecodeWhole(bytes, name, budget, told, shown); });
}

// Messages name the file in full, but finding the working directory costs a
// system call, and a frame may load dozens of pictures: a load that failed
// is tried once more under the full name, to fail with that in its message.
SharedBitmap LoadPictureFile(const HostFile& file, DecodeBudget* budget, PictureShown shown) {
  PictureCache& cache = Pictures();
  const std::optional<FileIdentity> identity = CacheIdentity(cache, file);
  if (identity) {
    if (SharedBitmap kept = cache.Find({*identity, shown})) return kept;
  }
  SharedBitmap bitmap;
  try {
    bitmap = LoadNamedPicture(file, budget, shown);
  } catch (const Error&) {
    bitmap = LoadNamedPicture({file.path, ExpandedName(file)}, budget, shown);
  }
  if (identity) cache.Keep({*identity, shown}, bitmap);
  return bitmap;
}

// The file is read once: its header tells whether the cache could keep the
// picture before anything of it is decoded.
size_t KeepPictureFile(const HostFile& file, PictureShown shown) {
  PictureCache& cache = Pictures();
  const std::optional<FileIdentity> identity = CacheIdentity(cache, file);
  if (!identity) return 0;
  if (const SharedBitmap kept = cache.Find({*identity, shown})) return kept->pixels.size() * sizeof(uint32_t);
  const SharedBitmap bitmap = WithinMemory(file.name, [&]() -> SharedBitmap {
    const std::string bytes = ReadFileBytes(file, kPictureLimit);
    const size_t decoded = DecodedBytes(bytes, shown);
    if (decoded == 0 || decoded > cache.ByteBound()) return nullptr;
    SharedBitmap whole = DecodeWhole(bytes, file.name, nullptr, nullptr, shown);
    decodedFiles.fetch_add(1, std::memory_order_relaxed);
    return whole;
  });
  if (!bitmap) return 0;
  cache.Keep({*identity, shown}, bitmap);
  return bitmap->pixels.size() * sizeof(uint32_t);
}

uint64_t PictureFilesDecoded() { return decodedFiles.load(std::memory_order_relaxed); }

}  // namespace platform
