#pragma once

#include <string>

#include "platform/controls/control.h"
#include "platform/fonts/font.h"

namespace platform {

// A push button: a raised face with its caption centred, marked as the
// default button when it has the keyboard focus. A click, Return or Space
// raises OnClick.
class Button : public Control {
 public:
  Button() : Control(true) {}

  bool Opaque() const override { return true; }
  bool CanFocus() const override { return true; }
  bool TabStop() const override { return true; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption1251);
  void SetFont(const Font& font);

  void HandleKeyDown(int key) override;

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  bool Focused();

  std::string caption_;
  Font font_;
};

}  // namespace platform
