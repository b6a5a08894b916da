#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/vehicle/ViewFit.h"

namespace hs {

// What a machine works with and how the driving camera frames it, declared
// on the machine's own object. The follow view shows the machine's body
// (`bodyCenter`, `bodyRadius`, in the machine's space) with its `tool` from
// behind; the work view shows the tool, the `keep` parts (a jib, a hook's
// load) and the current target, or the machine's `workPoint` while there is
// none. Yaw is where the camera stands: degrees round from straight behind,
// positive to the right; pitch is how far it looks down. With `alongTool`
// the work view turns with the line from the body to the tool (a slewing
// jib) instead of the machine's heading.
class WorkView : public Component {
public:
  Ref<GameObject> tool;
  Ref<GameObject> workPoint;
  std::vector<Ref<GameObject>> keep;
  glm::vec3 bodyCenter{0.0f, 1.5f, 0.0f};
  float bodyRadius = 3.0f;
  float toolRadius = 1.0f;
  float followYaw = 0.0f;
  float followPitch = 16.0f;
  float followDistance = 6.0f;  // the least distance, for small machines
  float workYaw = 35.0f;
  float workPitch = 35.0f;
  float workDistance = 6.0f;
  bool alongTool = false;
  bool workShowsBody = true;  // the body stays in the work view too
  // A target further from the body than this is not framed: the work view is
  // for the work at hand, and a far target would shrink the machine out of sight.
  float targetReach = 30.0f;

  // The balls a view keeps in frame; `target` is the current target, or null.
  std::vector<FramedBall> followBalls() const;
  std::vector<FramedBall> workBalls(const GameObject* target) const;
  // The ground heading a view's yaw is measured from.
  glm::vec3 followHeading() const;
  glm::vec3 workHeading() const;
  // The view's direction with the player's look-around added.
  glm::vec3 followDirection(float lookYaw, float lookPitch) const;
  glm::vec3 workDirection(float lookYaw, float lookPitch) const;

  FramedBall body() const;
  GameObject* toolObject() const { return tool.get(); }
};

}  // namespace hs
