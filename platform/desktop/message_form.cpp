/*
 * Builds a message window out of panels, labels and a button, and runs it modally on an event loop
 * of its own. The constructor wraps and measures the text first, then derives the window's size
 * from it. ShowModal places and shows the window, then waits until a handler sets closed_ or the
 * form is hidden from elsewhere. Nothing here clears closed_, so a box is built for one showing.
 */
#include "platform/desktop/message_form.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/controls/screen_bounds.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/message_layout.h"
#include "platform/desktop/stage.h"
#include "platform/fonts/caption.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinWidth = 240;
const Font kTextFont{.face = kDefaultFace, .height = -13};

std::string WrappedText(const std::string& text1251) {
  TTF_Font* font = OpenFont(kTextFont);
  const auto widthOf = [font](std::string_view line) {
    int width = 0;
    // The text is measured in UTF-8, as TTF_SizeUTF8 expects; an empty line counts as 0 wide
    // without asking the font.
    if (!line.empty()) TTF_SizeUTF8(font, Cp1251ToUtf8(line).c_str(), &width, nullptr);
    return width;
  };
  std::string wrapped;
  for (const std::string& line : WrapMessage(text1251, MessageForm::kMaxTextWidth, widthOf)) {
    if (!wrapped.empty()) wrapped += "\r\n";
    wrapped += line;
  }
  return wrapped;
}

void AddBorder(Form& form, int width, int height) {
  // Coordinates start at 0, so in a box 240 wide the right edge stands at x = 239.
  for (const SDL_Rect& edge : {SDL_Rect{0, 0, width, 1}, SDL_Rect{0, height - 1, width, 1}, SDL_Rect{0, 0, 1, height},
                               SDL_Rect{width - 1, 0, 1, height}}) {
    Panel& line = form.Add<Panel>();
    line.SetColour(kClWindowFrame);
    line.SetBounds(edge.x, edge.y, edge.w, edge.h);
  }
}

// The caption bar moves the box where a window manager lets it.
SDL_HitTestResult DragByCaption(SDL_Window*, const SDL_Point* point, void* box) {
  // SDL reports window pixels; they are converted so that the caption's height holds at any zoom.
  const SDL_Point at = static_cast<const Form*>(box)->ToClient(point->x, point->y);
  return at.y < MessageForm::kCaptionHeight ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

MessageForm::MessageForm(const std::string& text1251)
    : Form(Win1251(u8"Проигрыватель")),
      CaptionBar(Add<Panel>()),
      Title(CaptionBar.Add<Label>()),
      Text(Add<Label>()),
      Ok(Add<Button>()) {
  Title.SetFont({.face = kDefaultFace, .height = -12, .bold = true, .colour = kClCaptionText});
  Title.SetCaption(Win1251(u8"Проигрыватель"));
  Text.SetFont(kTextFont);
  // A message is shown as it stands: an ampersand in a file name is no prefix.
  Text.SetCaption(ShownAsWritten(WrappedText(text1251)));
  Ok.SetFont(kTextFont);
  Ok.SetCaption("OK");

  // A text 300 wide gives 332; one 100 wide would give 132, so the minimum of 240 applies.
  const int width = std::max(kMinWidth, Text.Width() + 2 * kMargin);
  const int textTop = kCaptionHeight + kMargin;
  const int buttonTop = textTop + Text.Height() + kMargin;
  const int height = buttonTop + kButtonHeight + kMargin * 3 / 4;
  SetBounds(0, 0, width, height);
  CaptionBar.SetColour(kClActiveCaption);
  CaptionBar.SetBounds(0, 0, width, kCaptionHeight);
  Title.SetLeft(8);
  Title.SetTop((kCaptionHeight - Title.Height()) / 2);
  Text.SetLeft(kMargin);
  Text.SetTop(textTop);
  Ok.SetBounds((width - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
  AddBorder(*this, width, height);

  SetFocus(&Ok);
  // Only sets the flag: the form stays shown until the loop has left the handler and tested it.
  const auto close = [this] { closed_ = true; };
  Ok.OnClick = [close](Control&) { close(); };
  // Form and button share the handler, so these keys close the box whichever of the two receives
  // them.
  OnKeyDown = Ok.OnKeyDown = [close](Control&, int key, bool) {
    if (key == kKeyEscape || key == kKeyReturn || key == kKeySpace) close();
  };
  OnCloseRequest = [close](Form&) { close(); };
}

void MessageForm::Place(Form* owner) {
  SDL_Window* ownerWindow = owner ? owner->Window() : nullptr;
  const SDL_Rect screen = ScreenBounds(ownerWindow);
  SDL_Rect over = screen;
  if (ownerWindow) {
    SDL_GetWindowPosition(ownerWindow, &over.x, &over.y);
    SDL_GetWindowSize(ownerWindow, &over.w, &over.h);
  }
  // The box is as large as the game's windows show their pixels.
  SetZoom(StageFactor(), false);
  // Read after SetZoom, since centring needs the size in screen pixels, while SetBounds takes the
  // form's own.
  const SDL_Point size = WindowSize();
  const SDL_Rect at = CentreOver(over, size.x, size.y, screen);
  SetBounds(at.x, at.y, Width(), Height());
}

void MessageForm::ShowModal(Form* owner) {
  Place(owner);
  SetModalFor(owner);
  Show();
  if (Window()) SDL_SetWindowHitTest(Window(), DragByCaption, this);
  BringToFront();
  // IsShown is tested too because CloseMessageBoxes hides the box without setting closed_.
  RunEventLoop([this] { return closed_ || !IsShown(); }, this);
  Hide();
}

}  // namespace platform
