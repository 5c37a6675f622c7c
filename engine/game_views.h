#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene_objects.h"
#include "engine/settings.h"
#include "engine/text_layout.h"
#include "platform/files/host_file.h"

namespace engine {

// The menu's sound slots as the windows name them when they stop one.
enum class MenuSound { Hover = 1, Music = 2, Click = 3 };
// The dialogue's sound slots, likewise.
enum class DialogSound { Hover = 1, Click = 2 };

// A scene object to create, with what its section says.
struct SceneObject {
  PlannedObject planned;
  ObjectRect rect;
  TextObjectLook look;  // a text object's; empty for a picture
};

// What the game does to the player window: the engine decides, the window
// shows. The windows implement it; a headless session records it.
class PlayerView {
 public:
  virtual void OpenAudioDevice() = 0;
  virtual void ApplySettings(const Settings& settings) = 0;
  // The frame list `ep` and the working list `r`, which debug mode shows.
  virtual void ShowFrameList(const std::vector<std::string>& names) = 0;
  virtual void SelectFrameLine(int index) = 0;
  virtual void ShowWorkingList(const std::vector<std::string>& lines) = 0;

  virtual void SetDialogueColours(int32_t text, int32_t highlight) = 0;
  // The image view operations: load a picture file (throws Error when it
  // cannot be read, the view keeping its picture), blank, repaint at once.
  virtual void LoadBackground(const platform::HostFile& file) = 0;
  virtual void BlankBackground() = 0;
  virtual void LoadDialoguePanel(const platform::HostFile& file) = 0;
  virtual void SetDialoguePanelVisible(bool visible) = 0;
  virtual void RepaintPictures() = 0;
  virtual void SetText(FrameText text, const TextLayout& layout) = 0;
  virtual void SetBackgroundTextColour(int32_t colour) = 0;
  virtual void SetWindowColour(int32_t colour) = 0;
  virtual void ShowScore(const std::string& text) = 0;
  // The scene objects: the previous frame's released, the current frame's
  // created in stacking order; the first picture that cannot be read ends
  // the creation with its Error.
  virtual void ReleaseObjects() = 0;
  virtual void CreateObjects(const std::vector<SceneObject>& objects) = 0;

  virtual bool PlayerShown() const = 0;
  virtual void ShowPlayer() = 0;
  virtual void HidePlayer() = 0;
  // The player window's close: it runs its close action and hides.
  virtual void ClosePlayer() = 0;

  virtual void StopFrameMusic() = 0;
  virtual void StopFrameSound() = 0;
  virtual void PlayFrameMusic(const platform::HostFile& file) = 0;
  virtual void PlayFrameSound(const platform::HostFile& file) = 0;
  // Keeps a small picture of the frame as it shows (or showed last) in
  // `jpeg`, for a save made of it; nothing when it cannot.
  virtual void KeepFramePicture(const std::filesystem::path& jpeg) = 0;

 protected:
  ~PlayerView() = default;
};

// What the game does to the menu window and the sounds it owns.
class MenuView {
 public:
  virtual void ApplySettings(const Settings& settings) = 0;
  virtual void ShowScore(const std::string& text) = 0;
  virtual bool MenuShown() const = 0;
  virtual void ShowMenu() = 0;
  virtual void HideMenu() = 0;
  virtual void ShowContinue(bool shown) = 0;
  // Closing the menu window ends the program.
  virtual void CloseMenu() = 0;

  virtual void StopMenuSound(MenuSound kind) = 0;
  virtual void StopDialogSound(DialogSound kind) = 0;
  virtual void PlayMenuMusic(const platform::HostFile& file) = 0;
  virtual void PlayMenuHover(const platform::HostFile& file) = 0;
  virtual void PlayMenuClick(const platform::HostFile& file) = 0;
  virtual void PlayDialogHover(const platform::HostFile& file) = 0;
  virtual void PlayDialogClick(const platform::HostFile& file) = 0;

 protected:
  ~MenuView() = default;
};

}  // namespace engine
