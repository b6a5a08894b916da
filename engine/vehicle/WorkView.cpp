/*
 * Turns a machine's settings into the two inputs of a camera fit: the balls to keep on screen and
 * the direction to look along. The follow pair uses the body, the tool and the machine's own
 * forward; the work pair can add kept parts and one aim object, and may turn with the tool.
 * Transforms are read at each call, so a result describes that moment only. Parts that are missing
 * or switched off are left out.
 */
#include "engine/vehicle/WorkView.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"

namespace hs {
namespace {

const bool registered = describe<WorkView>("WorkView")
                            .field("tool", &WorkView::tool)
                            .field("workPoint", &WorkView::workPoint)
                            .field("keep", &WorkView::keep)
                            .field("bodyCenter", &WorkView::bodyCenter)
                            .field("bodyRadius", &WorkView::bodyRadius)
                            .field("toolRadius", &WorkView::toolRadius)
                            .field("followYaw", &WorkView::followYaw)
                            .field("followPitch", &WorkView::followPitch)
                            .field("followDistance", &WorkView::followDistance)
                            .field("workYaw", &WorkView::workYaw)
                            .field("workPitch", &WorkView::workPitch)
                            .field("workDistance", &WorkView::workDistance)
                            .field("alongTool", &WorkView::alongTool)
                            .field("workShowsBody", &WorkView::workShowsBody)
                            .field("targetReach", &WorkView::targetReach)
                            .done();

bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

// Only the centre goes through the transform; the radius is passed on unchanged, so scaling the
// object does not grow its ball.
FramedBall WorkView::body() const { return {transform().transformPoint(bodyCenter), bodyRadius}; }

std::vector<FramedBall> WorkView::followBalls() const {
  std::vector<FramedBall> balls{body()};
  if (shown(tool.get())) balls.push_back({tool->transform().position(), toolRadius});
  return balls;
}

std::vector<FramedBall> WorkView::workBalls(const GameObject* target) const {
  std::vector<FramedBall> balls;
  if (workShowsBody) balls.push_back(body());
  if (shown(tool.get())) balls.push_back({tool->transform().position(), toolRadius});
  for (const Ref<GameObject>& part : keep)
    if (shown(part.get())) balls.push_back({part->transform().position(), toolRadius});
  // Measured from centre to centre, without the radii: at a reach of 30, a target 29 away is
  // framed, while one 31 away gives way to workPoint.
  bool near = shown(target) && glm::distance(target->transform().position(), body().center) <= targetReach;
  const GameObject* aim = near ? target : workPoint.get();
  if (shown(aim)) balls.push_back({aim->transform().position(), toolRadius});
  // Reached when workShowsBody is off and no tool, part or aim is active; the list handed to a fit
  // is therefore never empty.
  if (balls.empty()) balls.push_back(body());
  return balls;
}

glm::vec3 WorkView::followHeading() const { return transform().forward(); }

glm::vec3 WorkView::workHeading() const {
  if (!alongTool || !shown(tool.get())) return transform().forward();
  // Height is dropped before the length test: an offset of (3, 8, 4) leaves 5 and is used, (0.5,
  // 8, 0.5) leaves about 0.71 and is not.
  glm::vec3 line = tool->transform().position() - transform().position();
  line.y = 0.0f;
  // Right under the mast the line says nothing; keep the machine's heading.
  return glm::length(line) > 1.0f ? line : transform().forward();
}

glm::vec3 WorkView::followDirection(float lookYaw, float lookPitch) const {
  // The sum is clamped, not the player's part alone: 16 plus a look of 70 makes 86 and is held at
  // 80. Yaw has no limit.
  return viewDirection(followHeading(), followYaw + lookYaw, std::clamp(followPitch + lookPitch, -10.0f, 80.0f));
}

glm::vec3 WorkView::workDirection(float lookYaw, float lookPitch) const {
  return viewDirection(workHeading(), workYaw + lookYaw, std::clamp(workPitch + lookPitch, -10.0f, 85.0f));
}

}  // namespace hs
