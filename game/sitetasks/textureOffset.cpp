/*
 * Scrolls a texture by writing a new offset each frame; without a renderer it does nothing.
 */
#include "game/sitetasks/textureOffset.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
const bool registered =
    hs::describe<textureOffset>("textureOffset").field("scrollSpeed", &textureOffset::scrollSpeed).done();
}

void textureOffset::awake() { rend = gameObject()->getComponent<hs::MeshRenderer>(); }

void textureOffset::update() {
  // The offset comes from the total time, not from a running sum: at speed 0.5 it is 2 after 4 s.
  if (rend) rend->setTextureOffset("_MainTex", {0.0f, static_cast<float>(hs::Time::time()) * scrollSpeed});
}
