#include "game/autoplay/AutoplayNoise.h"

#include <random>

namespace {

// std's distributions differ between libraries; this one is the same everywhere.
float uniform(std::mt19937& rng, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(rng() % 1000001u) / 1000000.0f;
}

}  // namespace

AutoplayNoise AutoplayNoise::fromSeed(std::uint32_t seed) {
  std::mt19937 rng(seed);
  AutoplayNoise n;
  n.offsetX = uniform(rng, -0.5f, 0.5f);
  n.offsetZ = uniform(rng, -0.5f, 0.5f);
  n.yaw = uniform(rng, -5.0f, 5.0f);
  n.inputDelay = uniform(rng, 0.0f, 0.1f);
  const int rates[] = {30, 60, 144};
  n.frameRate = rates[rng() % 3];
  return n;
}
