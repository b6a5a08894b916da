#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace hs {

// A knock when the body this sits on hits something: played once on
// `source`, louder the harder the hit (the closing speed along the contact
// normal), from `minSpeed` (silent) up to `fullSpeed` (full volume). A
// short rest between knocks keeps a scrape from rattling.
class ImpactSound : public Component {
public:
  Ref<AudioSource> source;  // this object's source when unset
  std::shared_ptr<AudioClip> clip;
  float minSpeed = 1.0f;   // m/s
  float fullSpeed = 8.0f;  // m/s
  float rest = 0.15f;      // seconds between knocks

  // The volume of the last knock (0 when none yet).
  float lastVolume() const { return lastVolume_; }
  static float volumeFor(float closingSpeed, float minSpeed, float fullSpeed);

  void start() override;
  void onCollisionEnter(const Collision& c) override;

private:
  float lastVolume_ = 0.0f;
  double lastTime_ = -1e9;
};

}  // namespace hs
