#pragma once
#include <string>

namespace hs {

// The sound card, fed by AudioMixer::mix from SDL's audio thread. Without a
// usable device it falls back to SDL's dummy driver, and without that the
// mixer is set silent: sound never stops the game.
class AudioDevice {
public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool open() const { return device_ != 0; }
  const std::string& driver() const { return driver_; }
  int sampleRate() const { return rate_; }

private:
  bool tryOpen();
  unsigned int device_ = 0;
  int rate_ = 0;
  std::string driver_;
};

}  // namespace hs
