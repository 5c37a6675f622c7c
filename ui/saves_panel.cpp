/*
 * Keeps a list of saves and shows six rows of it at a time. Show lists the slots anew; keys,
 * clicks and the wheel change the marked slot, the top row or the pending question, and Bind then
 * writes that state into the row controls. slots_ and pictures_ run side by side by index, so
 * whatever changes the one must change the other.
 */
#include "ui/saves_panel.h"

#include <algorithm>

#include "platform/controls/control.h"
#include "platform/controls/moved_mark.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/cp1251.h"
#include "platform/text/local_time.h"
#include "ui/overlay_look.h"

namespace ui {
namespace {

constexpr int kMargin = 12;
constexpr int kRowTop = 40;
// Six rows of 88 from 40 down end at 568; in an area 600 high the question line stands at 572,
// just below them.
constexpr int kRowHeight = 88;
constexpr int kPictureWidth = 104;
constexpr int kPictureHeight = 78;

// A save without its picture (the disk took none) shows without one.
platform::SharedBitmap Picture(const std::filesystem::path& file) {
  const std::optional<std::string> bytes =
      platform::TryReadFileBytes({file, platform::Utf8ToCp1251(file.string())}, platform::kPictureLimit);
  if (!bytes) return nullptr;
  // A file that does not decode counts as no picture, so the error does not stop Bind from filling
  // the other rows.
  try {
    return platform::DecodeJpeg(*bytes, platform::Utf8ToCp1251(file.string()));
  } catch (const platform::Error&) {
    return nullptr;
  }
}

}  // namespace

SavesPanel::SavesPanel(platform::Control& form, engine::GameSession& session)
    : session_(session),
      panel_(form.Add<platform::Panel>()),
      title_(AddOverlayLine(panel_, kOverlayTitleColour, true)),
      question_(AddOverlayLine(panel_, kOverlayTitleColour, true)) {
  panel_.SetColour(kOverlayColour);
  panel_.SetVisible(false);
  title_.SetBounds(kMargin, kMargin, 0, 0);
  title_.SetCaption(platform::Win1251(
      u8"Сохранения (Return или щелчок – загрузить, F5 – сохранить, Delete – удалить, Esc – закрыть)"));
  for (size_t at = 0; at < rows_.size(); ++at) {
    Row& row = rows_[at];
    row.back = &panel_.Add<platform::Panel>();
    row.back->SetColour(kOverlayColour);
    row.picture = &row.back->Add<platform::Picture>();
    row.picture->SetStretch(true);
    row.picture->SetBounds(4, 4, kPictureWidth, kPictureHeight);
    row.title = &AddOverlayLine(*row.back, kOverlayTextColour, true);
    row.title->SetBounds(kPictureWidth + 16, 12, 0, 0);
    row.details = &AddOverlayLine(*row.back, kOverlayTextColour, false, -11);
    row.details->SetBounds(kPictureWidth + 16, 36, 0, 0);
    // Each part carries the same handler, so a click on the picture or a text loads just as one on
    // the bare row does. The handler keeps the row, not the slot: top_ is added when the click
    // comes, since the list may have scrolled by then.
    for (platform::Control* part :
         {static_cast<platform::Control*>(row.back), static_cast<platform::Control*>(row.picture),
          static_cast<platform::Control*>(row.title), static_cast<platform::Control*>(row.details)}) {
      part->OnClick = [this, at](platform::Control&) { Load(top_ + static_cast<int>(at)); };
    }
  }
  panel_.OnWheel = [this](platform::Control&, int steps) {
    // With 10 slots top_ runs from 0 to 4; with six or fewer it stays 0. Only the view scrolls,
    // the mark stays on its slot.
    top_ = std::clamp(top_ - steps, 0, std::max(0, static_cast<int>(slots_.size()) - static_cast<int>(kRows)));
    Bind();
  };
}

void SavesPanel::Show(const SDL_Rect& area) {
  panel_.SetBounds(area.x, area.y, area.w, area.h);
  for (size_t at = 0; at < rows_.size(); ++at) {
    rows_[at].back->SetBounds(kMargin, kRowTop + static_cast<int>(at) * kRowHeight, area.w - 2 * kMargin,
                              kRowHeight - 4);
    // The title starts at 120 in a row area.w - 24 wide, so this width leaves 8 pixels free at its
    // right.
    rows_[at].title->SetFitWidth(area.w - 2 * kMargin - kPictureWidth - 24);
  }
  question_.SetBounds(kMargin, area.h - 28, 0, 0);
  List();
  panel_.SetVisible(true);
}

void SavesPanel::List() {
  slots_ = engine::ListSlots(session_.files.GameFolder());
  // Pictures read earlier are dropped, since an index may now stand for another save.
  pictures_.assign(slots_.size(), std::nullopt);
  asking_ = false;
  top_ = 0;
  Mark(0);
}

void SavesPanel::Mark(int slot) {
  asking_ = false;
  // With no slots the mark is -1, which Load and Remove both turn away.
  marked_ = slots_.empty() ? -1 : std::clamp(slot, 0, static_cast<int>(slots_.size()) - 1);
  if (marked_ >= 0 && marked_ < top_) top_ = marked_;
  // Scrolls just far enough to bring the mark into view: with top_ at 0, marking slot 6 makes top_
  // 1, and slots 1 to 6 show.
  if (marked_ >= top_ + static_cast<int>(kRows)) top_ = marked_ - static_cast<int>(kRows) + 1;
  Bind();
}

void SavesPanel::Bind() {
  const std::vector<std::string>& names = session_.frames.Names();
  for (size_t at = 0; at < rows_.size(); ++at) {
    const size_t slot = static_cast<size_t>(top_) + at;
    Row& row = rows_[at];
    row.back->SetVisible(slot < slots_.size());
    if (slot >= slots_.size()) continue;
    const engine::SaveSlot& save = slots_[slot];
    row.back->SetColour(static_cast<int>(slot) == marked_ ? kOverlayMarkedColour : kOverlayColour);
    // The index comes from the save and may not fit the game's list of frames. Such a save is
    // titled by its frame number counted from 1, widened before the addition so that the largest
    // index cannot overflow.
    const bool named = save.frameIndex >= 0 && save.frameIndex < static_cast<int>(names.size());
    std::string title = save.automatic ? platform::Win1251(u8"Автосохранение: ") : std::string();
    title += named ? names[static_cast<size_t>(save.frameIndex)]
                   : platform::Win1251(u8"кадр ") + std::to_string(int64_t{save.frameIndex} + 1);
    row.title->SetCaption(title);
    row.details->SetCaption(session_.state.scoreCaption + " " + std::to_string(save.score) + "    " +
                            platform::LocalTimeText(save.savedAtNs / 1'000'000'000, "%d.%m.%Y %H:%M"));
    row.picture->SetPicture(PictureOf(slot));
  }
  question_.SetCaption(asking_ ? platform::Win1251(u8"Удалить это сохранение? Delete – да, любая другая клавиша – нет")
                       : slots_.empty() ? platform::Win1251(u8"Сохранений пока нет: F5 сохраняет игру.")
                                        : std::string());
}

// Each picture is read once while the panel lists its slots: the marks
// move row by row over the same ones.
const platform::SharedBitmap& SavesPanel::PictureOf(size_t slot) {
  std::optional<platform::SharedBitmap>& picture = pictures_[slot];
  // An empty optional means not read yet; a null bitmap inside it means the reading failed, and it
  // is not tried again until the slots are listed anew.
  if (!picture) picture = Picture(slots_[slot].picture);
  return *picture;
}

void SavesPanel::Load(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
  const std::filesystem::path file = slots_[static_cast<size_t>(slot)].file;
  Hide();
  session_.LoadFrom({file, platform::Utf8ToCp1251(file.string())});
}

// Takes two calls: the first only sets asking_ and shows the question, the second removes the
// slot. Between them Mark, or a key KeyDown takes as a no, clears asking_.
void SavesPanel::Remove() {
  if (marked_ < 0) return;
  if (!asking_) {
    asking_ = true;
    Bind();
    return;
  }
  engine::RemoveSlot(slots_[static_cast<size_t>(marked_)]);
  slots_.erase(slots_.begin() + marked_);
  pictures_.erase(pictures_.begin() + marked_);
  // The same index now stands for the next save. Removing slot 4 of five leaves four, so Mark
  // brings the mark back to 3.
  Mark(marked_);
}

bool SavesPanel::KeyDown(int key) {
  // A screenshot shows the panel as it is.
  if (!Shown() || key == platform::kKeyF12) return false;
  // While the question stands, Escape does not close the panel and an arrow does not move the
  // mark: they only answer no.
  if (asking_ && key != platform::kKeyDelete) {
    asking_ = false;
    Bind();
    return true;
  }
  if (const std::optional<int> moved =
          platform::MovedMark(key, marked_, static_cast<int>(slots_.size()), 1, static_cast<int>(kRows))) {
    Mark(*moved);
    return true;
  }
  switch (key) {
    case platform::kKeyEscape:
    case platform::kKeyF6:
    case platform::kKeyBack:  // a game controller's B
      Hide();
      break;
    case platform::kKeyReturn:
      Load(marked_);
      break;
    case platform::kKeyDelete:
      Remove();
      break;
    case platform::kKeyF5:
      session_.SaveToSlot();
      // Listing again brings in the new slot and puts the mark back on the first row.
      List();
      break;
    default:
      break;
  }
  // Keys without a meaning here are taken too, so the caller does not act on them while the panel
  // is open.
  return true;
}

}  // namespace ui
