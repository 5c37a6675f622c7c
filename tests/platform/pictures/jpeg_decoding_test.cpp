// Every kind of JPEG that libjpeg reads is shown, and a damaged one shows
// what decodes of it.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "jpeg_kinds.h"
#include "pixels.h"
#include "platform/errors/error.h"
#include "platform/pictures/picture_file.h"
#include "platform/raster/painter.h"

namespace {

using testing_support::SourcePicture;

enum class Source { kColour, kGrey, kInks };

SourcePicture Made(Source source, int width, int height) {
  switch (source) {
    case Source::kColour:
      return testing_support::ColourSource(width, height);
    case Source::kGrey:
      return testing_support::GreySource(width, height);
    case Source::kInks:
      return testing_support::InkSource(width, height);
  }
  return {};
}

// The picture has the source's size, and every pixel of its top `rows` rows
// (all of them when -1) is within `tolerance` of what a viewer shows for the
// source.
void ExpectShows(const platform::Bitmap& picture, const SourcePicture& source, bool inks, int tolerance,
                 int rows = -1) {
  ASSERT_EQ(picture.width, source.width);
  ASSERT_EQ(picture.height, source.height);
  int wrong = 0;
  for (int y = 0; y < (rows < 0 ? source.height : rows); ++y) {
    for (int x = 0; x < source.width; ++x) {
      const uint32_t expected = testing_support::ShownColour(source, inks, x, y);
      if (!testing_support::Near(picture.At(x, y) & 0xFFFFFF, expected, tolerance) && ++wrong <= 3) {
        ADD_FAILURE() << std::hex << "at " << std::dec << x << "," << y << std::hex << ": 0x"
                      << (picture.At(x, y) & 0xFFFFFF) << ", expected 0x" << expected;
      }
    }
  }
}

using testing_support::kArithmetic;
using testing_support::kProgressive;
using testing_support::LibjpegJpeg;
using testing_support::Stored;
using testing_support::TurboJpeg;

struct Kind {
  const char* name;
  Source source;
  int width;
  int height;
  std::string (*encoded)(const SourcePicture& source);
};

const Kind kKinds[] = {
    {"baseline 4:4:4", Source::kColour, 33, 17, [](auto& s) { return TurboJpeg(s, false, TJSAMP_444, 0); }},
    {"baseline 4:2:2", Source::kColour, 33, 17, [](auto& s) { return TurboJpeg(s, false, TJSAMP_422, 0); }},
    {"baseline 4:2:0", Source::kColour, 64, 48, [](auto& s) { return TurboJpeg(s, false, TJSAMP_420, 0); }},
    {"baseline 4:2:0 of odd sides", Source::kColour, 17, 33,
     [](auto& s) { return TurboJpeg(s, false, TJSAMP_420, 0); }},
    {"one pixel", Source::kColour, 1, 1, [](auto& s) { return TurboJpeg(s, false, TJSAMP_420, 0); }},
    {"progressive 4:2:0", Source::kColour, 33, 17,
     [](auto& s) { return TurboJpeg(s, false, TJSAMP_420, TJFLAG_PROGRESSIVE); }},
    {"arithmetic 4:2:0", Source::kColour, 33, 17, [](auto& s) { return LibjpegJpeg(s, Stored::kYCbCr, kArithmetic); }},
    {"progressive arithmetic 4:2:0", Source::kColour, 17, 33,
     [](auto& s) { return LibjpegJpeg(s, Stored::kYCbCr, kArithmetic | kProgressive); }},
    {"RGB without a transform", Source::kColour, 33, 17, [](auto& s) { return LibjpegJpeg(s, Stored::kRgb); }},
    {"greyscale", Source::kGrey, 33, 17, [](auto& s) { return TurboJpeg(s, false, TJSAMP_GRAY, 0); }},
    {"greyscale progressive", Source::kGrey, 17, 33,
     [](auto& s) { return TurboJpeg(s, false, TJSAMP_GRAY, TJFLAG_PROGRESSIVE); }},
    {"YCCK 4:4:4", Source::kInks, 33, 17, [](auto& s) { return TurboJpeg(s, true, TJSAMP_444, 0); }},
    {"YCCK 4:2:0 progressive", Source::kInks, 64, 48,
     [](auto& s) { return TurboJpeg(s, true, TJSAMP_420, TJFLAG_PROGRESSIVE); }},
    {"YCCK arithmetic", Source::kInks, 17, 33, [](auto& s) { return LibjpegJpeg(s, Stored::kYcck, kArithmetic); }},
    {"Adobe CMYK", Source::kInks, 33, 17, [](auto& s) { return LibjpegJpeg(s, Stored::kCmyk); }},
    {"Adobe CMYK progressive", Source::kInks, 17, 33,
     [](auto& s) { return LibjpegJpeg(s, Stored::kCmyk, kProgressive); }},
};

TEST(JpegKinds, EachShowsItsPixels) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const SourcePicture source = Made(kind.source, kind.width, kind.height);
    try {
      ExpectShows(*platform::DecodeJpeg(kind.encoded(source), kind.name), source, kind.source == Source::kInks, 8);
    } catch (const platform::Error& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

// What a view shows of a picture larger than itself, decoded alone, is the
// whole decode's top-left corner, byte for byte, in every kind: the
// columns and rows beyond it are not decoded.
void ExpectSameCorner(const platform::Bitmap& part, const platform::Bitmap& whole, platform::PictureShown shown) {
  ASSERT_EQ(part.height, shown.height);
  ASSERT_GE(part.width, shown.width);
  ASSERT_LT(part.width, whole.width) << "the columns past what is shown, but for a few, are not decoded";
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if ((part.At(x, y) & 0xFFFFFF) != (whole.At(x, y) & 0xFFFFFF) && ++wrong <= 3) {
        ADD_FAILURE() << "at " << x << "," << y << std::hex << ": 0x" << part.At(x, y) << ", whole 0x"
                      << whole.At(x, y);
      }
    }
  }
}

TEST(JpegParts, WhatAViewShowsIsTheWholeDecodesCornerInEveryKind) {
  for (const Kind& kind : kKinds) {
    if (kind.width < 33) continue;  // no columns to leave out
    SCOPED_TRACE(kind.name);
    const std::string jpeg = kind.encoded(Made(kind.source, kind.width, kind.height));
    const platform::PictureShown shown{kind.width - 17 - 8, kind.height / 2};
    ExpectSameCorner(*platform::DecodeJpeg(jpeg, kind.name, nullptr, nullptr, shown),
                     *platform::DecodeJpeg(jpeg, kind.name), shown);
  }
}

TEST(JpegParts, ACameraPhotoShowsItsCornerAsTheWholeDecodeDoes) {
  const std::string jpeg = testing_support::EncodeJpeg(*testing_support::PositionBitmap(4000, 3000), 90);
  const platform::PictureShown shown{800, 600};
  const platform::SharedBitmap part = platform::DecodeJpeg(jpeg, "photo", nullptr, nullptr, shown);
  ExpectSameCorner(*part, *platform::DecodeJpeg(jpeg, "photo"), shown);
  EXPECT_LE(part->pixels.size(), size_t{816} * 600) << "no more than the corner and a block past it";
}

// A graphic object's picture much larger than its rectangle is decoded at
// the smallest of libjpeg's scales still no smaller than the rectangle,
// then stretched to it as before.
testing_support::SurfacePtr Stretched(const platform::SharedBitmap& bitmap, int width, int height) {
  testing_support::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  platform::Painter painter(surface.get());
  painter.DrawBitmap(bitmap, {0, 0, width, height});
  return surface;
}

// The largest difference of two surfaces of one size in any channel.
int LargestDifference(const SDL_Surface& a, const SDL_Surface& b) {
  int largest = 0;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      const uint32_t p = testing_support::PixelAt(&a, x, y);
      const uint32_t q = testing_support::PixelAt(&b, x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        largest =
            std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
      }
    }
  }
  return largest;
}

platform::SharedBitmap SourceBitmap(const SourcePicture& source) {
  auto bitmap = std::make_shared<platform::Bitmap>(source.width, source.height);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      bitmap->pixels[static_cast<size_t>(y) * source.width + x] = testing_support::ShownColour(source, false, x, y);
    }
  }
  return bitmap;
}

// Stretched, the smaller decode shows a smooth picture as faithfully as the
// whole decode does. Greys are within one level of the whole decode's
// stretch; colours may differ from it by the whole decode's own error, the
// rounding of each pixel's conversion from YCbCr (3 or 4 levels off the
// source here), which the smaller decode's averaging does not share.
TEST(JpegScales, AnObjectMuchLargerThanItsRectangleIsDecodedSmaller) {
  struct Rectangle {
    int width;
    int height;
    int decodedWidth;  // 4000 divided by the scale's denominator
  };
  const Rectangle rectangles[] = {
      {200, 150, 500},    // an eighth
      {501, 150, 1000},   // a quarter: an eighth is a column too narrow
      {100, 1000, 2000},  // a half: the height decides
      {2001, 100, 4000},  // whole
  };
  struct Photo {
    const char* name;
    Source source;
    int subsampling;
  };
  const Photo photos[] = {
      {"grey", Source::kGrey, TJSAMP_GRAY},
      {"colour 4:4:4", Source::kColour, TJSAMP_444},
      {"colour 4:2:0", Source::kColour, TJSAMP_420},
  };
  for (const Photo& photo : photos) {
    SCOPED_TRACE(photo.name);
    const SourcePicture source = Made(photo.source, 4000, 3000);
    const std::string jpeg = TurboJpeg(source, false, photo.subsampling, 0);
    const platform::SharedBitmap whole = platform::DecodeJpeg(jpeg, "photo");
    const platform::SharedBitmap original = SourceBitmap(source);
    for (const Rectangle& r : rectangles) {
      SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
      const platform::SharedBitmap scaled =
          platform::DecodeJpeg(jpeg, "photo", nullptr, nullptr, {r.width, r.height, true});
      EXPECT_EQ(scaled->width, r.decodedWidth);
      EXPECT_EQ(scaled->height, r.decodedWidth * 3 / 4);
      const testing_support::SurfacePtr fromScaled = Stretched(scaled, r.width, r.height);
      const testing_support::SurfacePtr fromWhole = Stretched(whole, r.width, r.height);
      const testing_support::SurfacePtr fromSource = Stretched(original, r.width, r.height);
      EXPECT_LE(LargestDifference(*fromScaled, *fromSource), LargestDifference(*fromWhole, *fromSource));
      if (photo.source == Source::kGrey) {
        EXPECT_LE(LargestDifference(*fromScaled, *fromWhole), 1);
      }
    }
  }
}

// A picture whose data is cut short or spoilt shows what libjpeg decodes of
// it, as image viewers show it: the rows before the damage as they were
// made, the rest as libjpeg fills it in. Only data in which no picture
// begins is refused.
struct Damage {
  const char* name;
  int flags;
  std::string (*spoilt)(const std::string& jpeg);
  int intactRows;  // -1: refused; otherwise how many top rows keep their pixels
  int tolerance;
};

size_t ScanData(const std::string& jpeg) {
  const size_t scan = testing_support::MarkerAt(jpeg, 0xDA);
  return scan + 2 + ((static_cast<unsigned char>(jpeg[scan + 2]) << 8) | static_cast<unsigned char>(jpeg[scan + 3]));
}

std::string CutInTheHeader(const std::string& jpeg) { return jpeg.substr(0, 30); }
std::string CutBeforeTheScan(const std::string& jpeg) { return jpeg.substr(0, testing_support::MarkerAt(jpeg, 0xDA)); }
std::string CutAtTheScanData(const std::string& jpeg) { return jpeg.substr(0, ScanData(jpeg)); }
std::string CutAtThreeQuarters(const std::string& jpeg) {
  const size_t data = ScanData(jpeg);
  return jpeg.substr(0, data + (jpeg.size() - data) * 3 / 4);
}
std::string SecondHalfOverwritten(const std::string& jpeg) {
  std::string spoilt = jpeg;
  const size_t data = ScanData(jpeg);
  for (size_t i = data + (jpeg.size() - data) / 2; i < jpeg.size() - 2; ++i) spoilt[i] = static_cast<char>(i * 37);
  return spoilt;
}

constexpr int kSide = 64;

const Damage kDamages[] = {
    {"cut in the header", 0, CutInTheHeader, -1, 0},
    {"cut before the scan", 0, CutBeforeTheScan, -1, 0},
    {"progressive, cut before the scan", TJFLAG_PROGRESSIVE, CutBeforeTheScan, -1, 0},
    {"cut where the scan data begins", 0, CutAtTheScanData, 0, 0},
    {"cut at three quarters", 0, CutAtThreeQuarters, kSide / 4, 8},
    {"progressive, cut at three quarters", TJFLAG_PROGRESSIVE, CutAtThreeQuarters, kSide, 40},
    {"second half overwritten", 0, SecondHalfOverwritten, kSide / 4, 8},
};

TEST(DamagedJpeg, ShowsWhatDecodes) {
  const SourcePicture source = testing_support::ColourSource(kSide, kSide);
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const std::string jpeg = damage.spoilt(TurboJpeg(source, false, TJSAMP_420, damage.flags));
    try {
      const platform::SharedBitmap picture = platform::DecodeJpeg(jpeg, "damaged.jpg");
      EXPECT_GE(damage.intactRows, 0) << "decoded";
      ExpectShows(*picture, source, false, damage.tolerance, damage.intactRows);
    } catch (const platform::Error& error) {
      EXPECT_EQ(damage.intactRows, -1) << error.what();
      EXPECT_TRUE(std::string(error.what()).starts_with("The picture \"damaged.jpg\" cannot be read: "))
          << error.what();
    }
  }
}

// Bytes that belong to no marker (a fault of some writers) draw a warning
// from libjpeg, which skips them: the picture is the same as without them.
TEST(DamagedJpeg, StrayBytesBeforeAMarkerAreSkipped) {
  const std::string clean = TurboJpeg(testing_support::ColourSource(40, 24), false, TJSAMP_420, 0);
  const auto expected = platform::DecodeJpeg(clean, "clean.jpg");
  for (const int marker : {0xDB, 0xC4, 0xC0, 0xDA, 0xD9}) {
    SCOPED_TRACE(marker);
    std::string jpeg = clean;
    const size_t at =
        marker == 0xD9 ? jpeg.size() - 2 : testing_support::MarkerAt(jpeg, static_cast<unsigned char>(marker));
    jpeg.insert(at, "\x12\x34\x56");
    try {
      const auto picture = platform::DecodeJpeg(jpeg, "stray.jpg");
      EXPECT_EQ(picture->pixels, expected->pixels);
    } catch (const platform::Error& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

}  // namespace
