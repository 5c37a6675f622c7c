#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/game_session.h"
#include "engine/game_views.h"
#include "platform/controls/form.h"
#include "platform/controls/form_picture.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/pictures/picture_batch.h"
#include "sound/sound_board.h"
#include "ui/frame_text_places.h"
#include "ui/saves_panel.h"
#include "ui/screenshots.h"
#include "ui/settings_panel.h"
#include "ui/story_panel.h"

namespace ui {

// The player window, where a game is played: the frame's pictures, texts
// and answers, and in debug mode the frame list to jump to any frame. It
// shows what the game session decides and hands it the user's events.
// The size of a save's picture of its frame: what the saves panel shows.
inline constexpr int kSavePictureWidth = 160;
inline constexpr int kSavePictureHeight = 120;

class TForm1 : public platform::Form, public engine::PlayerView {
 public:
  TForm1(engine::GameSession& session, sound::SoundBoard& sounds, SettingsDoor& settings);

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

  void ShowFrame(engine::ShowMode mode) { session_.ShowFrame(mode); }

  void Label11Click() { session_.AnswerClick(0); }
  void Label12Click() { session_.AnswerClick(1); }
  void Label13Click() { session_.AnswerClick(2); }
  void Label14Click() { session_.AnswerClick(3); }
  void Image2Click() { session_.MessageClick(); }
  // Any mouse button pressed on a scene object; `number` names its section.
  void TextObjectMouseDown(int number) { session_.ObjectMouseDown(engine::ObjectKind::Text, number); }
  void ImageObjectMouseDown(int number) { session_.ObjectMouseDown(engine::ObjectKind::Image, number); }
  // Debug mode: a line of the frame list was chosen.
  void epClick() { session_.FrameLineChosen(ep.ItemIndex()); }
  // Escape leaves for the menu; the other keys play without the mouse:
  // 1-4 choose an answer, Space the message, Up, Down and Tab move a
  // highlight over the answers and Return chooses it (or the message),
  // Backspace and PageUp go back a frame, H shows the story so far, F1 a
  // line of help, F2 the settings, M mutes and unmutes, and F12 saves a
  // screenshot.
  void FormKeyDown(int key, bool shift = false);
  void LabelMouseEnter(platform::Label& label);
  void LabelMouseLeave(platform::Label& label);

  // The story so far and the line of help, as the keys left them.
  bool StoryShown() const { return story_.Shown(); }
  size_t StoryFirstLine() const { return story_.FirstLine(); }
  const platform::Label& Text() const { return story_.Text(); }
  bool HelpShown() const { return help_.Visible(); }
  const SavesPanel& Saves() const { return saves_; }
  const SettingsPanel& SettingsShown() const { return settings_; }
  const WindowLine& Line() const { return line_; }
  Screenshots& Shots() { return shots_; }

  // What the game session does to the window.
  void OpenAudioDevice() override { sounds_.OpenDevice(); }
  void ApplySettings(const engine::Settings& settings) override;
  void ShowFrameList(const std::vector<std::string>& names) override { ep.SetItems(names); }
  void SelectFrameLine(int index) override { ep.SetItemIndex(index); }
  void ShowWorkingList(const std::vector<std::string>& lines) override { r.SetItems(lines); }
  void SetDialogueColours(int32_t text, int32_t highlight) override;
  void LoadBackground(const platform::HostFile& file) override {
    fon.LoadPictureFile(file, ShownBy(engine::PictureRole::Background));
  }
  void BlankBackground() override { fon.Blank(); }
  void LoadDialoguePanel(const platform::HostFile& file) override {
    Image2.LoadPictureFile(file, ShownBy(engine::PictureRole::DialoguePanel));
  }
  void SetDialoguePanelVisible(bool visible) override { Image2.SetVisible(visible); }
  void RepaintPictures() override;
  void SetText(engine::FrameText text, const engine::TextLayout& layout) override;
  void SetBackgroundTextColour(int32_t colour) override { Label3.SetFontColour(colour); }
  void SetWindowColour(int32_t colour) override;
  void ShowScore(const std::string& text) override { Label4.SetCaption(text); }
  void ReleaseObjects() override;
  void CreateObjects(const std::vector<engine::SceneObject>& objects) override;
  bool PlayerShown() const override { return IsShown(); }
  void ShowPlayer() override { Show(); }
  void HidePlayer() override { Hide(); }
  void ClosePlayer() override { Close(); }
  void StopFrameMusic() override { sounds_.StopFrameMusic(); }
  void StopFrameSound() override { sounds_.StopFrameSound(); }
  void PlayFrameMusic(const platform::HostFile& file) override { sounds_.PlayFrameMusic(file); }
  void PlayFrameSound(const platform::HostFile& file) override { sounds_.PlayFrameSound(file); }
  void KeepFramePicture(const std::filesystem::path& picture) override;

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

 private:
  std::array<platform::Label*, 4> AnswerLabels() { return {&Label11, &Label12, &Label13, &Label14}; }
  // An answer a click could choose: shown, with text.
  bool Choosable(int answer);
  void ChooseAnswer(int answer);
  void ClickMessage();
  // The next choosable answer after the highlighted one (before it for a
  // negative `step`), round the four, takes the highlight.
  void MoveHighlight(int step);
  void Highlight(std::optional<int> answer);
  void ShowStory();
  void ShowSaves();
  void CreateImageObject(const engine::SceneObject& object, platform::LoadedPicture& loaded);
  void CreateTextObject(const engine::SceneObject& object);

  platform::Panel& help_;
  StoryPanel story_;
  SavesPanel saves_;
  SettingsPanel settings_;
  WindowLine line_;
  platform::FormCamera camera_{*this};
  Screenshots shots_;
  // The answer the keys or the pointer highlight.
  std::optional<int> highlighted_;
  engine::GameSession& session_;
  sound::SoundBoard& sounds_;
};

}  // namespace ui
