/*
 * Opens a sound device whose callback asks the mixer for samples, and falls back to SDL's dummy
 * driver when no real one opens. If that fails too, the mixer is told to be silent.
 */
#include "engine/render/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

// Runs on SDL's audio thread. A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
void SDLCALL pull(void* userdata, Uint8* stream, int bytes) {
  int rate = *static_cast<int*>(userdata);
  AudioMixer::mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), rate);
}

}  // namespace

bool AudioDevice::tryOpen() {
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = pull;
  want.userdata = &rate_;
  rate_ = want.freq;
  // SDL converts whatever the card wants; the mixer always writes float stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  // The device opens paused, so the granted rate is in place before the first callback reads it
  // through userdata.
  rate_ = have.freq;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

AudioDevice::AudioDevice() {
  bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && tryOpen();
  if (!up) {
    Log::info(std::string("No sound device (") + SDL_GetError() + "); using the dummy audio driver");
    // Audio may have started without a device opening; it is shut down before the dummy driver
    // starts.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    up = SDL_AudioInit("dummy") == 0 && tryOpen();
  }
  AudioMixer::setSilent(!up);
  if (!up) Log::info("Sound is off: no audio driver could be opened");
  else Log::info("Sound through the " + driver_ + " audio driver at " + std::to_string(rate_) + " Hz");
}

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  // Whichever way audio was started, this ends it.
  SDL_AudioQuit();
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace hs
