#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/vehicle/ViewFit.h"

namespace hs {

class RectTransform;
class WorkView;

// The camera that follows the player's vehicle, on the camera's object. It
// follows `target` (or the active vehicle when empty) from `distance` behind
// and `height` above, turning with the vehicle's heading and easing after it
// in lateUpdate. switchView ("ChangeCamera") glides to the work view and back:
// higher and farther (`workDistance`, `workHeight`), `workSide` to the right
// (past a crane's mast), aimed `workLookAhead` in front of the vehicle, where
// cranes, forks and buckets do their work.
// While the process-wide `orbit` is set the camera circles the vehicle at 30
// degrees per second of game time, from where it was, at the same radius and
// height. A CameraShake on the same object is applied on top of whichever pose.
// In every view, a solid collider between the machine and the camera (a
// parked truck, a wall) pulls the camera in front of it at once; it eases
// back out once the view is clear. The line runs from the vehicle at its
// look height, or from the centre of a framed machine's body. The target's
// own colliders never pull it in.
//
// carCam: when set, start() reads that object's local position p as the
// follow offset: height = p.y, distance = |p.z| (if not 0), sideOffset = p.x.
//
// A target with a WorkView is framed instead: each view keeps what the
// machine declares (its body and tool; in the work view the tool, the kept
// parts and the current target) inside `frameArea`, the part of the screen
// the controls leave free, easing as they move. The current target is
// `workTarget`, else the active object at `targetPath` (a marker the
// mission shows), else the machine's own work point.
//
// Looking round: dragging on the world (a press no control took) or the
// "LookHorizontal" / "LookVertical" axes (a gamepad's right stick while it
// has no slider to work) turn a framed view round the machine and up or
// down; let go, it eases back to the machine's own view. The collision
// pull-in holds in a turned view too.
class DrivingCamera : public Component {
public:
  static constexpr float kOrbitDegreesPerSecond = 30.0f;
  static inline bool orbit = false;
  // The player's choice: dragging right turns the view the other way round.
  static inline bool invertLook = false;

  Ref<GameObject> target;
  float distance = 8.0f;
  float height = 3.0f;
  float sideOffset = 0.0f;
  float lookHeight = 1.0f;       // aims this far above the target's origin
  float followSharpness = 6.0f;  // per second; higher follows tighter
  float clearance = 0.3f;        // kept between the camera and what blocks its view
  float workDistance = 10.0f;
  float workHeight = 11.0f;
  float workSide = 3.5f;
  float workLookAhead = 6.0f;
  float lookDegreesPerPixel = 0.3f;
  float lookDegreesPerSecond = 120.0f;  // a stick held right over
  float lookReturnSharpness = 2.5f;     // per second, once let go
  Ref<GameObject> carCam;
  Ref<RectTransform> frameArea;  // none: the whole screen less a margin
  Ref<GameObject> workTarget;
  std::string targetPath;
  // Added to the placed position every frame, after the easing (a nudge).
  glm::vec3 offset{0.0f};

  int view() const { return view_; }  // 0 follow, 1 work
  void switchView();
  GameObject* currentTarget() const;
  // What the work view frames besides the tool: workTarget or the object at targetPath.
  GameObject* frameTarget() const;
  float orbitAngle() const { return orbitAngle_; }
  // Degrees the player has turned the view round (yaw) and down (pitch).
  glm::vec2 look() const { return {lookYaw_, lookPitch_}; }  // degrees about the vehicle, while orbiting

  void start() override;
  void lateUpdate() override;

private:
  // Where a view sits, relative to the target's ground heading, and how far ahead it aims.
  struct Pose {
    float back, up, side, ahead;
  };
  void follow(const GameObject& target, float dt, const Pose& pose);
  void frame(const GameObject& target, const WorkView& view, float dt);
  void lookAround(float dt);
  ViewFit::Lens lens() const;
  void circle(const GameObject& target, float dt);

  // Along the line from `aim` to `wanted`, the distance free of colliders not on `target`.
  float freeLength(const GameObject& target, glm::vec3 aim, glm::vec3 wanted) const;
  // On the line from `seen` (the machine) to `wanted`, in front of whatever blocks it, looking
  // at `aim`; `ease` is how much of the way back out a cleared view comes this frame.
  void placeInView(const GameObject& target, glm::vec3 aim, glm::vec3 wanted, float ease, glm::vec3 seen);
  void place(const glm::vec3& position);
  void applyShake();

  int view_ = 0;
  bool placed_ = false;
  glm::vec3 eased_{0.0f};   // where the follow view has got to, without the offset
  glm::vec3 aim_{0.0f};     // where the framed view has got to aim
  float ahead_ = 0.0f;      // how far in front the aim has got to
  float reach_ = 1.0f;      // the part of the aim-to-camera line in use, after a blocked view pulled it in
  glm::vec3 shaken_{0.0f};  // the shake's part of the last placed position
  bool orbiting_ = false;
  float lookYaw_ = 0.0f, lookPitch_ = 0.0f;
  bool dragging_ = false;
  glm::vec2 lastPointer_{0.0f};
  float orbitAngle_ = 0.0f, orbitRadius_ = 0.0f, orbitHeight_ = 0.0f;
};

}  // namespace hs
