// A command-line tool that runs out of memory ends with a word and status
// 2, not with the program aborted.
#include "app/commands/tool_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>

namespace {

TEST(ToolGuard, MemoryThatRunsOutEndsTheToolWithAWordAndStatus2) {
  struct Case {
    const char* what;
    int (*run)();
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"a tool that ends", [] { return 1; }, 1, ""},
      {"a tool that runs out of memory", []() -> int { throw std::bad_alloc(); }, 2,
       "kadry check: the memory ran out, and it stopped before its end\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(app::RunGuarded("check", err, c.run), c.status) << c.what;
    EXPECT_EQ(err.str(), c.said) << c.what;
  }
}

}  // namespace
