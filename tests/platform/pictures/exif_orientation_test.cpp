/*
 * Checks the orientation read from a JPEG's EXIF block, in either byte order, and that a missing,
 * foreign or broken block gives 1, the picture as stored.
 */
#include "platform/pictures/exif_orientation.h"

#include <gtest/gtest.h>

#include <string>

#include "pixels.h"

namespace {

using namespace std::string_literals;

TEST(ExifOrientation, IsReadFromAnExifBlockAndIsAsStoredOtherwise) {
  const std::string jpeg = testing_support::EncodeJpeg(*testing_support::SolidBitmap(8, 8, 0x336699));
  // The s suffix keeps the two NULs that end the EXIF signature; a plain literal would lose them.
  const std::string exif = "Exif\0\0"s;
  using testing_support::OrientationTiff;
  using testing_support::WithApp1;
  using testing_support::WithExifOrientation;
  struct Case {
    const char* what;
    std::string picture;
    int orientation;
  };
  // Orientations run from 1 to 8, so 9 counts as none. The directory beyond the block has the
  // little-endian offset 0x7FFFFFFF, and the overlong block claims 65535 bytes.
  const Case cases[] = {
      {"no EXIF block", jpeg, 1},
      {"turned, little-endian", WithExifOrientation(jpeg, 6), 6},
      {"turned, big-endian", WithExifOrientation(jpeg, 8, true), 8},
      {"as stored", WithExifOrientation(jpeg, 1), 1},
      {"no such orientation", WithExifOrientation(jpeg, 9), 1},
      {"an APP1 block of XMP", WithApp1(jpeg, "http://ns.adobe.com/xap/1.0/\0"s + OrientationTiff(6, false)), 1},
      {"a directory cut short", WithApp1(jpeg, exif + OrientationTiff(6, false).substr(0, 14)), 1},
      {"a directory beyond the block", WithApp1(jpeg, exif + "II\x2A\0\xFF\xFF\xFF\x7F"s), 1},
      {"a block longer than the file", jpeg.substr(0, 2) + "\xFF\xE1\xFF\xFF"s + exif + OrientationTiff(6, false), 1},
      {"nothing but the start", "\xFF\xD8"s, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ExifOrientation(c.picture), c.orientation) << c.what;
  EXPECT_STREQ(platform::OrientationMeaning(6), "turned 90 degrees clockwise");
}

}  // namespace
