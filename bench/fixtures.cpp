#include "fixtures.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/text/utf8_locale.h"

namespace bench {

TempGame::TempGame(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).native();
  root_ = ::mkdtemp(pattern.data());
}

TempGame::~TempGame() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

// Folder times old enough that the name resolver trusts its listings.
void TempGame::Enter() const {
  timespec past[2];
  clock_gettime(CLOCK_REALTIME, &past[0]);
  past[0].tv_sec -= 5;
  past[1] = past[0];
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
    if (entry.is_directory()) ::utimensat(AT_FDCWD, entry.path().c_str(), past, 0);
  }
  ::utimensat(AT_FDCWD, root_.c_str(), past, 0);
  std::filesystem::current_path(root_);
}

std::string FrameName(int index) {
  std::string name = "f";
  name.append(std::to_string(index));
  return name;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

struct WriteDeleter {
  void operator()(archive* writing) const { archive_write_free(writing); }
};
struct EntryDeleter {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

void Check(int result, archive* writing) {
  if (result == ARCHIVE_OK) return;
  const char* why = archive_error_string(writing);
  throw std::runtime_error(why ? why : "libarchive's writer failed");
}

void ZipEntry(archive* writing, const std::filesystem::path& file, const std::string& name) {
  const bool folder = std::filesystem::is_directory(file);
  std::string bytes;
  if (!folder) {
    std::ostringstream read;
    read << std::ifstream(file, std::ios::binary).rdbuf();
    bytes = read.str();
  }
  const std::unique_ptr<archive_entry, EntryDeleter> header(archive_entry_new());
  archive_entry_set_pathname(header.get(), name.c_str());
  archive_entry_set_filetype(header.get(), folder ? AE_IFDIR : AE_IFREG);
  archive_entry_set_perm(header.get(), 0644);
  archive_entry_set_size(header.get(), static_cast<la_int64_t>(bytes.size()));
  Check(archive_write_header(writing, header.get()), writing);
  if (archive_write_data(writing, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size())) {
    Check(ARCHIVE_FATAL, writing);
  }
}

std::vector<uint32_t> PhotoPixels(int width, int height, int variant) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t r = (x * 255 / width) ^ ((y * 7) & 0x1F);
      const uint32_t g = (y * 255 / height) ^ ((x * 5) & 0x0F);
      const uint32_t b = ((x + y) * 3 + variant * 85) & 0xFF;
      pixels[static_cast<size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
    }
  }
  return pixels;
}

// Four bytes a pixel, in the order `pixelFormat` (a TJPF_ value) names.
std::string Encode(const std::vector<uint32_t>& pixels, int width, int height, int pixelFormat) {
  tjhandle encoder = tjInitCompress();
  unsigned char* data = nullptr;
  unsigned long size = 0;
  tjCompress2(encoder, reinterpret_cast<const unsigned char*>(pixels.data()), width, width * 4, height, pixelFormat,
              &data, &size, TJSAMP_420, 85, 0);
  std::string bytes(reinterpret_cast<char*>(data), size);
  tjFree(data);
  tjDestroy(encoder);
  return bytes;
}

}  // namespace

void ZipFolder(const std::filesystem::path& folder, const std::filesystem::path& zip) {
  // libarchive reads the names as the thread's locale does.
  const platform::Utf8Locale utf8;
  const std::unique_ptr<archive, WriteDeleter> writing(archive_write_new());
  Check(archive_write_set_format_zip(writing.get()), writing.get());
  Check(archive_write_set_options(writing.get(), "zip:hdrcharset=UTF-8"), writing.get());
  Check(archive_write_open_filename(writing.get(), zip.c_str()), writing.get());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    ZipEntry(writing.get(), file, file.lexically_relative(folder).string());
  }
  Check(archive_write_close(writing.get()), writing.get());
}

std::string PhotoJpeg(int width, int height, int variant) {
  return Encode(PhotoPixels(width, height, variant), width, height, TJPF_BGRX);
}

// Inks stored inverted, as Adobe's programs store them, separated as print
// software separates a photograph: black ink takes half of the darkness
// (255 - the brightest of red, green and blue), and each colour ink the rest
// of its colour's, so a viewer shows the same colours as PhotoJpeg's. (Black
// taking all of the darkness would make the colour inks of dark pixels
// swing from 0 to 255 with every step of the picture's detail.)
std::string PhotoCmykJpeg(int width, int height) {
  std::vector<uint32_t> pixels = PhotoPixels(width, height, 0);
  for (uint32_t& pixel : pixels) {
    const uint32_t r = (pixel >> 16) & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = pixel & 0xFF;
    const uint32_t k = (255 + std::max({r, g, b}) + 1) / 2;
    const auto ink = [k](uint32_t colour) { return std::min(255u, (colour * 255 + k / 2) / k); };
    pixel = ink(r) | (ink(g) << 8) | (ink(b) << 16) | (k << 24);  // the bytes C, M, Y, K
  }
  // TurboJPEG writes CMYK pixels as YCCK, the form most CMYK JPEGs take.
  return Encode(pixels, width, height, TJPF_CMYK);
}

}  // namespace bench
