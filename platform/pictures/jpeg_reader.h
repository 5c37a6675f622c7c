#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

struct JpegReaderState;

// libjpeg's reading of one JPEG picture after another, in two steps: the
// header, then the pixels into rows the caller owns. Warnings (a truncated
// file whose missing tail libjpeg fills, stray bytes before a marker) do not
// stop it; only an error does, and Reason() then says why.
class JpegReader {
 public:
  JpegReader();
  ~JpegReader();
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  // False when libjpeg could not be set up.
  bool Ready() const;

  // Reads the header; false when the data holds no picture libjpeg can read.
  bool ReadHeader(const unsigned char* data, size_t size);
  // The picture's size as it will be decoded: its own, or after ScaleDown
  // the scaled one.
  int Width() const;
  int Height() const;
  // Decodes the picture at 1/`denominator` of its size (2, 4 or 8), in
  // libjpeg's scaled inverse DCT, which works on fewer coefficients and
  // averages rather than picks: each side becomes its own divided by the
  // denominator, rounded up.
  void ScaleDown(int denominator);
  // What ReadPixels gives: colours, or for a plain CMYK picture the bytes of
  // its four inks. YCCK pictures give colours.
  enum class Pixels { Bgrx, Cmyk, Ycck };
  Pixels PixelKind() const;

  // Decodes the picture into rows of 4-byte pixels, `pitch` bytes apart, of
  // the kind PixelKind tells: its `columns` left columns and `rows` top rows
  // (the whole picture unless fewer are asked for), the others not decoded.
  // Returns how many rows were decoded from the top: all that were asked
  // for unless an error stopped libjpeg on the way.
  int ReadPixels(unsigned char* pixels, size_t pitch, int columns, int rows);

  // How far into the data libjpeg has read, as where an error stopped it.
  size_t BytesRead() const;
  // Whether the data ended before the last row, which libjpeg then filled
  // in (grey, below what decoded).
  bool EndedEarly() const;

  // Ends the reading of the present picture, however far it went.
  void Finish();

  std::string Reason() const;

 private:
  std::unique_ptr<JpegReaderState> state_;
};

}  // namespace platform
