/*
 * Advances both clocks once per frame; the delta is scaled through timeScale(), so a hold stops
 * game time but not real time.
 */
#include "engine/core/Time.h"

namespace hs {

void Time::beginFrame(float realSeconds) {
  unscaledDeltaTime_ = realSeconds;
  deltaTime_ = realSeconds * timeScale();
  time_ += deltaTime_;
  realTime_ += realSeconds;
  ++frameCount_;
}

void Time::reset() {
  deltaTime_ = unscaledDeltaTime_ = 0.0f;
  time_ = realTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
  held_ = 0;
}

}  // namespace hs
