#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

// An emitter of small particles (sand falling, dust, sparks). It runs in
// game time: particles are born at `emissionRate` per second (plus `burst`
// at once when it starts), fly from the object's position along its up axis
// spread over `spreadAngle`, fall with `gravity` and die after
// `startLifetime`. Without `loop` it stops emitting after `duration`. The
// state is kept headless; the renderer draws the live particles later.
// Data keys are the public fields; operations "Play", "Stop", "Clear".
class ParticleSystem : public Component {
public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
  };

  bool playOnAwake = true;
  bool loop = true;
  float duration = 1.0f;       // seconds of emission per cycle
  float emissionRate = 20.0f;  // per second
  int burst = 0;               // born at once on Play
  float startLifetime = 1.0f;
  float startSpeed = 2.0f;
  float startSize = 0.15f;
  float endSize = -1.0f;  // size at the end of a particle's life (smoke swells); below 0: startSize
  glm::vec4 startColor{0.8f, 0.7f, 0.5f, 1.0f};
  float spreadAngle = 25.0f;  // degrees around the up axis
  float gravity = 1.0f;       // share of the world's gravity
  int maxParticles = 200;

  void play();
  // Stops emitting; live particles fade out unless `clear`.
  void stop(bool clear = false);
  void Stop() { stop(false); }
  void Clear() { particles_.clear(); }

  // Until a single run has finished emitting and its particles are gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && (loop || time_ < duration); }
  float time() const { return time_; }  // seconds since Play
  // A particle's width at `age` seconds, from startSize toward endSize.
  float sizeAt(float age) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  void emit(int count);
  float random01();

  bool playing_ = false;
  float time_ = 0.0f;
  float pending_ = 0.0f;  // fractions of a particle owed by the rate
  uint32_t seed_ = 0x2545F491u;
  std::vector<Particle> particles_;
};

}  // namespace hs
