#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// The fuzzer's bytes taken apart: small numbers and short texts from the
// front, each text preceded by its length byte, and the rest as one text.
// Running out of bytes gives zeros and empty texts, so every input means
// something.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

  uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }
  int32_t Int32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
    return static_cast<int32_t>(value);
  }
  std::string Text() {
    const size_t length = std::min<size_t>(Byte(), bytes_.size());
    std::string text(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return text;
  }
  // A longer text: two length bytes.
  std::string Blob() {
    const size_t length = std::min<size_t>((size_t{Byte()} << 8) | Byte(), bytes_.size());
    std::string blob(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return blob;
  }
  std::string Rest() {
    std::string rest(bytes_);
    bytes_ = {};
    return rest;
  }
  bool Empty() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

// A rule of the reader that an input broke: the fuzzer keeps the input.
inline void Expect(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", rule);
  std::abort();
}

}  // namespace fuzz
