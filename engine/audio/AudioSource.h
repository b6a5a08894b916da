#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace hs {

// Plays a clip on its object. Data keys: "clip" (a clip name), "volume"
// (0..1, 1), "loop" (false), "playOnAwake" (false: true plays whenever the
// source is enabled), "mute" (false), "pitch" (playback speed, 1), "bus"
// ("music" or "effects": which of the mixer's volumes it answers to). Operations
// "Play", "Stop", "Pause", "UnPause". Deactivating the object or disabling
// the source stops it, one-shots included.
class AudioSource : public Component {
public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float pitch = 1.0f;
  std::string bus = "effects";

  void play();  // from the start of `clip`, also when already playing
  void stop();  // cuts the clip and every one-shot
  void pause();
  void unPause();
  // True while the clip or any one-shot plays (paused reads as not playing).
  bool isPlaying() const;
  float time() const;  // seconds into the clip
  // Plays `oneShot` over whatever plays already, at volume × volumeScale.
  void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
