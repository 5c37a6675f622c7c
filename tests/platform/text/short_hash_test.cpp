// The short hash names the folders kept for a game by its path (the
// fallback save, the unpacked copy of an archive): a name that changed
// from one version to the next would lose what was kept there.
#include "platform/text/short_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShortHash, IsTheSameInEveryVersion) {
  struct Case {
    std::string text;
    const char* hash;
  };
  const Case cases[] = {
      {"", "4fd0bfc1"},
      {"a", "296230c0"},
      {"b", "29622ee9"},
      {"/home/player/Игры/Маяк", "be8f036b"},
      {"/home/player/Игры/Маяк.zip", "bdf9a8ee"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ShortHash(c.text), c.hash) << c.text;
}

}  // namespace
