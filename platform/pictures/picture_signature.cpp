/*
 * Tells JPEG data by its first two bytes and, for other data, words a reason from a table of known
 * opening bytes.
 */
#include "platform/pictures/picture_signature.h"

#include <array>

namespace platform {
namespace {

using namespace std::string_view_literals;

struct Signature {
  std::string_view kind;
  // Both TIFF starts hold a zero byte, so the literals need sv: made from a plain C string, the
  // view would stop before it.
  std::string_view start;
};

// The pictures a game's author may have saved under a ".jpg" name.
constexpr std::array kSignatures{
    Signature{"PNG", "\x89PNG\r\n\x1a\n"sv},
    Signature{"GIF", "GIF8"sv},
    Signature{"BMP", "BM"sv},
    Signature{"TIFF", "II*\0"sv},
    Signature{"TIFF", "MM\0*"sv},
};

}  // namespace

bool StartsAsJpeg(std::string_view bytes) { return bytes.starts_with("\xFF\xD8"sv); }

std::string NotJpegReason(std::string_view bytes) {
  for (const Signature& signature : kSignatures) {
    if (bytes.starts_with(signature.start))
      return "it is a " + std::string(signature.kind) + " picture, not a JPEG one";
  }
  return "it is not a JPEG picture";
}

}  // namespace platform
