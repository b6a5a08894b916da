#include "engine/device/AudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

void SDLCALL pull(void* userdata, Uint8* stream, int bytes) {
  int rate = *static_cast<int*>(userdata);
  AudioMixer::mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), rate);
}

// Without a sound card or a sound server the real drivers can only fail,
// and ALSA says so at length on stderr; go straight to the dummy driver.
bool soundOutputLikely() {
  if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) return true;
#ifdef __linux__
  if (std::filesystem::exists("/dev/snd") || std::getenv("PULSE_SERVER")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime ? runtime : "";
  return !dir.empty() &&
         (std::filesystem::exists(dir + "/pulse/native") || std::filesystem::exists(dir + "/pipewire-0"));
#else
  return true;
#endif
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
  rate_ = have.freq;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

AudioDevice::AudioDevice() {
  bool up = false;
  if (!soundOutputLikely()) {
    Log::info("No sound card or sound server; using the dummy audio driver");
  } else if (!(up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && tryOpen())) {
    Log::info(std::string("No sound device (") + SDL_GetError() + "); using the dummy audio driver");
  }
  if (!up) {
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
