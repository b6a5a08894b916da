#pragma once
#include "engine/physics/PhysicsRecords.h"

namespace hs {

class Collider;
class GameObject;

// Builds the Bullet side of records: collider shapes, a body's compound shape
// and settings, and the poses that connect transforms and Bullet frames.
class BodyBuilder {
public:
  // An object's world position and rotation.
  static Pose framePose(const GameObject& object);
  // Where a collider's centre is in the world, in its object's rotation.
  static Pose colliderPose(const Collider& collider);
  // `world` seen from `frame`.
  static Pose relative(const Pose& frame, const Pose& world);
  static btTransform bulletFrame(const BodyRecord& body);  // centre-of-mass frame from the transform

  // (Re)creates the collider's shape for its object's current scale.
  static void buildShape(ColliderRecord& record);
  // Placement of a collider relative to its body's centre of mass.
  static void placeInBody(ColliderRecord& record, const BodyRecord& body);
  // The body's shape from its solid colliders, its settings and its pose; the
  // body must be out of the world, and is added to it.
  static void rebuild(BodyRecord& body, btDiscreteDynamicsWorld& world);
  // Moves the Bullet body to where its transform is.
  static void pushPose(BodyRecord& body, btDiscreteDynamicsWorld& world);
  // The Bullet body's kind, mass and the component's settings.
  static void applySettings(BodyRecord& body, const btVector3& gravity);

private:
  static void buildBodyShape(BodyRecord& body);
};

}  // namespace hs
