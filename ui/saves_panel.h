#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_session.h"
#include "engine/save_slots.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"

namespace ui {

// The saves over the window (F6): the automatic save first, then the slots,
// the newest first, each with the picture of its frame, the frame's name,
// the score and when it was saved. The arrows and the page keys move the
// mark; Return or a click loads the save marked; Delete asks, and Delete
// again removes it; F5 saves the game as it stands into a new slot; Escape,
// F6 or Backspace closes.
class SavesPanel {
 public:
  // Made hidden on `form`, above everything already on it.
  SavesPanel(platform::Control& form, engine::GameSession& session);

  // Lists the saves anew over `area`.
  void Show(const SDL_Rect& area);
  void Hide() { panel_.SetVisible(false); }
  // Shown again as it was, after a picture was taken without it.
  void Reveal() { panel_.SetVisible(true); }
  bool Shown() const { return panel_.Visible(); }
  // A key while shown: true when it was the panel's.
  bool KeyDown(int key);

  const std::vector<engine::SaveSlot>& Slots() const { return slots_; }
  int Marked() const { return marked_; }
  // The rows shown from the top, for the tests.
  static constexpr size_t kRows = 6;
  const platform::Label& RowTitle(size_t row) const { return *rows_[row].title; }
  const platform::Label& RowDetails(size_t row) const { return *rows_[row].details; }
  const platform::Picture& RowPicture(size_t row) const { return *rows_[row].picture; }
  const platform::Label& Question() const { return question_; }

 private:
  struct Row {
    platform::Panel* back = nullptr;
    platform::Picture* picture = nullptr;
    platform::Label* title = nullptr;
    platform::Label* details = nullptr;
  };
  void List();
  void Bind();
  void Mark(int slot);
  void Load(int slot);
  void Remove();
  const platform::SharedBitmap& PictureOf(size_t slot);

  engine::GameSession& session_;
  platform::Panel& panel_;
  platform::Label& title_;
  platform::Label& question_;
  std::array<Row, kRows> rows_{};
  std::vector<engine::SaveSlot> slots_;
  std::vector<std::optional<platform::SharedBitmap>> pictures_;  // beside the slots, read when first shown
  int marked_ = -1;
  int top_ = 0;
  bool asking_ = false;
};

}  // namespace ui
