#include "game/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autoplay/AutoplayDriving.h"

using nlohmann::json;

namespace {

constexpr float kDefaultTimeout = 150.0f;
constexpr float kStuckAfter = 4.0f;   // seconds without getting closer
constexpr float kBackAwayFor = 1.6f;  // seconds of reversing out of it
constexpr int kMostRecoveries = 8;
constexpr float kReactionLead = 0.1f;  // a joint is let go this early, as the hand is slow
constexpr float kTapRest = 0.1f;       // after a tap, how long a joint is watched beyond the hand's delay

}  // namespace

Autopilot::Autopilot(json steps, float inputDelay, Report report)
    : steps_(std::move(steps)), inputs_(inputDelay), report_(std::move(report)) {}

std::string Autopilot::stepName() const { return finished() ? "" : steps_[index_].value("name", "step"); }

size_t Autopilot::indexOf(const std::string& name) const {
  for (size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i].value("name", "") == name) return i;
  return index_;
}

void Autopilot::frame(float dt) {
  if (finished() || gaveUp_) return;
  if (!entered_) enter();
  if (finished()) return;
  const json& step = steps_[index_];
  stepTime_ += dt;
  Outcome o = run(step, dt);
  if (o == Outcome::Running && stepTime_ > step.value("timeout", kDefaultTimeout))
    o = step.value("onTimeout", "") == "next" ? Outcome::Done : Outcome::Stuck;
  if (o != Outcome::Running) leave(o);
}

void Autopilot::enter() {
  while (!finished() && steps_[index_].contains("skipIf") && world_.holds(steps_[index_]["skipIf"])) ++index_;
  if (finished()) return;
  entered_ = true;
  const json& step = steps_[index_];
  if (step.contains("until")) world_.remember(step["until"]);
  stepTime_ = 0.0f;
  // A drive started again goes on from where it got to.
  if (!resume_) waypoint_ = 0;
  resume_ = false;
  bestDistance_ = 1e9f;
  sinceProgress_ = recoverFor_ = 0.0f;
  recoveries_ = 0;
  haveReading_ = false;
  settled_ = 0.0f;
  tapHeld_ = 0.0f;
  tapWatch_ = inputs_.delay() + kTapRest;
}

void Autopilot::leave(Outcome outcome) {
  inputs_.releaseAll();
  entered_ = false;
  if (outcome == Outcome::Done) {
    if (report_) report_({{"autoplay", "step"}, {"name", stepName()}});
    ++index_;
    return;
  }
  const json& step = steps_[index_];
  if (++tries_[index_] >= step.value("tries", 3)) {
    gaveUp_ = true;
    failure_ = stepName();
    return;
  }
  size_t again = step.contains("retry") ? indexOf(step["retry"].get<std::string>()) : index_;
  resume_ = again == index_;
  index_ = again;
}

Autopilot::Outcome Autopilot::run(const json& step, float dt) {
  std::string op = step.value("op", "wait");
  if (step.contains("until") && op != "drive" && world_.holds(step["until"])) return Outcome::Done;
  bool timed = step.contains("seconds");
  bool timeUp = timed && stepTime_ >= step["seconds"].get<float>();
  if (op == "drive") return drive(step, dt);
  if (op == "face") return face(step, dt);
  if (op == "joint") return joint(step, dt);
  if (op == "aim" || op == "reach") return aim(step, dt);
  if (op == "brake") return brake();
  if (op == "slider") {
    inputs_.slider(step["path"].get<std::string>(), step.value("value", 1.0f));
  } else if (op == "hold") {
    for (const json& k : step["keys"]) inputs_.key(k.get<std::string>(), true);
  } else if (op == "key" || op == "click") {
    if (stepTime_ <= dt + 1e-6f) {
      if (op == "key") inputs_.tap(step["name"].get<std::string>());
      else inputs_.click(step["path"].get<std::string>());
    }
    if (!step.contains("until")) return stepTime_ > inputs_.delay() + 0.05f ? Outcome::Done : Outcome::Running;
  }
  if (timeUp) return step.contains("until") ? Outcome::Stuck : Outcome::Done;
  return Outcome::Running;
}

// Backs away from whatever stopped the machine (drives away, when it was backing).
bool Autopilot::recovering(float dt) {
  if (recoverFor_ <= 0.0f) return false;
  recoverFor_ -= dt;
  if (hs::VehicleController* v = hs::VehicleController::active())
    AutoplayDriving::drive(inputs_, *v, recoverSteer_, recoverSpeed_);
  if (recoverFor_ <= 0.0f) {
    bestDistance_ = 1e9f;
    sinceProgress_ = 0.0f;
  }
  return true;
}

Autopilot::Outcome Autopilot::drive(const json& step, float dt) {
  hs::VehicleController* v = hs::VehicleController::active();
  if (!v) return Outcome::Running;
  bool stop = step.value("stop", true);
  if (step.contains("until") && world_.holds(step["until"])) return stop ? brake() : Outcome::Done;
  const json& path = step["path"];
  if (waypoint_ >= path.size()) return stop ? brake() : Outcome::Done;
  if (recovering(dt)) return Outcome::Running;
  std::optional<glm::vec3> target = SiteView::point(path[waypoint_]);
  hs::GameObject* by = SiteView::object(step.value("by", "~"));
  if (!target || !by) return Outcome::Running;
  if (waypoint_ == 0 && stepTime_ <= dt + 1e-6f) legFrom_ = v->transform().position();
  glm::vec3 at = by->transform().position();
  float distance = std::hypot(target->x - at.x, target->z - at.z);
  bool last = waypoint_ + 1 >= path.size();
  float radius = step.value("radius", 2.0f);
  // A waypoint on the way is passed once the machine is level with it, or
  // when it lies inside the machine's turning circle.
  glm::vec3 leg = *target - legFrom_;
  float off = std::abs(AutoplayDriving::headingError(v->transform(), *target, step.value("reverse", false)));
  bool through = !last || !stop;
  bool passed = through && (glm::dot(glm::vec2(at.x - target->x, at.z - target->z), glm::vec2(leg.x, leg.z)) > 0.0f ||
                            (!v->tracked && off > 1.0f && distance < 8.0f));
  if (distance <= (last ? radius : radius * 1.5f) || passed) {
    legFrom_ = *target;
    ++waypoint_;
    bestDistance_ = 1e9f;
    return Outcome::Running;
  }
  // Pushing a load ahead never gets closer to it: such a drive asks for no recovery.
  if (distance < bestDistance_ - 0.3f || !step.value("recover", true)) {
    bestDistance_ = std::min(bestDistance_, distance);
    sinceProgress_ = 0.0f;
  } else if ((sinceProgress_ += dt) > kStuckAfter) {
    if (++recoveries_ > kMostRecoveries) return Outcome::Stuck;
    // Back away turning from the target first, then the other way: one of
    // them takes the machine round what it ran into.
    bool reverse = step.value("reverse", false);
    float away =
        AutoplayDriving::steerFor(AutoplayDriving::headingError(v->transform(), *target, reverse), reverse, v->tracked);
    float side = away >= 0.0f ? 1.0f : -1.0f;
    recoverSteer_ = (recoveries_ % 2 == 1 ? -side : side);
    recoverSpeed_ = reverse ? 6.0f : -6.0f;
    recoverFor_ = kBackAwayFor * (1.0f + 0.25f * static_cast<float>((recoveries_ - 1) / 2));
    return Outcome::Running;
  }
  steerTo(*v, aimPoint(*target, v->transform().position(), step), distance, step, last && stop);
  return Outcome::Running;
}

// Where to steer: a point a little ahead on the line from the last waypoint
// to this one, so the machine keeps to its lane instead of cutting corners.
glm::vec3 Autopilot::aimPoint(const glm::vec3& target, const glm::vec3& at, const json& step) const {
  glm::vec2 a(legFrom_.x, legFrom_.z), b(target.x, target.z), p(at.x, at.z);
  glm::vec2 seg = b - a;
  float length = glm::length(seg);
  if (length < 0.5f) return target;
  glm::vec2 along = seg / length;
  float ahead = std::clamp(glm::dot(p - a, along), 0.0f, length) + step.value("lookahead", 6.0f);
  if (ahead >= length) return target;
  glm::vec2 aim = a + along * ahead;
  return {aim.x, target.y, aim.y};
}

// Steers from the machine's own position (a tool point given by "by" only
// says when it is there), slower in turns and toward a stop. A wheeled
// machine that has rolled past a close target backs onto it.
void Autopilot::steerTo(hs::VehicleController& v, const glm::vec3& target, float distance, const json& step,
                        bool stopping) {
  bool reverse = step.value("reverse", false);
  float error = AutoplayDriving::headingError(v.transform(), target, reverse);
  if (stopping && !v.tracked && std::abs(error) > 1.9f && distance < 8.0f) {
    reverse = !reverse;
    error = AutoplayDriving::headingError(v.transform(), target, reverse);
  }
  float speed = step.value("speed", 15.0f);
  float turnFactor = std::cos(std::min(std::abs(error), 1.5f));
  speed *= std::max(v.tracked ? 0.0f : 0.5f, turnFactor);
  if (v.tracked && std::abs(error) > 0.5f) speed = 0.0f;
  if (stopping) speed = std::min(speed, 2.5f + 1.5f * distance);
  AutoplayDriving::drive(inputs_, v, AutoplayDriving::steerFor(error, reverse, v.tracked), reverse ? -speed : speed);
}

Autopilot::Outcome Autopilot::face(const json& step, float dt) {
  hs::VehicleController* v = hs::VehicleController::active();
  std::optional<glm::vec3> target = SiteView::point(step["at"]);
  if (!v || !target) return Outcome::Running;
  // Come to rest first: a machine still rolling turns off its spot.
  if (v->speed() > 1.5f) {
    AutoplayDriving::drive(inputs_, *v, 0.0f, 0.0f);
    return Outcome::Running;
  }
  float error = AutoplayDriving::headingError(v->transform(), *target, step.value("reverse", false));
  float tol = glm::radians(step.value("tol", 4.0f));
  if (std::abs(error) < tol) {
    AutoplayDriving::drive(inputs_, *v, 0.0f, 0.0f);
    settled_ += dt;
    return settled_ > 0.3f ? Outcome::Done : Outcome::Running;
  }
  settled_ = 0.0f;
  // Tracks grip sideways: a light touch of the keys does not turn the machine at all.
  float steer = std::clamp(error / 0.5f, -1.0f, 1.0f);
  if (std::abs(steer) < 0.5f) steer = steer < 0.0f ? -0.5f : 0.5f;
  AutoplayDriving::drive(inputs_, *v, steer, 0.0f);
  inputs_.key("Space", false);
  return Outcome::Running;
}

Autopilot::Outcome Autopilot::brake() {
  hs::VehicleController* v = hs::VehicleController::active();
  if (!v) return Outcome::Done;
  AutoplayDriving::drive(inputs_, *v, 0.0f, 0.0f);
  return v->speed() < 0.5f ? Outcome::Done : Outcome::Running;
}

Autopilot::Outcome Autopilot::joint(const json& step, float dt) {
  std::optional<float> reading = SiteView::number(step["read"]);
  if (!reading) return Outcome::Running;
  float error = step["to"].get<float>() - *reading;
  if (step.value("angle", false)) error = std::remainder(error, 360.0f);
  return moveJoint(step, error, dt);
}

// The angle about the vertical from where the tool is to where the target is,
// seen from the pivot (a crane's turntable), in degrees; or, for "reach", how
// much further out the target is than the tool, in metres.
std::optional<float> Autopilot::geometryError(const json& step) const {
  std::optional<glm::vec3> pivot = SiteView::point(step["pivot"]), tool = SiteView::point(step["tool"]),
                           target = SiteView::point(step["at"]);
  if (!pivot || !tool || !target) return std::nullopt;
  glm::vec2 a(tool->x - pivot->x, tool->z - pivot->z), b(target->x - pivot->x, target->z - pivot->z);
  if (step.value("op", "") == "reach") return glm::length(b) - glm::length(a);
  return glm::degrees(std::atan2(a.y * b.x - a.x * b.y, a.x * b.x + a.y * b.y));
}

Autopilot::Outcome Autopilot::aim(const json& step, float dt) {
  std::optional<float> error = geometryError(step);
  if (!error) {
    // Out of sight (a load taken onto the tool): the hand stops.
    inputs_.slider(step["slider"].get<std::string>(), 0.0f);
    return Outcome::Running;
  }
  return moveJoint(step, *error, dt);
}

// Holds the joint's slider toward the target and lets go in time: the joint
// moves at a fixed rate, and the hand reacts late, so it is let go early by
// what the joint covers in that time.
Autopilot::Outcome Autopilot::moveJoint(const json& step, float error, float dt) {
  std::string slider = step["slider"].get<std::string>();
  float rate = haveReading_ && dt > 0.0f ? std::abs(error - lastReading_) / dt : 0.0f;
  lastReading_ = error;
  haveReading_ = true;
  float tol = step.value("tol", 1.0f);
  float sign = step.value("sign", 1.0f);
  float toward = error > 0.0f ? sign : -sign;
  if (std::abs(error) > tol && std::abs(error) <= tol + step.value("near", 0.0f)) {
    settled_ = 0.0f;
    return tap(slider, toward, step.value("pulse", 0.05f), dt);
  }
  // Whatever the joint does now, it is watched again before a tap.
  tapHeld_ = 0.0f;
  tapWatch_ = inputs_.delay() + kTapRest;
  if (std::abs(error) <= tol) {
    inputs_.slider(slider, 0.0f);
    settled_ += dt;
    return settled_ > step.value("settle", 0.25f) ? Outcome::Done : Outcome::Running;
  }
  settled_ = 0.0f;
  if (std::abs(error) <= tol + rate * kReactionLead) {
    inputs_.slider(slider, 0.0f);
    return Outcome::Running;
  }
  inputs_.slider(slider, toward);
  return Outcome::Running;
}

// Near the target a fast joint is moved in short taps, each watched until the
// hand's delay has passed and the joint has come to rest: held, it would run
// past a tolerance narrower than what it covers while the hand reacts.
Autopilot::Outcome Autopilot::tap(const std::string& slider, float toward, float pulse, float dt) {
  if (tapWatch_ > 0.0f) {
    tapWatch_ -= dt;
    inputs_.slider(slider, 0.0f);
  } else if (tapHeld_ == 0.0f || tapHeld_ + dt <= pulse) {  // at least one frame
    tapHeld_ += dt;
    inputs_.slider(slider, toward);
  } else {
    tapHeld_ = 0.0f;
    tapWatch_ = inputs_.delay() + kTapRest;
    inputs_.slider(slider, 0.0f);
  }
  return Outcome::Running;
}
