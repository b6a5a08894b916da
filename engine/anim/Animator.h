#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

// One pose of a part at a time of a clip (seconds).
struct PoseKey {
  float time = 0.0f;
  bool hasPosition = false, hasRotation = false;
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};  // local Euler angles, degrees
};

// The poses of one part, found by its path below the animator's object ("." is the object itself).
struct PoseTrack {
  std::string path;
  std::vector<PoseKey> keys;  // sorted by time
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  std::vector<PoseTrack> tracks;
};

// Pose tables: a clip is posed at a normalized time (0 = first frame, 1 =
// last) when asked; clips never run by themselves. Layer 0 is the only layer.
class Animator : public Component {
public:
  std::vector<AnimationClip> clips;
  std::string state;  // the current state (a clip name); the first clip when empty

  // Poses the current state at `normalizedTime` (clamped to [0, 1]).
  void play(int layer, float normalizedTime);
  void play(const std::string& stateName, int layer, float normalizedTime);
  float normalizedTime() const { return normalizedTime_; }
  const AnimationClip* currentClip() const;

private:
  void pose(const AnimationClip& clip, float seconds);
  float normalizedTime_ = 0.0f;
};

}  // namespace hs
