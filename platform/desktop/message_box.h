#pragma once

#include <functional>
#include <string>

namespace platform {

// Shows a message (1251 text) with one OK button and returns when the user
// has closed it; the program waits meanwhile.
void ShowMessage(const std::string& text1251);

// Whether one of the program's message boxes is open; closes them all, each
// as its OK button would.
bool MessageBoxShown();
void CloseMessageBoxes();

// Every message goes through one handler, which the tests replace to see the
// messages without a display. Returns the handler it replaces.
using MessageHandler = std::function<void(const std::string& text1251)>;
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace platform
