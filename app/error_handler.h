#pragma once

#include <exception>
#include <string>

namespace app {

// The general error handler: shows the message of an error that escaped an
// event handler, a painting or a creation step in a message box; the program
// then goes on.
void ShowError(const std::exception_ptr& error);

// What the message box says (1251 text): the player's own errors as they
// stand, a failed allocation in plain words, any other error by its text.
std::string ErrorText(const std::exception_ptr& error);

}  // namespace app
