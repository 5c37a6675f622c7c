#include "platform/text/archive_names.h"

#include <iconv.h>

#include <cstddef>

#include "platform/text/cp1251.h"

namespace platform {
namespace {

// The letters of the Cyrillic alphabet in each code page: in 1251 the
// bytes from 0xC0 on, with Ё and ё apart; in 866 А to п (0x80 to 0xAF) and
// р to ё (0xE0 to 0xF1), the bytes between them drawing boxes.
bool IsLetterIn1251(unsigned char byte) { return byte >= 0xC0 || byte == 0xA8 || byte == 0xB8; }
bool IsLetterIn866(unsigned char byte) { return byte <= 0xAF || (byte >= 0xE0 && byte <= 0xF1); }

// Glibc's own converter: 866 is no code page the player writes, and only
// an archive's names are ever in it.
class From866 {
 public:
  // iconv_open tells a failure by (iconv_t)-1, which no converter is.
  From866()
      : converter_(::iconv_open("UTF-8", "CP866")),
        ready_(converter_ != reinterpret_cast<iconv_t>(-1)) {}  // NOLINT(performance-no-int-to-ptr)
  ~From866() {
    if (Ready()) ::iconv_close(converter_);
  }
  From866(const From866&) = delete;
  From866& operator=(const From866&) = delete;

  std::string Convert(std::string_view name) const {
    std::string utf8;
    for (const char c : name) {
      if (static_cast<unsigned char>(c) < 0x80 || !Ready()) {
        utf8 += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
        continue;
      }
      char in = c;
      char out[4];
      char* inPlace = &in;
      char* outPlace = out;
      size_t inLeft = 1;
      size_t outLeft = sizeof out;
      ::iconv(converter_, nullptr, nullptr, nullptr, nullptr);
      const bool converted = ::iconv(converter_, &inPlace, &inLeft, &outPlace, &outLeft) != static_cast<size_t>(-1);
      utf8.append(converted ? std::string(out, outPlace) : std::string("\xEF\xBF\xBD"));
    }
    return utf8;
  }

 private:
  bool Ready() const { return ready_; }
  iconv_t converter_;
  bool ready_;
};

}  // namespace

NameCodePage CodePageOfNames(const std::vector<std::string>& names) {
  bool allUtf8 = true;
  size_t letters866 = 0;
  size_t letters1251 = 0;
  for (const std::string& name : names) {
    allUtf8 = allUtf8 && IsValidUtf8(name);
    for (const char c : name) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) continue;
      letters866 += IsLetterIn866(byte) ? 1 : 0;
      letters1251 += IsLetterIn1251(byte) ? 1 : 0;
    }
  }
  if (allUtf8) return NameCodePage::Utf8;
  return letters866 > letters1251 ? NameCodePage::Cp866 : NameCodePage::Cp1251;
}

std::string NameToUtf8(std::string_view name, NameCodePage page) {
  // A name that reads as UTF-8 is UTF-8 whatever the others are (a packer
  // that flags some names as UTF-8 and not others): Cyrillic in 866 or
  // 1251 never does.
  if (IsValidUtf8(name)) return std::string(name);
  switch (page) {
    case NameCodePage::Utf8:
    case NameCodePage::Cp1251:
      return Cp1251ToUtf8(name);
    case NameCodePage::Cp866:
      break;
  }
  thread_local const From866 converter;
  return converter.Convert(name);
}

}  // namespace platform
