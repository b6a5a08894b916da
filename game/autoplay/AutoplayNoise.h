#pragma once
#include <cstdint>

// What a seed changes about a run, so that a plan proves itself under the
// conditions players bring: where the machine stands at the start, how late
// the hands follow the eyes, and how often the screen updates.
struct AutoplayNoise {
  float offsetX = 0.0f, offsetZ = 0.0f;  // metres, within ±0.5
  float yaw = 0.0f;                      // degrees, within ±5
  float inputDelay = 0.0f;               // seconds, up to 0.1
  int frameRate = 60;                    // 30, 60 or 144

  static AutoplayNoise fromSeed(std::uint32_t seed);
};
