#pragma once

#include <string>
#include <string_view>

namespace platform {

// Letter case of the 1251 code page: Latin A-Z and every Cyrillic letter of
// the page (Russian with Ё, and the Ukrainian, Belarusian, Serbian and
// Macedonian letters). Every other byte has no case.
char LowerCase1251(char c);
char UpperCase1251(char c);
std::string LowerCase1251(std::string_view text);

// Equality without regard to letter case, as names are compared everywhere.
bool SameText1251(std::string_view a, std::string_view b);

}  // namespace platform
