// The start-up's tests run on SDL's dummy video driver, with a cache folder
// of their own that no run has filled.
#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_folder.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const testing_support::TempFolder cache;
  setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
