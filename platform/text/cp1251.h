#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Windows-1251 is the code page of every game text. Inside the program a text
// is a std::string of 1251 bytes; these functions are the only way across to
// UTF-8, which the host's file names, fonts and message boxes use.

// Every 1251 byte has a character: the one gap of the code page (0x98) is
// carried as U+0098 so that a round trip never loses a byte.
std::string Cp1251ToUtf8(std::string_view text1251);

// Characters that 1251 lacks become "?", as the games' platform wrote them;
// a byte that is not part of valid UTF-8 is taken as a 1251 byte.
std::string Utf8ToCp1251(std::string_view utf8);

bool IsValidUtf8(std::string_view text);

// A host entry's name as the player's texts hold it: converted when it is
// valid UTF-8, else its bytes, which a Windows tool wrote in 1251 already.
std::string HostNameTo1251(std::string_view hostName);

// The exact 1251 form of a UTF-8 text, or nothing when the text is not valid
// UTF-8 or holds a character that 1251 lacks.
std::optional<std::string> Utf8ToCp1251Exact(std::string_view utf8);

// The program's own Russian texts are written as u8 literals and converted
// once, where they are defined.
inline std::string Win1251(std::u8string_view literal) {
  return Utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(literal.data()), literal.size()));
}

}  // namespace platform
