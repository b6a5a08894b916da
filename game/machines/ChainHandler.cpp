/*
 * Scrolls a track's texture along its first axis by an offset computed from the clock, the
 * machine's speed and a scale. start() takes the renderer from the component's own object, and
 * without one update() does nothing.
 */
#include "game/machines/ChainHandler.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

void ChainHandler::start() { meshrenderer = gameObject()->getComponent<hs::MeshRenderer>(); }

void ChainHandler::update() {
  if (!meshrenderer) return;
  // A missing controller counts as standing still. At 10 seconds, speed 4 and scale 0.5 give an
  // offset of 20.
  float speed = cantroller ? cantroller->speed() : 0.0f;
  // From scratch every frame, so the track follows the current speed at once.
  float offset = static_cast<float>(hs::Time::time()) * speed * scrollSpeedmove;
  meshrenderer->setTextureOffset("_MainTex", {offset, 0.0f});
}

namespace {
using C = ChainHandler;
const bool registered = hs::describe<C>("ChainHandler")
                            .field("scrollSpeedmove", &C::scrollSpeedmove)
                            .field("meshrenderer", &C::meshrenderer)
                            .field("cantroller", &C::cantroller)
                            .done();
}  // namespace
