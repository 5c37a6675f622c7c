#pragma once

#include <locale.h>

namespace platform {

// This thread's character type locale is one of UTF-8 while the object
// lives, whatever the process's is: for a library (libarchive) that turns
// names between a file's character set and the locale's. The builtin
// "C.UTF-8" needs no installed locale; without it nothing changes.
class Utf8Locale {
 public:
  Utf8Locale() : locale_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
    if (locale_) previous_ = ::uselocale(locale_);
  }
  ~Utf8Locale() {
    if (!locale_) return;
    ::uselocale(previous_);
    ::freelocale(locale_);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t locale_;
  locale_t previous_ = nullptr;
};

}  // namespace platform
