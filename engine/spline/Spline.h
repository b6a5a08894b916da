#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

// A smooth curve through control points (centripetal Catmull-Rom), in the space of its
// object. The parameter t runs from 0 at the first control point to 1 at the
// last (back to the first when closed); control point i sits at
// controlPointParameter(i). Track pieces, hint arrows and followers use it.
// Data keys: "controlPoints" (list of [x, y, z]), "closed" (false).
class Spline : public Component {
public:
  std::vector<glm::vec3> controlPoints;
  bool closed = false;

  int controlPointCount() const { return static_cast<int>(controlPoints.size()); }
  int segmentCount() const;
  // Local position of a control point; an index outside the list is logged
  // and answers the origin.
  glm::vec3 controlPoint(int index) const;
  // False (and a log line) for an index outside the list.
  bool setControlPoint(int index, glm::vec3 localPosition);
  float controlPointParameter(int index) const;

  glm::vec3 localPoint(float t) const;
  glm::vec3 point(float t) const;      // world
  glm::vec3 direction(float t) const;  // world, unit length (forward when flat)

  // The curve between two parameters as local points: the point at `from`,
  // every control point strictly between, and the point at `to`.
  std::vector<glm::vec3> slice(float from, float to) const;

  // Bumped by every change made through setControlPoint, so cached lengths know.
  int version() const { return version_; }

private:
  float wrap(float t) const;
  glm::vec3 at(int index) const;  // with the ends extended for open curves
  int version_ = 0;
};

}  // namespace hs
