/*
 * Keeps the one handler that receives escaped exceptions; while it is empty, HandleError rethrows
 * the exception to find its type and prints the message.
 */
#include "platform/errors/escaped_errors.h"

#include <iostream>
#include <utility>

namespace platform {
namespace {

ErrorHandler& CurrentErrorHandler() {
  static ErrorHandler handler;
  return handler;
}

}  // namespace

// Passing an empty handler brings the printing back.
ErrorHandler SetErrorHandler(ErrorHandler handler) { return std::exchange(CurrentErrorHandler(), std::move(handler)); }

void HandleError(const std::exception_ptr& error) {
  if (CurrentErrorHandler()) {
    CurrentErrorHandler()(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
  } catch (...) {
    std::cerr << "An unknown error occurred\n";
  }
}

}  // namespace platform
