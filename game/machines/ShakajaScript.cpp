/*
 * Turns all claws of a grab about X from one slider value, keeping each claw's Y.
 */
#include "game/machines/ShakajaScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/JointMotion.h"
#include "game/machines/SliderHandler.h"

void ShakajaScript::update() {
  float s = SliderHandler::Slider5Val;
  if (s == 0.0f) return;
  static const JointMotion claw{0.0f, 30.0f, -30.0f, -20.0f, 50.0f};
  float dt = hs::Time::deltaTime();
  for (auto& c : Childstransforms) {
    if (!c) continue;
    hs::Transform& t = c->transform();
    // Angles are reported in [0, 360), so 350 has to be read as -10 to fit the limits of -20 to
    // 50.
    glm::vec3 e = t.localEulerAngles();
    t.setLocalEulerAngles({claw.apply(signedAngle(e.x), s, dt), e.y, 0.0f});
  }
}

namespace {
const bool registered =
    hs::describe<ShakajaScript>("ShakajaScript").field("Childstransforms", &ShakajaScript::Childstransforms).done();
}
