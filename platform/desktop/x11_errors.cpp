/*
 * Replaces Xlib's process-wide error handler with one that writes the error and request codes to
 * standard error and returns.
 */
#include "platform/desktop/x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace platform {
namespace {

int ReportXError(Display* /*display*/, XErrorEvent* error) {
  std::fprintf(stderr, "X error %d on request %d ignored\n", error->error_code, error->request_code);
  return 0;
}

}  // namespace

void KeepXErrorsFromEndingTheProgram() { XSetErrorHandler(ReportXError); }

}  // namespace platform
