#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How an archive's entry names are written when no flag of the archive
// says UTF-8. A game packed on a Russian Windows names its files in a
// Windows code page: the DOS code page 866 of Windows' own zip tools, or
// 1251 (other packers); an archive made on Linux or macOS writes UTF-8.
enum class NameCodePage { Utf8, Cp866, Cp1251 };

// The code page of an archive's names, told from all of them at once, so
// that every name of the archive comes out in the same one: UTF-8 when each
// name reads as UTF-8; else whichever of 866 and 1251 reads more of their
// bytes as Cyrillic letters, 1251 when the two read as many.
NameCodePage CodePageOfNames(const std::vector<std::string>& names);

// A name of the archive in UTF-8, as the host names its files: one that
// reads as UTF-8 as it is, any other in the code page (1251 when the page
// says UTF-8); a byte that the code page lacks becomes U+FFFD.
std::string NameToUtf8(std::string_view name, NameCodePage page);

}  // namespace platform
