#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayInputs.h"
#include "game/mission/SiteView.h"

namespace hs {
class VehicleController;
}

// The closed-loop player. It works through a level's plan, step by step,
// with the player's inputs only, and watches the world to know when a step
// is done. A step that does not progress is recovered from (backing away
// from what the machine is stuck on) or started again from the step the plan names.
//
// A step: {"name": "...", "op": OP, ...} with OP one of
//   drive  {"path": [WHERE...], "speed": KMH, "radius": M, "stop": true, "reverse": false, "by": PATH,
//           "lookahead": M, "recover": true}
//   face   {"at": WHERE, "tol": DEG}               turn on the spot toward a point (tracked machines)
//   joint  {"slider": PATH, "read": READING, "to": V, "tol": T, "sign": 1, "angle": false}
//   aim    {"slider": PATH, "pivot": WHERE, "tool": WHERE, "at": WHERE, "tol": DEG, "sign": 1}
//          swing a joint (a turntable) until the tool points at the target
//   reach  the same, moving a joint until the tool is as far out as the target
//          joint, aim and reach also take "near": within tol + near of the target the slider
//          is tapped for "pulse" seconds (default 0.05) at a time, for a fast joint and a narrow tol
//   slider {"path": PATH, "value": V}             hold a slider, then let go
//   hold   {"keys": [KEY...]}                     hold keys, then let go
//   key    {"name": KEY}                          tap a key
//   click  {"path": PATH}                         press an on-screen button
//   brake  {}                                     brake to rest
//   wait   {}                                     only watch
// and for every step: "until" (a condition that ends it; slider, hold and wait
// end only by it or by "seconds"), "seconds", "skipIf", "timeout" (s, default
// 150), "retry" (the step to start again from when it times out), "tries" (default 3)
// and "onTimeout": "next" (a step worth a try: on timeout the plan goes on).
class Autopilot {
public:
  using Report = std::function<void(const nlohmann::json&)>;

  Autopilot(nlohmann::json steps, float inputDelay, Report report);

  // One frame, before the game's own: look, decide, act.
  void frame(float dt);

  bool finished() const { return index_ >= steps_.size(); }
  bool gaveUp() const { return gaveUp_; }
  std::string stepName() const;
  // Why it gave up: the step that could not be done.
  const std::string& failure() const { return failure_; }

  AutoplayInputs& inputs() { return inputs_; }

private:
  enum class Outcome { Running, Done, Stuck };

  void enter();
  void leave(Outcome outcome);
  Outcome run(const nlohmann::json& step, float dt);
  Outcome drive(const nlohmann::json& step, float dt);
  void steerTo(hs::VehicleController& v, const glm::vec3& target, float distance, const nlohmann::json& step,
               bool stopping);
  glm::vec3 aimPoint(const glm::vec3& target, const glm::vec3& at, const nlohmann::json& step) const;
  Outcome face(const nlohmann::json& step, float dt);
  Outcome joint(const nlohmann::json& step, float dt);
  Outcome aim(const nlohmann::json& step, float dt);
  Outcome moveJoint(const nlohmann::json& step, float error, float dt);
  Outcome tap(const std::string& slider, float toward, float pulse, float dt);
  std::optional<float> geometryError(const nlohmann::json& step) const;
  Outcome brake();
  bool recovering(float dt);
  size_t indexOf(const std::string& name) const;

  nlohmann::json steps_;
  AutoplayInputs inputs_;
  SiteView world_;
  Report report_;
  size_t index_ = 0;
  bool entered_ = false, gaveUp_ = false, resume_ = false;
  std::string failure_;
  std::map<size_t, int> tries_;

  // The running step's progress.
  float stepTime_ = 0.0f;
  size_t waypoint_ = 0;
  glm::vec3 legFrom_{0.0f};
  float bestDistance_ = 1e9f, sinceProgress_ = 0.0f, recoverFor_ = 0.0f, recoverSteer_ = 0.0f, recoverSpeed_ = -6.0f;
  int recoveries_ = 0;
  float lastReading_ = 0.0f, settled_ = 0.0f;  // a joint's last error
  float tapHeld_ = 0.0f, tapWatch_ = 0.0f;     // how long the current tap has held, and is still watched
  bool haveReading_ = false;
};
