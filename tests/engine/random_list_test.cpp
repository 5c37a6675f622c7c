#include "engine/random_list.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/errors/error.h"

namespace {

using engine::PickFromRandomList;
using Lines = std::vector<std::string>;

const Lines kFrames = {"start", "forest", "\triver\t", "forest", "end"};

engine::DrawNumber Always(int index) {
  return [index](int) { return index; };
}

TEST(RandomList, TheDrawnLineLeadsToTheLastFrameOfThatName) {
  struct Case {
    Lines candidates;
    int drawn;
    int32_t frame;
  };
  const Case cases[] = {
      {{"start"}, 0, 0},
      {{"end", "forest"}, 1, 3},     // the last of two frames called forest
      {{"ri\tver"}, 0, 2},           // tabs do not count, on either side
      {{"River"}, 0, 7},             // letter case does: no frame, the current one stays
      {{"river "}, 0, 7},            // nor does a trailing blank match
      {{"start", "", "end"}, 1, 7},  // an empty line names no frame here
      {{"\t\t"}, 0, 7},              // nor does a line of tabs alone
      {{"rive"}, 0, 7},              // nor a part of a name
      {{"river\tr"}, 0, 7},          // nor more than one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickFromRandomList(c.candidates, kFrames, 7, Always(c.drawn)), c.frame) << c.candidates[c.drawn];
  }
}

TEST(RandomList, AnEmptyListIsAnError) {
  try {
    PickFromRandomList({}, kFrames, 1, Always(0));
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (0)");
  }
}

TEST(RandomList, TheClockDrawsEveryNumberInRange) {
  std::set<int> seen;
  for (int i = 0; i < 2000 && seen.size() < 4; ++i) {
    const int drawn = engine::DrawFromClock(4);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 4);
    seen.insert(drawn);
  }
  EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
