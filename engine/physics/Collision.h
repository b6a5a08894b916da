#pragma once
#include <glm/glm.hpp>

namespace hs {

class Collider;
class GameObject;
class Rigidbody;

// What a component learns when its object's collider starts touching another.
// Everything describes the other side; the pointers are valid during the call.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other body's object, or the collider's when it has no body
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
  glm::vec3 point{0.0f};             // a contact point in world space
  glm::vec3 normal{0.0f};            // contact normal, pointing from the other side toward this one
  glm::vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's, at the start of the step
};

}  // namespace hs
