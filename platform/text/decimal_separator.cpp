#include "platform/text/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// The locale variable that decides the numeric conventions, as the C library
// looks them up; an empty variable counts as unset.
std::string_view NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// A locale named in the settings but not installed on the host still tells
// what the user expects: the languages whose numbers use a comma here are the
// ones the games are written in. The language comes first in a locale name,
// so its prefix is the name's prefix.
char SeparatorByLanguage(std::string_view localeName) {
  for (std::string_view language : {"ru", "uk", "be"}) {
    if (localeName.starts_with(language)) return ',';
  }
  return '.';
}

}  // namespace

char UserDecimalSeparator() {
  const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return SeparatorByLanguage(NumericLocaleName());
  const char radix = *::nl_langinfo_l(RADIXCHAR, numeric);
  ::freelocale(numeric);
  return radix == ',' ? ',' : '.';
}

}  // namespace platform
