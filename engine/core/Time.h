#pragma once

namespace hs {

// Frame and game time. Game time advances by the real frame time multiplied
// by the time scale; at scale 0 it stands still, and so do physics steps and
// routines waiting for game seconds.
class Time {
public:
  static constexpr float fixedDeltaTime = 0.02f;

  // Inside a physics step this is the fixed step, as machines expect.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double time() { return time_; }
  static double realtimeSinceStartup() { return realTime_; }
  // 0 while time is held; otherwise the scale the game set last.
  static float timeScale() { return held_ > 0 ? 0.0f : timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // Something covers the game (a full-screen ad): game time stands still
  // whatever scale the game sets meanwhile, and the scale it set last comes
  // back when the last hold is released.
  static void hold() { ++held_; }
  static void release() {
    if (held_ > 0) --held_;
  }
  static bool held() { return held_ > 0; }
  static long frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // Driven by the engine loop.
  static void beginFrame(float realSeconds);
  static void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }
  static void reset();

private:
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double realTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline long frameCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline int held_ = 0;
};

}  // namespace hs
