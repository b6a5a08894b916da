/*
 * A pair with a trigger skips Bullet's own test; both objects are asked, as each has its own
 * ignore list.
 */
#include "engine/physics/ContactDispatcher.h"

namespace hs {

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (a->hasContactResponse() && b->hasContactResponse()) return btCollisionDispatcher::needsCollision(a, b);
  return a->checkCollideWith(b) && b->checkCollideWith(a);
}

}  // namespace hs
