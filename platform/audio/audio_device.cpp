/*
 * Opens SDL's default output once and lets SDL's audio thread pull sound from the mixer through a
 * callback. The mixer must outlive the device, as the callback holds its address until the
 * destructor closes the output.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

namespace platform {
namespace {

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
  // A stereo frame of floats takes 8 bytes: 8192 bytes ask for 1024 frames.
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                  bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

}  // namespace

AudioDevice::~AudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool AudioDevice::Open() {
  if (device_ != 0) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = Mixer::kRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = Mixer::kChannels;
  wanted.samples = 1024;
  wanted.callback = FillFromMixer;
  wanted.userdata = &mixer_;
  // SDL converts to whatever the hardware wants; the mixer always sees this.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return false;
  // SDL opens a device paused; the callback runs from here on.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

}  // namespace platform
