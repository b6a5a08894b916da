/*
 * Merges keyboard, buttons and setter values into one throttle, steer and brake per physics step,
 * feeds them to a RaycastWheels model and poses the wheel objects from what the model reports
 * back. The model is created in awake, which has to run before the wheel layout and both update
 * methods, since they use it unchecked. Control flows through fixedUpdate into the model's
 * settings and input; update reads each wheel's compression, angle and speed. Wheel objects and
 * model wheels are paired by index, so their order must stay the same.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/vehicle/RaycastWheels.h"

namespace hs {
namespace {

constexpr float kSteerRate = 4.0f;        // full lock to full lock in half a second
constexpr float kBrakeFirstSpeed = 0.5f;  // m/s: below it, driving backwards reverses
constexpr float kHighSpeedSteer = 0.35f;  // of the steer angle at top speed
constexpr float kDefaultMass = 1500.0f;

// Never destroyed: vehicles of scenes torn down at exit still leave it.
std::vector<VehicleController*>& enabledVehicles() {
  static auto* list = new std::vector<VehicleController*>();
  return *list;
}

const bool registered = describe<VehicleController>("VehicleController")
                            .field("maxSpeed", &VehicleController::maxSpeed)
                            .field("motorForce", &VehicleController::motorForce)
                            .field("brakeForce", &VehicleController::brakeForce)
                            .field("steerAngle", &VehicleController::steerAngle)
                            .field("tracked", &VehicleController::tracked)
                            .field("turnSpeed", &VehicleController::turnSpeed)
                            .field("wheelRadius", &VehicleController::wheelRadius)
                            .field("suspensionDistance", &VehicleController::suspensionDistance)
                            .field("wheelFriction", &VehicleController::wheelFriction)
                            .field("wheels", &VehicleController::wheels)
                            .field("wheelPositions", &VehicleController::wheelPositions)
                            .field("centerOfMassOffset", &VehicleController::centerOfMassOffset)
                            .field("groundLayers", &VehicleController::groundLayers)
                            .field("readKeyboard", &VehicleController::readKeyboard)
                            .op("GasDown", &VehicleController::GasDown)
                            .op("GasUp", &VehicleController::GasUp)
                            .op("BrakeDown", &VehicleController::BrakeDown)
                            .op("BrakeUp", &VehicleController::BrakeUp)
                            .op("LeftDown", &VehicleController::LeftDown)
                            .op("LeftUp", &VehicleController::LeftUp)
                            .op("RightDown", &VehicleController::RightDown)
                            .op("RightUp", &VehicleController::RightUp)
                            .op("SetSteer", &VehicleController::setSteer)
                            .staticValue("steeringMode", &VehicleController::steeringMode)
                            .staticValue("pressureBrake", &VehicleController::pressureBrake)
                            .done();

// Lands exactly on the target without overshooting; maxStep must not be negative, as clamp needs
// its lower bound first.
float moveTowards(float from, float to, float maxStep) { return from + std::clamp(to - from, -maxStep, maxStep); }

void findWheels(GameObject& o, std::vector<Ref<GameObject>>& out) {
  for (const auto& child : o.children()) {
    if (child->isDestroyed()) continue;
    // rfind from position 0 tests the prefix only. A match is not searched further, so parts below
    // a wheel that share the prefix don't become wheels themselves.
    if (child->name.rfind("Wheel", 0) == 0) out.push_back(child.get());
    else findWheels(*child, out);
  }
}

}  // namespace

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
  // The physics world was given a raw pointer to the model, so it must let go before model_ is
  // freed. onDestroy clears the flag, which prevents a second removal.
  if (actionAdded_) PhysicsWorld::get().removeAction(model_.get());
  std::erase(enabledVehicles(), this);
}

VehicleController* VehicleController::active() {
  auto& list = enabledVehicles();
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list.front();
  // The list is in order of enabling, so with several vehicles the scene search decides instead.
  return SceneManager::findObjectOfType<VehicleController>();  // the first in scene order
}

Rigidbody* VehicleController::rigidbody() const { return gameObject()->getComponent<Rigidbody>(); }

// Length of the whole velocity, vertical part included, so it is never negative: 10 m/s gives 36
// km/h in either direction.
float VehicleController::speed() const {
  Rigidbody* rb = rigidbody();
  return rb ? glm::length(rb->velocity()) * 3.6f : 0.0f;
}

int VehicleController::wheelCount() const { return model_ ? static_cast<int>(model_->wheels.size()) : 0; }

int VehicleController::groundedWheels() const {
  if (!model_) return 0;
  return static_cast<int>(
      std::count_if(model_->wheels.begin(), model_->wheels.end(), [](const Wheel& w) { return w.grounded; }));
}

void VehicleController::setThrottle(float value) { throttle_ = std::clamp(value, -1.0f, 1.0f); }
void VehicleController::setSteer(float value) { steer_ = std::clamp(value, -1.0f, 1.0f); }
void VehicleController::setBrake(bool on) { brake_ = on; }
void VehicleController::setHandbrake(bool on) { handbrake_ = on; }

void VehicleController::awake() {
  Rigidbody* rb = rigidbody();
  if (!rb) {
    // The model needs a body to act on; the default mass applies only to one added here.
    rb = gameObject()->addComponent<Rigidbody>();
    rb->setMass(kDefaultMass);
  }
  model_ = std::make_unique<RaycastWheels>(*rb);
  PhysicsWorld::get().addAction(model_.get());
  actionAdded_ = true;
}

void VehicleController::start() { layOutWheels(); }

void VehicleController::onEnable() {
  if (std::find(enabledVehicles().begin(), enabledVehicles().end(), this) == enabledVehicles().end())
    enabledVehicles().push_back(this);
}

void VehicleController::onDisable() {
  std::erase(enabledVehicles(), this);
  // The wheels keep working without a driver: they brake the vehicle to rest.
  appliedThrottle_ = appliedSteer_ = 0.0f;
  // The same full brake goes straight into the model below, because its substeps go on reading the
  // last input. Zeroed steering makes the ramp start from the centre next time.
  appliedBrake_ = 1.0f;
  if (model_) model_->input = DriveInput{0.0f, 0.0f, 1.0f};
}

void VehicleController::onDestroy() {
  if (actionAdded_) PhysicsWorld::get().removeAction(model_.get());
  actionAdded_ = false;
}

void VehicleController::layOutWheels() {
  const Transform& t = transform();
  glm::quat inverse = glm::inverse(glm::normalize(t.rotation()));
  std::vector<glm::vec3> positions;
  wheelObjects_.clear();
  for (const auto& w : wheels)
    if (w) wheelObjects_.push_back(w);
  // The name search is the last resort: it runs only when neither list supplies a wheel.
  if (wheelObjects_.empty() && wheelPositions.empty()) findWheels(*gameObject(), wheelObjects_);
  wheelRest_.clear();
  wheelRotation_.clear();
  for (const auto& w : wheelObjects_) {
    // Only the rotation is undone, so scale stays in the offset and the result is in world-sized
    // units. The wheelPositions below are unscaled and are multiplied by lossyScale to match.
    positions.push_back(inverse * (w->transform().position() - t.position()));
    wheelRest_.push_back(positions.back());
    wheelRotation_.push_back(inverse * w->transform().rotation());
  }
  if (wheelObjects_.empty())
    for (const glm::vec3& p : wheelPositions) positions.push_back(p * t.lossyScale());
  wheelSpin_.assign(wheelObjects_.size(), 0.0f);
  model_->wheels.clear();
  // Leaving here avoids dividing by zero below and keeps the body's centre of mass as it was.
  if (positions.empty()) {
    Log::error("VehicleController on " + gameObject()->path() + " has no wheels");
    return;
  }
  glm::vec3 middle(0.0f);
  for (const glm::vec3& p : positions) middle += p;
  middle /= static_cast<float>(positions.size());
  for (const glm::vec3& p : positions) {
    Wheel w;
    w.position = p;
    // The 5 cm margin keeps wheels level with the middle from steering. With axles at z 1.5 and
    // -1.3 the middle is 0.1, so only the wheels beyond 0.15 steer.
    w.steered = p.z > middle.z + 0.05f;
    w.left = p.x < middle.x;
    // Rounds z to 5 cm steps so that slightly uneven wheels share an axle: 1.31 and 1.29 both give
    // 26.
    w.axle = static_cast<int>(std::lround(p.z / 0.05f));
    model_->wheels.push_back(w);
  }
  if (Rigidbody* rb = rigidbody()) rb->setCenterOfMass(middle + centerOfMassOffset);
}

void VehicleController::readControls(float dt) {
  float throttle = throttle_, steer = steer_;
  float brake = brake_ || handbrake_ ? 1.0f : 0.0f;
  if (readKeyboard) {
    throttle += Input::getAxis("Vertical");
    steer += Input::getAxis("Horizontal");
    if (Input::getKey("Space")) brake = 1.0f;
  }
  // The brake button counts as negative throttle; the direction check below turns it into braking
  // or reversing. Gas and brake held together cancel out.
  throttle += (gasButton_ ? 1.0f : 0.0f) - (brakeButton_ ? 1.0f : 0.0f);
  steer += (rightButton_ ? 1.0f : 0.0f) - (leftButton_ ? 1.0f : 0.0f);
  if (steeringMode == 2) steer += Input::getAxis("Tilt");
  throttle = std::clamp(throttle, -1.0f, 1.0f);
  steer = std::clamp(steer, -1.0f, 1.0f);
  Rigidbody* rb = rigidbody();
  float forward = rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
  // A negative product means the throttle opposes the motion. At 5 m/s forward, throttle -0.6
  // becomes brake 0.6 and no drive; at 0.3 m/s it stays as throttle and reverses. The max keeps a
  // stronger brake already asked for.
  if (throttle * forward < 0.0f && std::abs(forward) > kBrakeFirstSpeed) {
    brake = std::max(brake, std::abs(throttle));
    throttle = 0.0f;
  }
  appliedThrottle_ = throttle;
  appliedBrake_ = brake;
  // Only steering is ramped: a step of 0.02 s moves it by at most 0.08, so centre to full lock
  // takes 13 steps.
  appliedSteer_ = moveTowards(appliedSteer_, steer, kSteerRate * dt);
}

void VehicleController::fixedUpdate() {
  float dt = Time::deltaTime();
  readControls(dt);
  // Copied every step, so changes to the public fields while driving take effect.
  WheelSettings& s = model_->settings;
  s.radius = wheelRadius;
  s.suspensionDistance = suspensionDistance;
  s.friction = wheelFriction;
  s.motorForce = motorForce;
  s.brakeForce = brakeForce;
  s.maxSpeed = maxSpeed / 3.6f;
  s.tracked = tracked;
  s.turnSpeed = turnSpeed;
  s.groundLayers = groundLayers;
  model_->input = DriveInput{appliedThrottle_, appliedSteer_, appliedBrake_};
  // Less lock at speed, as drivers do.
  float fade = std::clamp(speed() / std::max(maxSpeed, 1.0f), 0.0f, 1.0f);
  // With 30 degrees of lock the wheels get 30 at rest, 20.25 at half of maxSpeed and 10.5 from
  // maxSpeed up. The floor of 1 km/h above keeps the division valid when maxSpeed is zero.
  float angle = appliedSteer_ * steerAngle * (1.0f + (kHighSpeedSteer - 1.0f) * fade);
  // Tracked vehicles keep their wheels straight; their steering reaches the model through input
  // instead.
  for (Wheel& w : model_->wheels) w.steerAngle = w.steered && !tracked ? angle : 0.0f;
  applyPressureBrake(dt);
}

void VehicleController::applyPressureBrake(float dt) {
  Rigidbody* rb = rigidbody();
  if (!pressureBrake || !rb || rb->isKinematic()) return;
  // A 0.02 s step removes 4 percent, so 10 m/s becomes 9.6. Falling is slowed too, since all three
  // axes are scaled.
  rb->setVelocity(glm::mix(rb->velocity(), glm::vec3(0.0f), 2.0f * dt));
}

void VehicleController::update() {
  const Transform& t = transform();
  glm::quat rotation = glm::normalize(t.rotation());
  for (size_t i = 0; i < wheelObjects_.size() && i < model_->wheels.size(); ++i) {
    GameObject* o = wheelObjects_[i].get();
    // A missing object is skipped, but its index still counts, so the remaining wheels keep their
    // own model data.
    if (!o) continue;
    const Wheel& w = model_->wheels[i];
    // Distance rolled over radius is the angle in radians: 10 m/s for 0.02 s on a 0.4 m wheel adds
    // 0.5, about 28.6 degrees. fmod keeps the sum small and its sign intact.
    wheelSpin_[i] = std::fmod(wheelSpin_[i] + glm::degrees(w.forwardSpeed * Time::deltaTime() / wheelRadius), 360.0f);
    // An airborne wheel hangs a full suspensionDistance below rest. With 0.2 m of distance,
    // compression 0.05 puts it 0.15 below, and 0.2 puts it at rest.
    float drop = (w.grounded ? w.compression : 0.0f) - suspensionDistance;
    glm::vec3 rest = wheelRest_[i] + glm::vec3(0, drop, 0);
    // Applied right to left: spin about the axle first, then steer about the vertical, so the axle
    // turns with the steering. Swapping them would make a steered wheel wobble as it rolls.
    glm::quat turn = glm::angleAxis(glm::radians(w.steerAngle), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(wheelSpin_[i]), glm::vec3(1, 0, 0));
    o->transform().setPosition(t.position() + rotation * rest);
    o->transform().setRotation(rotation * turn * wheelRotation_[i]);
  }
}

}  // namespace hs
