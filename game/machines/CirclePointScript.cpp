/*
 * Drops a ray from a point each frame and puts the mission's marker where it lands. start()
 * borrows the marker from the mission screen, sizes and shows it; without a marker or a start
 * point, update() does nothing.
 */
#include "game/machines/CirclePointScript.h"

#include "engine/core/Describe.h"
#include "engine/physics/Physics.h"
#include "game/mission/GamePlayScript.h"

void CirclePointScript::start() {
  // With a mission running, its marker replaces the one set in the layout.
  if (GamePlayScript* g = GamePlayScript::instance) circleObj = g->CirclePointer;
  if (!circleObj) return;
  // The default size of 1 gives a scale of 1.8 on all axes.
  circleObj->transform().localScale = glm::vec3(circlesize + 0.8f);
  circleObj->setActive(true);
}

void CirclePointScript::update() {
  if (!circleObj || !startpointTrans) return;
  hs::RaycastHit hit;
  // Over a gap the marker stays at its last landing point.
  if (hs::Physics::raycast(startpointTrans->transform().position(), {0.0f, -1.0f, 0.0f}, kRayLength, _layer, hit))
    circleObj->transform().setPosition(hit.point);
}

namespace {
using C = CirclePointScript;
const bool registered = hs::describe<C>("CirclePointScript")
                            .field("circleObj", &C::circleObj)
                            .field("startpointTrans", &C::startpointTrans)
                            .field("_layer", &C::_layer)
                            .field("circlesize", &C::circlesize)
                            .done();
}  // namespace
