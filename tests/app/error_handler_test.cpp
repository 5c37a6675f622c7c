/*
 * Checks the text made from a caught error of any type, and that an error while the player starts
 * is shown without keeping its window from coming up. Texts are expected in Windows-1251.
 */
#include "app/error_handler.h"

#include <gtest/gtest.h>

#include <new>
#include <system_error>

#include "game_fixture.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"

namespace {

using platform::Win1251;

// Wraps an error as a catch block would hold it, with no throw needed in the table.
template <typename E>
std::exception_ptr Thrown(E error) {
  return std::make_exception_ptr(std::move(error));
}

TEST(ErrorText, SaysWhatWentWrongForEveryKindOfError) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    std::string text;
  };
  // The player's own error is already in 1251 and passes unchanged, while a library's text is
  // taken as UTF-8 and converted. The thrown int has no what() to ask.
  const Case cases[] = {
      {"the player's own, in 1251", Thrown(platform::Error(Win1251(u8"Cannot open file \"Кадры\\фон.jpg\"."))),
       Win1251(u8"Cannot open file \"Кадры\\фон.jpg\".")},
      {"memory", Thrown(std::bad_alloc()), "Out of memory"},
      {"a thread that cannot start",
       Thrown(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread")),
       "thread: Resource temporarily unavailable"},
      {"a library's UTF-8 text", Thrown(std::runtime_error(reinterpret_cast<const char*>(u8"сбой"))),
       Win1251(u8"сбой")},
      {"not an exception class", Thrown(42), "An unknown error occurred"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ErrorText(c.error), c.text) << c.name;
}

// A creation step that fails with any error is shown, and the windows are
// made all the same.
class CreationErrorTest : public testing_support::GameTest {};

TEST_F(CreationErrorTest, AFrameListThatIsAFolderIsShownAndTheMenuComes) {
  // A folder under the list's name exists but cannot be read as a file.
  std::filesystem::create_directories(folder_.path() / "Кадры.txt");
  Start();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(Form2().IsShown());
}

}  // namespace
