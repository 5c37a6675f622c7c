#pragma once

#include <functional>

namespace testing_support {

// Hands each event that comes to the event loop's dispatch until `done`, or
// until a time no machine needs has passed; what `done` says at the end.
// SDL's events must be started.
bool DispatchUntil(const std::function<bool()>& done);

}  // namespace testing_support
