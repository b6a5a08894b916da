#include "game/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autoplay/AutoplayDriving.h"

using nlohmann::json;

namespace {

constexpr float kDefaultTimeout = 90.0f;
constexpr float kStuckAfter = 4.0f;     // seconds without getting closer
constexpr float kBackAwayFor = 1.6f;    // seconds of reversing out of it
constexpr int kMostRecoveries = 8;
constexpr float kReactionLead = 0.1f;   // a joint is let go this early, as the hand is slow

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
  if (o == Outcome::Running && stepTime_ > step.value("timeout", kDefaultTimeout)) o = Outcome::Stuck;
  if (o != Outcome::Running) leave(o);
}

void Autopilot::enter() {
  while (!finished() && steps_[index_].contains("skipIf") && world_.holds(steps_[index_]["skipIf"])) ++index_;
  if (finished()) return;
  entered_ = true;
  const json& step = steps_[index_];
  if (step.contains("until")) world_.remember(step["until"]);
  stepTime_ = 0.0f;
  waypoint_ = 0;
  bestDistance_ = 1e9f;
  sinceProgress_ = recoverFor_ = 0.0f;
  recoveries_ = 0;
  haveReading_ = false;
  settled_ = 0.0f;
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
  index_ = step.contains("retry") ? indexOf(step["retry"].get<std::string>()) : index_;
}

Autopilot::Outcome Autopilot::run(const json& step, float dt) {
  std::string op = step.value("op", "wait");
  if (step.contains("until") && op != "drive" && world_.holds(step["until"])) return Outcome::Done;
  bool timed = step.contains("seconds");
  bool timeUp = timed && stepTime_ >= step["seconds"].get<float>();
  if (op == "drive") return drive(step, dt);
  if (op == "face") return face(step);
  if (op == "joint") return joint(step, dt);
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

// Backs away from whatever stopped the machine, turning the other way.
bool Autopilot::recovering(float dt) {
  if (recoverFor_ <= 0.0f) return false;
  recoverFor_ -= dt;
  if (hs::VehicleController* v = hs::VehicleController::active())
    AutoplayDriving::drive(inputs_, *v, recoverSteer_, -6.0f);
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
  // A waypoint on the way is passed once the machine is level with it.
  glm::vec3 leg = *target - legFrom_;
  bool passed = !last && glm::dot(glm::vec2(at.x - target->x, at.z - target->z), glm::vec2(leg.x, leg.z)) > 0.0f;
  if (distance <= (last ? radius : radius * 1.5f) || passed) {
    legFrom_ = *target;
    ++waypoint_;
    bestDistance_ = 1e9f;
    return Outcome::Running;
  }
  if (distance < bestDistance_ - 0.3f) {
    bestDistance_ = distance;
    sinceProgress_ = 0.0f;
  } else if ((sinceProgress_ += dt) > kStuckAfter) {
    if (++recoveries_ > kMostRecoveries) return Outcome::Stuck;
    bool reverse = step.value("reverse", false);
    recoverSteer_ = -AutoplayDriving::steerFor(AutoplayDriving::headingError(v->transform(), *target, reverse), reverse);
    recoverFor_ = kBackAwayFor;
    return Outcome::Running;
  }
  steerTo(*v, *target, distance, step, last && stop);
  return Outcome::Running;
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
  speed *= std::max(v.tracked ? 0.0f : 0.3f, turnFactor);
  if (v.tracked && std::abs(error) > 0.5f) speed = 0.0f;
  if (stopping) speed = std::min(speed, 2.5f + 1.5f * distance);
  AutoplayDriving::drive(inputs_, v, AutoplayDriving::steerFor(error, reverse), reverse ? -speed : speed);
}

Autopilot::Outcome Autopilot::face(const json& step) {
  hs::VehicleController* v = hs::VehicleController::active();
  std::optional<glm::vec3> target = SiteView::point(step["at"]);
  if (!v || !target) return Outcome::Running;
  float error = AutoplayDriving::headingError(v->transform(), *target, step.value("reverse", false));
  float tol = glm::radians(step.value("tol", 4.0f));
  float turning = 0.0f;
  if (hs::Rigidbody* rb = v->rigidbody()) turning = std::abs(rb->angularVelocity().y);
  if (std::abs(error) < tol && turning < 0.05f) return Outcome::Done;
  float steer = std::abs(error) < tol ? 0.0f : std::clamp(error / 0.5f, -1.0f, 1.0f);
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
  std::string slider = step["slider"].get<std::string>();
  if (!reading) return Outcome::Running;
  float error = step["to"].get<float>() - *reading;
  if (step.value("angle", false)) error = std::remainder(error, 360.0f);
  float rate = haveReading_ && dt > 0.0f ? std::abs(*reading - lastReading_) / dt : 0.0f;
  if (haveReading_ && step.value("angle", false)) rate = std::abs(std::remainder(*reading - lastReading_, 360.0f)) / dt;
  lastReading_ = *reading;
  haveReading_ = true;
  float tol = step.value("tol", 1.0f);
  if (std::abs(error) <= tol) {
    inputs_.slider(slider, 0.0f);
    settled_ += dt;
    return settled_ > 0.25f ? Outcome::Done : Outcome::Running;
  }
  settled_ = 0.0f;
  if (std::abs(error) <= tol + rate * kReactionLead) {
    inputs_.slider(slider, 0.0f);
    return Outcome::Running;
  }
  float sign = step.value("sign", 1.0f);
  inputs_.slider(slider, error > 0.0f ? sign : -sign);
  return Outcome::Running;
}
