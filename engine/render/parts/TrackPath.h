#pragma once
#include <glm/glm.hpp>

namespace hs {

// The loop a crawler track's links run round, in the y-z plane: a straight
// top run toward +z, round the front wheel, the bottom run back and round
// the rear wheel. Distance s is metres along the loop from the top run's
// rear end; the links move toward +s as the machine drives forward.
struct TrackPath {
  float straight = 1.0f;  // between the wheel centres
  float radius = 0.3f;    // of the links' middle round the wheels

  // The loop of the links' middle inside a track of `size` whose links are
  // `outside` thick outward of their middle.
  static TrackPath fitting(glm::vec3 size, float outside);

  float length() const;
  glm::vec2 point(float s) const;    // (y, z)
  glm::vec2 tangent(float s) const;  // unit, along +s
  glm::vec2 outward(float s) const;  // unit, away from the loop's inside
  // How far a point of the y-z plane lies from the loop.
  float distance(glm::vec2 yz) const;
};

}  // namespace hs
