#pragma once

#include "platform/files/host_file.h"
#include "sound/sound_slots.h"

namespace sound {

// The menu's sound slots as the windows name them when they stop one.
enum class MenuSound { Hover = 1, Music = 2, Click = 3 };
// The dialogue's sound slots, likewise.
enum class DialogSound { Hover = 1, Click = 2 };

// Which sound goes into which slot. The windows' sound operations are doors
// into it; the files come resolved.
class SoundBoard {
 public:
  explicit SoundBoard(AudioOutput& output) : output_(output), slots_(output) {}

  void OpenDevice() { output_.OpenDevice(); }

  void PlayMenuMusic(const platform::HostFile& file) { slots_.Play(Slot::MenuMusic, file); }
  void PlayMenuHover(const platform::HostFile& file) { slots_.Play(Slot::MenuHover, file); }
  void PlayMenuClick(const platform::HostFile& file) { slots_.Play(Slot::MenuClick, file); }
  void PlayDialogHover(const platform::HostFile& file) { slots_.Play(Slot::DialogHover, file); }
  void PlayDialogClick(const platform::HostFile& file) { slots_.Play(Slot::DialogClick, file); }
  void PlayFrameMusic(const platform::HostFile& file) { slots_.Play(Slot::FrameMusic, file); }
  void PlayFrameSound(const platform::HostFile& file) { slots_.Play(Slot::FrameSound, file); }

  void StopMenuSound(MenuSound kind);
  void StopDialogSound(DialogSound kind);
  void StopFrameMusic() { slots_.Stop(Slot::FrameMusic); }
  void StopFrameSound() { slots_.Stop(Slot::FrameSound); }

 private:
  AudioOutput& output_;
  SoundSlots slots_;
};

}  // namespace sound
