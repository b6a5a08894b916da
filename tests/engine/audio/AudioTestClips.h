#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace hs::test {

// A clip of one constant level: mixing it shows gains exactly.
inline std::shared_ptr<AudioClip> constantClip(float level, float seconds, int rate = 1000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "Constant";
  clip->sampleRate = rate;
  clip->samples.assign(size_t(seconds * float(rate) + 0.5f), level);
  return clip;
}

// 0, 1, 2, ... scaled by `step`: mixing it shows where a voice reads.
inline std::shared_ptr<AudioClip> rampClip(int samples, float step, int rate = 1000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "Ramp";
  clip->sampleRate = rate;
  for (int i = 0; i < samples; ++i) clip->samples.push_back(float(i) * step);
  return clip;
}

}  // namespace hs::test
