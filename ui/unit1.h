#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame_dialog.h"
#include "engine/game_state.h"
#include "engine/scene_objects.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/pictures/picture_batch.h"
#include "ui/game.h"

namespace ui {

// The player window, where a game is played: the frame's pictures, texts
// and answers, and in debug mode the frame list to jump to any frame.
class TForm1 : public platform::Form {
 public:
  explicit TForm1(Game& game);

  // The creation steps: placed, debug mode decided, the frame list read, the
  // score and the settings applied.
  void FormCreate(bool debug);
  void FormActivate();
  // The close action; the window then hides.
  void FormClose();
  // The window manager asks to close the window (Alt+F4, a close button): it
  // acts as Escape, back to the menu, so the program never runs on without a
  // window.
  void FormCloseQuery();

  // Presents the current frame; see the steps in the source.
  void ShowFrame(engine::ShowMode mode);

  // The transitions: a fixed target, else a random list of the frame folder,
  // else the event's own fallback.
  void Label11Click() { AnswerClick(0); }
  void Label12Click() { AnswerClick(1); }
  void Label13Click() { AnswerClick(2); }
  void Label14Click() { AnswerClick(3); }
  void Image2Click();
  // Any mouse button pressed on a scene object; `number` names its section.
  void TextObjectMouseDown(int number) { ObjectMouseDown(engine::ObjectKind::Text, number); }
  void ImageObjectMouseDown(int number) { ObjectMouseDown(engine::ObjectKind::Image, number); }
  // Debug mode: the line chosen in the frame list is already current.
  void epClick();
  void FormKeyDown(int key);
  void LabelMouseEnter(platform::Label& label);
  void LabelMouseLeave(platform::Label& label);

  void PlayFrameMusic(const platform::HostFile& file);
  void PlayFrameSound(const platform::HostFile& file);

  int FrameCount() const { return static_cast<int>(ep.Items().size()); }

  platform::ImageView& fon;
  platform::Label& Label3;
  platform::Label& Label4;
  platform::ImageView& Image2;
  platform::Label& Label1;
  platform::Label& Label11;
  platform::Label& Label12;
  platform::Label& Label13;
  platform::Label& Label14;
  platform::Panel& Panel1;
  platform::ListBox& r;
  platform::ListBox& ep;
  platform::Panel& Splitter2;

  // The current frame's scene objects on `fon`, in the order created; an
  // object's number is its place in its list.
  std::vector<platform::Picture*> ImageObjects;
  std::vector<platform::Label*> TextObjects;

  // The current frame record, filled by ShowFrame.
  std::string BackgroundText;
  std::string MessageText;
  std::array<std::string, 4> AnswerText;
  int32_t TextColour = 0;
  int32_t HighlightColour = 0;
  std::array<int32_t, 4> AnswerTarget{-1, -1, -1, -1};
  int32_t MessageTarget = -1;
  int32_t ObjectTarget = -1;

 private:
  std::array<platform::Label*, 4> AnswerLabels() { return {&Label11, &Label12, &Label13, &Label14}; }
  void AnswerClick(size_t answer);
  void ObjectMouseDown(engine::ObjectKind kind, int number);
  // The jump rule; false when there was neither a target nor a list.
  bool Jump(int32_t fixedTarget, const std::string& randomList);
  void JumpDone(engine::Place clickSound);
  void SelectFrameFolder();
  void FrameSoundStep(engine::ShowMode mode);
  void ShowPictures(const engine::FrameDialog& dialog);
  void LayOutTexts(const engine::FrameDialog& dialog);
  void ShowScore();
  // Releases the previous frame's scene objects and creates the current
  // frame's in their stacking order.
  void ObjectPass();
  void ReleaseObjects();
  void CreateImageObject(engine::FrameObjects& objects, const engine::PlannedObject& object,
                         platform::LoadedPicture& loaded);
  void CreateTextObject(engine::FrameObjects& objects, const engine::PlannedObject& object);

  Game& game_;
};

}  // namespace ui
