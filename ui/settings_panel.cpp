/*
 * Shows the player's settings as rows of a name and a value, and changes them through
 * SettingsDoor. A change reads the current settings, alters one field and hands the whole set
 * back; Bind then reads them again and redraws the rows. marked_ picks the highlighted row, the
 * hint and the row that the keys act on. Left and right step a value, while Return and Space
 * switch it.
 */
#include "ui/settings_panel.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/controls/control.h"
#include "platform/desktop/stage.h"
#include "platform/text/cp1251.h"
#include "platform/text/decimal_separator.h"
#include "ui/overlay_look.h"

namespace ui {
namespace {

using platform::Win1251;
using Row = SettingsPanel::Row;

constexpr int kWidth = 520;
constexpr int kMargin = 16;
constexpr int kRowTop = 48;
constexpr int kRowHeight = 34;
constexpr int kValueLeft = 300;
constexpr int kValueWidth = 150;
// Kept in ascending order, which the binary searches in SteppedCache need.
constexpr int kCacheSteps[] = {0, 8, 16, 32, 64, 128, 256, 512, kLargestPictureCacheMiB};

platform::Label& AddLine(platform::Control& parent, platform::Colour colour, bool bold) {
  return AddOverlayLine(parent, colour, bold, -14);
}

std::string Percent(int volume) { return std::to_string(volume) + " %"; }

// "1,25x" with the user's decimal separator, as the scales step.
std::string ScaleText(double scale) {
  char digits[32];
  // to_chars writes the shortest digits that read back as the same number, with a point whatever
  // the locale, so 1.25 gives "1.25" and only the point needs replacing.
  const auto written = std::to_chars(digits, digits + sizeof digits, scale);
  std::string text(digits, written.ptr);
  std::replace(text.begin(), text.end(), '.', platform::UserDecimalSeparator());
  return text + "x";
}

std::string ValueOf(const PlayerSettings& settings, Row row) {
  switch (row) {
    case Row::Music:
      return Percent(settings.volumes.music);
    case Row::Sounds:
      return Percent(settings.volumes.sounds);
    case Row::Mute:
      return Win1251(settings.volumes.muted ? u8"да" : u8"нет");
    case Row::Screen:
      return Win1251(settings.display.fullScreen ? u8"весь экран" : u8"окно");
    case Row::Scale:
      // Without a chosen scale the words say that it follows the screen, and the scale the stage
      // has now stands after them.
      return settings.display.scale ? ScaleText(*settings.display.scale)
                                    : Win1251(u8"по экрану, ") + ScaleText(platform::StageScale());
    case Row::PictureCache:
      return settings.pictureCacheMiB == 0 ? Win1251(u8"не держать")
                                           : std::to_string(settings.pictureCacheMiB) + Win1251(u8" МБ");
  }
  return {};
}

// The hint under the rows, for the marked one.
std::string HintOf(Row row) {
  switch (row) {
    case Row::Mute:
      return Win1251(u8"M в игре тоже выключает и включает звук.");
    case Row::Scale:
      return Win1251(u8"Return – по размеру экрана. Ctrl+плюс и Ctrl+минус в игре тоже.");
    case Row::PictureCache:
      return Win1251(u8"Картинки, готовые заранее; больше памяти – меньше ожидания.");
    case Row::Screen:
      return Win1251(u8"F11 и Alt+Enter в игре тоже.");
    // The two volume rows share this hint.
    default:
      return Win1251(u8"Влево и вправо – тише и громче.");
  }
}

// The next step above `now` (or below it), the ends kept; a size off the
// steps, from the command line, goes to its neighbour.
int SteppedCache(int now, int step) {
  const auto* const first = std::begin(kCacheSteps);
  // Points at the largest step, not past it, so it can be read when the search finds nothing
  // greater.
  const auto* const last = std::end(kCacheSteps) - 1;
  // From 8 this gives 16, from 20 it gives 32, and from 1024 it stays at 1024.
  if (step > 0) return *std::min(std::upper_bound(first, last, now), last);
  // From 20 the search finds 32 and the step before it is 16; from 16 it finds 16 itself and gives
  // 8; 0 stays 0.
  const auto* below = std::lower_bound(first, last, now);
  return below == first ? *first : *(below - 1);
}

double SteppedScale(double now, int step) {
  return step > 0 ? platform::LargerScale(now, platform::LargestStageScale()) : platform::SmallerScale(now);
}

}  // namespace

SettingsPanel::SettingsPanel(platform::Control& form, SettingsDoor& settings)
    : settings_(settings),
      panel_(form.Add<platform::Panel>()),
      title_(AddLine(panel_, kOverlayTitleColour, true)),
      hint_(AddLine(panel_, kOverlayTitleColour, false)) {
  panel_.SetColour(kOverlayColour);
  panel_.SetVisible(false);
  title_.SetBounds(kMargin, kMargin, 0, 0);
  title_.SetCaption(Win1251(u8"Настройки (стрелки – выбрать и изменить, Esc – закрыть)"));
  // The names stand in the order of Row's values, since the loop casts its index to Row. A row
  // added there needs its name at the same place here, or the captions and values no longer match.
  const char8_t* names[kRows] = {u8"Без звука",      u8"Музыка",      u8"Звуки",
                                 u8"Игра на экране", u8"Размер окна", u8"Память для картинок"};
  for (size_t at = 0; at < kRows; ++at) {
    const auto row = static_cast<Row>(at);
    Line& line = rows_[at];
    line.back = &panel_.Add<platform::Panel>();
    line.back->SetBounds(kMargin / 2, kRowTop + static_cast<int>(at) * kRowHeight, kWidth - kMargin, kRowHeight - 2);
    line.name = &AddLine(*line.back, kOverlayTextColour, false);
    line.name->SetBounds(kMargin / 2, 6, 0, 0);
    line.name->SetCaption(Win1251(names[at]));
    line.less = &AddLine(*line.back, kOverlayTitleColour, true);
    line.less->SetBounds(kValueLeft - 24, 6, 0, 0);
    line.less->SetCaption(Win1251(u8"‹"));
    line.value = &AddLine(*line.back, kOverlayTextColour, true);
    line.value->SetBounds(kValueLeft, 6, 0, 0);
    line.more = &AddLine(*line.back, kOverlayTitleColour, true);
    line.more->SetBounds(kValueLeft + kValueWidth + 8, 6, 0, 0);
    line.more->SetCaption(Win1251(u8"›"));
    // A click on the name, the value or the bare row only marks it; a change by mouse takes one of
    // the two arrows.
    line.back->OnClick = line.name->OnClick = line.value->OnClick = [this, row](platform::Control&) { Mark(row); };
    line.less->OnClick = [this, row](platform::Control&) { Step(row, -1); };
    line.more->OnClick = [this, row](platform::Control&) { Step(row, 1); };
  }
  hint_.SetBounds(kMargin, kRowTop + static_cast<int>(kRows) * kRowHeight + 8, 0, 0);
}

void SettingsPanel::Show(int width, int height) {
  // Six rows give 48 + 204 + 40 = 292, with the hint at 260 in the last 40. In a window of 800x600
  // the panel lies at 140, 154; a window smaller than the panel gets 0 instead of a negative
  // place.
  const int panelHeight = kRowTop + static_cast<int>(kRows) * kRowHeight + 40;
  panel_.SetBounds(std::max(0, (width - kWidth) / 2), std::max(0, (height - panelHeight) / 2), kWidth, panelHeight);
  // Each opening starts from the mute row, and Mark fills in the values before the panel becomes
  // visible.
  Mark(Row::Mute);
  panel_.SetVisible(true);
}

void SettingsPanel::Mark(Row row) {
  marked_ = row;
  Bind();
}

void SettingsPanel::Step(Row row, int step) {
  // A click on an arrow may come from a row that is not the marked one, so the mark moves there
  // first.
  marked_ = row;
  PlayerSettings settings = settings_.Current();
  switch (row) {
    case Row::Music:
      settings.volumes.music = sound::SteppedVolume(settings.volumes.music + step * sound::kVolumeStep);
      break;
    case Row::Sounds:
      settings.volumes.sounds = sound::SteppedVolume(settings.volumes.sounds + step * sound::kVolumeStep);
      break;
    case Row::Scale:
      // Without a chosen scale the step starts from the one the stage has now; after it the scale
      // is a chosen one, until Switch resets it.
      settings.display.scale = SteppedScale(settings.display.scale.value_or(platform::StageScale()), step);
      break;
    case Row::PictureCache:
      settings.pictureCacheMiB = SteppedCache(settings.pictureCacheMiB, step);
      break;
    // A yes-or-no row has no direction, so both arrows flip it. Switch hands in its own change and
    // binds, hence the return past the two calls below.
    case Row::Mute:
    case Row::Screen:
      Switch(row);
      return;
  }
  settings_.Change(settings);
  Bind();
}

// Return and Space come here for whichever row is marked. Mute and Screen flip, Scale drops its
// chosen value and follows the screen again, and the remaining rows hand the settings back as they
// were.
void SettingsPanel::Switch(Row row) {
  PlayerSettings settings = settings_.Current();
  if (row == Row::Mute) settings.volumes.muted = !settings.volumes.muted;
  if (row == Row::Screen) settings.display.fullScreen = !settings.display.fullScreen;
  if (row == Row::Scale) settings.display.scale.reset();
  settings_.Change(settings);
  Bind();
}

void SettingsPanel::Bind() {
  // Read back from the door, not taken from the caller, so the rows show what is in force after a
  // change.
  const PlayerSettings settings = settings_.Current();
  for (size_t at = 0; at < kRows; ++at) {
    const auto row = static_cast<Row>(at);
    rows_[at].back->SetColour(row == marked_ ? kOverlayMarkedColour : kOverlayColour);
    rows_[at].value->SetCaption(ValueOf(settings, row));
  }
  hint_.SetCaption(HintOf(marked_));
}

void SettingsPanel::SwitchMute(WindowLine& line) {
  PlayerSettings settings = settings_.Current();
  settings.volumes.muted = !settings.volumes.muted;
  settings_.Change(settings);
  line.Show(Win1251(settings.volumes.muted ? u8"Звук выключен (M – включить)" : u8"Звук включён"));
  // The mute key works with the panel hidden as well; the rows then need no redrawing, since Show
  // binds them through Mark.
  if (Shown()) Bind();
}

bool SettingsPanel::KeyDown(int key) {
  // A screenshot shows the panel as it is; M mutes as anywhere in the game.
  if (!Shown() || key == platform::kKeyF12 || key == 'M') return false;
  const auto marked = static_cast<int>(marked_);
  switch (key) {
    case platform::kKeyEscape:
    case platform::kKeyF2:
    case platform::kKeyBack:
      Hide();
      break;
    case platform::kKeyUp:
    case platform::kKeyDown:
      // kRows is added before the remainder because -1 % 6 is -1 in C++: up from row 0 gives (0 -
      // 1 + 6) % 6 = 5, and down from row 5 gives 12 % 6 = 0.
      Mark(static_cast<Row>((marked + (key == platform::kKeyUp ? -1 : 1) + static_cast<int>(kRows)) %
                            static_cast<int>(kRows)));
      break;
    case platform::kKeyLeft:
    case platform::kKeyRight:
      Step(marked_, key == platform::kKeyLeft ? -1 : 1);
      break;
    case platform::kKeyReturn:
    case platform::kKeySpace:
      Switch(marked_);
      break;
    default:
      break;
  }
  // A key without a meaning here still counts as the panel's own while it is shown.
  return true;
}

}  // namespace ui
