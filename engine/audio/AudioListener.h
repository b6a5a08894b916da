#pragma once
#include "engine/core/Component.h"

namespace hs {

// The ears of the scene. One global volume and pause flag, as the game's
// settings and pause dialog expect; the component itself only marks the
// object (usually the camera) that a scene file puts it on.
class AudioListener : public Component {
public:
  static float volume() { return volume_; }
  // Clamped to 0..1; the mixer hears it at once.
  static void setVolume(float volume);
  // While true no source advances and nothing is heard.
  static inline bool pause = false;

private:
  static inline float volume_ = 1.0f;
  static const bool registered_;
};

}  // namespace hs
