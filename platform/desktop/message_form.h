#pragma once

#include <string>

#include "platform/controls/button.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"

namespace platform {

// The program's message box: a caption bar, the message on as many lines as
// it needs, and an OK button that has the keyboard focus. OK, Return, Space,
// Escape and the window manager's close all close it. Drawn with the
// program's own fonts, so Cyrillic reads on any display.
class MessageForm : public Form {
 public:
  static constexpr int kCaptionHeight = 24;
  static constexpr int kMaxTextWidth = 460;

  explicit MessageForm(const std::string& text1251);

  bool Closed() const { return closed_; }

  // Shows the box centred over `owner` (the screen when null), above it and
  // with the keyboard, and handles events until it is closed; events for the
  // other windows meanwhile are dropped.
  void ShowModal(Form* owner);

  Panel& CaptionBar;
  Label& Title;
  Label& Text;
  Button& Ok;

 private:
  void Place(Form* owner);

  bool closed_ = false;
};

}  // namespace platform
