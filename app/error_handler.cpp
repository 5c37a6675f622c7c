/*
 * Finds the text for a caught exception by throwing it again and sorting it by type, then shows
 * it. The pointer must hold an exception; std::bad_alloc is caught ahead of its base,
 * std::exception.
 */
#include "app/error_handler.h"

#include <new>

#include "platform/desktop/message_box.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"

namespace app {

std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::Error& e) {
    return e.what();
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    // The library's texts are UTF-8 (or plain ASCII).
    return platform::Utf8ToCp1251(e.what());
  } catch (...) {
    return "An unknown error occurred";
  }
}

void ShowError(const std::exception_ptr& error) { platform::ShowMessage(ErrorText(error)); }

}  // namespace app
