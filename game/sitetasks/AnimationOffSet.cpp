/*
 * Slides the main texture sideways by setting its offset from the game's clock in each update.
 */
#include "game/sitetasks/AnimationOffSet.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
const bool registered =
    hs::describe<AnimationOffSet>("AnimationOffSet").field("scrollSpeedmove", &AnimationOffSet::scrollSpeedmove).done();
}

void AnimationOffSet::awake() { meshrenderer = gameObject()->getComponent<hs::MeshRenderer>(); }

void AnimationOffSet::update() {
  // Computed from total time, not accumulated: at speed 0.5, 3 s gives offset 1.5.
  if (meshrenderer)
    meshrenderer->setTextureOffset("_MainTex", {static_cast<float>(hs::Time::time()) * scrollSpeedmove, 0.0f});
}
