// The picture reader over any bytes: a picture decodes as far as it can, or
// the reader gives its error; it never reads outside the bytes or crashes.
#include "fuzz_input.h"
#include "platform/errors/error.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_signature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!platform::StartsAsJpeg(bytes)) {
    fuzz::Expect(!platform::NotJpegReason(bytes).empty(), "a file that is no JPEG is told why");
  }
  try {
    const platform::SharedBitmap bitmap = platform::DecodeJpeg(bytes, "fuzz.jpg");
    fuzz::Expect(bitmap && bitmap->width > 0 && bitmap->height > 0, "a picture decoded has pixels");
  } catch (const platform::Error&) {
    // The message the player shows for a picture it cannot read.
  }
  return 0;
}
