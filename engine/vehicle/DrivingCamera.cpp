/*
 * Keeps the camera on its target with a free line of sight. lateUpdate() picks one mode a frame:
 * circle() while orbit is set, frame() for a target with an enabled WorkView, otherwise follow()
 * with the pose view_ selects. Each works out an eye and an aim and hands them to placeInView(),
 * which draws the eye in before obstacles; shake comes last. follow() and frame() share eased_ and
 * placed_: while placed_ is false, the next of them jumps to its pose instead of easing from a
 * stale one.
 */
#include "engine/vehicle/DrivingCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/services/CameraShake.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WorkView.h"

namespace hs {
namespace {

const bool registered = describe<DrivingCamera>("DrivingCamera")
                            .field("target", &DrivingCamera::target)
                            .field("distance", &DrivingCamera::distance)
                            .field("height", &DrivingCamera::height)
                            .field("sideOffset", &DrivingCamera::sideOffset)
                            .field("lookHeight", &DrivingCamera::lookHeight)
                            .field("followSharpness", &DrivingCamera::followSharpness)
                            .field("clearance", &DrivingCamera::clearance)
                            .field("workDistance", &DrivingCamera::workDistance)
                            .field("workHeight", &DrivingCamera::workHeight)
                            .field("workSide", &DrivingCamera::workSide)
                            .field("workLookAhead", &DrivingCamera::workLookAhead)
                            .field("carCam", &DrivingCamera::carCam)
                            .field("offset", &DrivingCamera::offset)
                            .field("frameArea", &DrivingCamera::frameArea)
                            .field("workTarget", &DrivingCamera::workTarget)
                            .field("targetPath", &DrivingCamera::targetPath)
                            .op("ChangeCamera", &DrivingCamera::switchView)
                            .field("lookDegreesPerPixel", &DrivingCamera::lookDegreesPerPixel)
                            .field("lookDegreesPerSecond", &DrivingCamera::lookDegreesPerSecond)
                            .field("lookReturnSharpness", &DrivingCamera::lookReturnSharpness)
                            .staticValue("orbit", &DrivingCamera::orbit)
                            .staticValue("invertLook", &DrivingCamera::invertLook)
                            .done();

// The vehicle's heading on the ground plane.
glm::vec3 heading(const GameObject& target) {
  glm::vec3 f = target.transform().forward();
  f.y = 0.0f;
  float length = glm::length(f);
  // A target pointing straight up or down has no heading to normalise, so +Z stands in.
  return length > 1e-4f ? f / length : glm::vec3(0, 0, 1);
}

// The object or one of its parents is the target (its body, its load, its arm).
bool partOf(const GameObject* object, const GameObject& target) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (t == &target.transform()) return true;
  return false;
}

}  // namespace

GameObject* DrivingCamera::currentTarget() const {
  if (GameObject* t = target.get()) return t;
  VehicleController* vehicle = VehicleController::active();
  return vehicle ? vehicle->gameObject() : nullptr;
}

GameObject* DrivingCamera::frameTarget() const {
  // An inactive workTarget is passed over in favour of the path, which is looked up on each call,
  // so the marker can change during play.
  if (GameObject* t = workTarget.get(); t && t->activeInHierarchy()) return t;
  if (targetPath.empty()) return nullptr;
  GameObject* marker = SceneManager::findByPath(targetPath);
  return marker && marker->activeInHierarchy() ? marker : nullptr;
}

void DrivingCamera::switchView() { view_ = 1 - view_; }

void DrivingCamera::start() {
  GameObject* rig = carCam.get();
  if (!rig) return;
  // The rig's local position overrides the fields: (0.5, 3, -8) gives side 0.5, height 3 and
  // distance 8. A z near 0 leaves distance as it was.
  glm::vec3 p = rig->transform().localPosition;
  height = p.y;
  if (std::abs(p.z) > 1e-4f) distance = std::abs(p.z);
  sideOffset = p.x;
}

void DrivingCamera::lateUpdate() {
  GameObject* t = currentTarget();
  if (!t) return;
  float dt = Time::deltaTime();
  if (orbit) {
    circle(*t, dt);
  } else {
    // Makes the next orbit start from wherever the camera stands by then.
    orbiting_ = false;
    if (const WorkView* w = t->getComponent<WorkView>(); w && w->enabled()) frame(*t, *w, dt);
    else if (view_ == 1) follow(*t, dt, {workDistance, workHeight, workSide, workLookAhead});
    else follow(*t, dt, {distance, height, sideOffset, 0.0f});
  }
  applyShake();
}

// After the pose is set, so the shake shows in every view and never feeds
// back into the easing.
void DrivingCamera::applyShake() {
  CameraShake* shake = gameObject()->getComponent<CameraShake>();
  if (!shake || !shake->isActiveAndEnabled()) {
    shaken_ = glm::vec3(0.0f);
    return;
  }
  CameraShake::Jitter jitter = shake->take();
  transform().setPosition(transform().position() + jitter.position);
  transform().setRotation(transform().rotation() * jitter.rotation);
  // Remembered for circle(), which takes it out of the camera's position when an orbit starts.
  shaken_ = jitter.position;
}

void DrivingCamera::follow(const GameObject& t, float dt, const Pose& pose) {
  glm::vec3 at = t.transform().position();
  glm::vec3 f = heading(t);
  // The heading turned a quarter round the up axis: (0, 0, 1) gives (1, 0, 0).
  glm::vec3 right(f.z, 0.0f, -f.x);
  glm::vec3 wanted = at - f * pose.back + glm::vec3(0, pose.up, 0) + right * pose.side;
  // Eases the same amount per second whatever the frame rate.
  float ease = 1.0f - std::exp(-followSharpness * dt);
  // eased_ holds the eye before obstacles, offset and shake are applied, so none of these disturbs
  // the easing of the next frame.
  eased_ = placed_ ? glm::mix(eased_, wanted, ease) : wanted;
  // Eased as well, so that switching views swings the aim over instead of snapping it.
  ahead_ = placed_ ? glm::mix(ahead_, pose.ahead, ease) : pose.ahead;
  glm::vec3 aim = at + f * ahead_ + glm::vec3(0, lookHeight, 0);
  placeInView(t, aim, eased_, placed_ ? ease : 1.0f, at + glm::vec3(0, lookHeight, 0));
  placed_ = true;
}

ViewFit::Lens DrivingCamera::lens() const {
  ViewFit::Lens lens;
  if (const Camera* c = gameObject()->getComponent<Camera>()) lens.fovY = c->fieldOfView;
  glm::vec2 screen = Application::screenSize();
  // Without a usable screen size the lens keeps its default aspect and area, which also avoids
  // dividing by zero.
  if (screen.x < 1.0f || screen.y < 1.0f) return lens;
  lens.aspect = screen.x / screen.y;
  // Used when no frameArea is set: the middle 80 percent of the screen, -0.8 to 0.8 in device
  // units.
  Rect area{screen.x * 0.1f, screen.y * 0.1f, screen.x * 0.8f, screen.y * 0.8f};
  if (const RectTransform* rt = frameArea.get()) area = UiLayout::screenRect(*rt, screen);
  // Device units run bottom to top, the screen's pixels top to bottom.
  lens.areaMin = {2.0f * area.x / screen.x - 1.0f, 1.0f - 2.0f * (area.y + area.height) / screen.y};
  // On a screen 1000 pixels high, an area at y 100 with height 600 runs from -0.4 to 0.8, its
  // bottom edge giving areaMin.y and its top edge areaMax.y.
  lens.areaMax = {2.0f * (area.x + area.width) / screen.x - 1.0f, 1.0f - 2.0f * area.y / screen.y};
  return lens;
}

void DrivingCamera::frame(const GameObject& t, const WorkView& w, float dt) {
  bool work = view_ == 1;
  // Comes first, so the directions below already hold this frame's input.
  lookAround(dt);
  glm::vec3 direction = work ? w.workDirection(lookYaw_, lookPitch_) : w.followDirection(lookYaw_, lookPitch_);
  ViewFit fit = ViewFit::fit(work ? w.workBalls(frameTarget()) : w.followBalls(), direction, lens(),
                             work ? w.workDistance : w.followDistance);
  // At sharpness 5, one frame of 0.1 s leaves exp(-0.5) of the gap, about 61 percent, and two of
  // 0.05 s leave the same.
  float ease = 1.0f - std::exp(-followSharpness * dt);
  eased_ = placed_ ? glm::mix(eased_, fit.eye, ease) : fit.eye;
  aim_ = placed_ ? glm::mix(aim_, fit.aim, ease) : fit.aim;
  // The line of sight is checked from the body's centre, while the camera looks at the eased aim.
  placeInView(t, aim_, eased_, placed_ ? ease : 1.0f, w.body().center);
  placed_ = true;
}

void DrivingCamera::lookAround(float dt) {
  float sign = invertLook ? -1.0f : 1.0f;
  bool looking = false;
  if (Input::pointerDown()) {
    glm::vec2 p = Input::pointerPosition();
    // The world follows the finger: drag right and the view turns round to the left.
    if (dragging_) {
      // At 0.2 degrees per pixel, 50 pixels to the right change lookYaw_ by -10, or by +10 when
      // inverted.
      glm::vec2 moved = (p - lastPointer_) * lookDegreesPerPixel * sign;
      lookYaw_ -= moved.x;
      lookPitch_ += moved.y;
    }
    // The first frame of a press only stores the point, so the view does not jump by the distance
    // from the previous touch.
    dragging_ = true;
    lastPointer_ = p;
    looking = true;
  } else {
    dragging_ = false;
  }
  glm::vec2 stick(Input::getAxis("LookHorizontal"), Input::getAxis("LookVertical"));
  if (stick != glm::vec2(0.0f)) {
    // The stick sets a turning speed and needs dt; the drag above is already a distance and does
    // not.
    lookYaw_ -= stick.x * lookDegreesPerSecond * dt * sign;
    lookPitch_ -= stick.y * lookDegreesPerSecond * dt * sign;
    looking = true;
  }
  lookYaw_ = std::clamp(lookYaw_, -180.0f, 180.0f);
  lookPitch_ = std::clamp(lookPitch_, -30.0f, 40.0f);
  // A finger resting on the screen counts as looking, so the view swings back only once it lifts
  // and the stick is centred.
  if (looking) return;
  float back = std::exp(-lookReturnSharpness * dt);
  lookYaw_ *= back;
  lookPitch_ *= back;
}

void DrivingCamera::placeInView(const GameObject& t, glm::vec3 aim, glm::vec3 wanted, float ease, glm::vec3 seen) {
  // The line runs from the machine, not from the aim: a framed view aims at a
  // point of its axis, which over a far target may lie past the machine or
  // under the ground, and a building can stand between eye and machine while
  // that point's line is free.
  float line = glm::length(wanted - seen);
  // The free share of the line, 0 to 1. With 4 of 10 free, reach_ drops to 0.4 at once; when the
  // obstacle goes, an ease of 0.1 brings it to 0.46 in the next frame. The length check also
  // guards the division inside freeLength().
  float clear = line > 1e-3f ? freeLength(t, seen, wanted) / line : 1.0f;
  // In at once, so nothing ever hides the vehicle; out again gently.
  reach_ = std::min(clear, glm::mix(reach_, 1.0f, ease));
  place(seen + (wanted - seen) * reach_);
  // Turned after the move, since the rotation depends on where the camera now stands, offset
  // included.
  transform().lookAt(aim);
}

// Returns how far the eye can go from aim towards wanted before something other than the target
// blocks it. The two points must differ, because their distance is divided by.
float DrivingCamera::freeLength(const GameObject& t, glm::vec3 aim, glm::vec3 wanted) const {
  glm::vec3 dir = wanted - aim;
  float length = glm::length(dir);
  dir /= length;
  // Steps past the target's own colliders; a few are enough for a body with its load.
  float from = 0.0f;
  for (int i = 0; i < 8 && from < length; ++i) {
    RaycastHit hit;
    if (!Physics::raycast(aim + dir * from, dir, hit, length - from)) return length;
    // Each ray starts at from, so adding its hit distance keeps from measured from aim.
    from += hit.distance;
    // An obstacle 6 away with clearance 0.5 gives 5.5; one nearer than the clearance gives 0,
    // never a negative length.
    if (!partOf(hit.gameObject(), t)) return std::max(0.0f, from - clearance);
    // A small step past the surface just hit, so that the next ray does not start on it.
    from += 0.01f;
  }
  return length;
}

void DrivingCamera::circle(const GameObject& t, float dt) {
  glm::vec3 at = t.transform().position();
  if (!orbiting_) {
    // The orbit begins where the camera already is. Offset and the last shake are taken out
    // because place() and applyShake() add theirs again.
    glm::vec3 from = transform().position() - this->offset - shaken_ - at;
    orbitRadius_ = glm::length(glm::vec2(from.x, from.z));
    orbitHeight_ = from.y;
    // Almost straight above or below the target there is no circle to continue, so the driving
    // distance and height are used.
    if (orbitRadius_ < 0.1f) {
      orbitRadius_ = distance;
      orbitHeight_ = height;
    }
    // x before z matches the sine and cosine below: an offset of x 5, z 0 gives 90 degrees, which
    // leads back to x 5.
    orbitAngle_ = glm::degrees(std::atan2(from.x, from.z));
    orbiting_ = true;
  }
  orbitAngle_ = std::fmod(orbitAngle_ + kOrbitDegreesPerSecond * dt, 360.0f);
  float a = glm::radians(orbitAngle_);
  glm::vec3 wanted = at + glm::vec3(std::sin(a) * orbitRadius_, orbitHeight_, std::cos(a) * orbitRadius_);
  glm::vec3 aim = at + glm::vec3(0, lookHeight, 0);
  placeInView(t, aim, wanted, 1.0f - std::exp(-followSharpness * dt), aim);
  // After the orbit, follow() or frame() starts at its own pose, not from the eased_ left over
  // from before.
  placed_ = false;
}

void DrivingCamera::place(const glm::vec3& position) { transform().setPosition(position + offset); }

}  // namespace hs
