#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/form.h"
#include "platform/pictures/bitmap.h"
#include "platform/raster/sdl_ptrs.h"

namespace testing_support {

using SurfacePtr = platform::SdlSurfacePtr;

// The form as it would show on screen, painted whole into a surface.
SurfacePtr Snapshot(platform::Form& form);

// 0xRRGGBB of one pixel.
uint32_t PixelAt(const SDL_Surface* surface, int x, int y);

// A picture of one colour (0xRRGGBB).
platform::SharedBitmap SolidBitmap(int width, int height, uint32_t rgb);
// A picture whose every pixel tells its own position: red = x % 256,
// green = y % 256, blue = x / 256 * 16 + y / 256.
platform::SharedBitmap PositionBitmap(int width, int height);
uint32_t PositionColour(int x, int y);

// JPEG data of a picture, made by the encoder of the same library.
std::string EncodeJpeg(const platform::Bitmap& bitmap, int quality = 95);

// The same picture saved as an image editor saves it in print mode: four
// inks (Adobe's inverted CMYK, stored as YCCK), which show its colours.
std::string EncodeCmykJpeg(const platform::Bitmap& bitmap, int quality = 95);

// The picture with an EXIF block right after its start that asks for
// `orientation` (1 as stored, 6 turned 90° clockwise, ...), written as a
// camera writes it, in the byte order asked for.
std::string WithExifOrientation(const std::string& jpeg, unsigned orientation, bool bigEndian = false);
// The same with an APP1 block of any payload.
std::string WithApp1(const std::string& jpeg, const std::string& payload);
// A TIFF block of one directory entry, the orientation.
std::string OrientationTiff(unsigned orientation, bool bigEndian);

// How many pixels of the picture differ from the surface's (their colours,
// the top byte left out); the picture's size is the surface's.
int PixelsDiffering(const platform::Bitmap& picture, const SDL_Surface* surface);

// True when two colours differ by at most `tolerance` in every channel.
bool Near(uint32_t a, uint32_t b, int tolerance = 12);

}  // namespace testing_support
