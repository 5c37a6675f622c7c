#pragma once

#include <exception>
#include <functional>

namespace platform {

// The general error handler: every exception that escapes an event handler
// or a painting comes here, and the program goes on with the next event.
// The program installs one that shows the message; until then the error is
// written to the standard error. Returns the handler it replaces.
using ErrorHandler = std::function<void(std::exception_ptr error)>;
ErrorHandler SetErrorHandler(ErrorHandler handler);
void HandleError(const std::exception_ptr& error);

}  // namespace platform
