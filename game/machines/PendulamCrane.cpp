/*
 * Moves a three-joint crane from the shared slider values: each frame the turntable and the
 * luffing arm are rotated and the second arm is shifted along Y. On start it swaps the mission
 * screen to this crane's own controls, and skips that when no mission controller exists.
 */
#include "game/machines/PendulamCrane.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/JointMotion.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"

namespace {
// The turntable's angle is taken in [0, 360) as the engine reports it, so with
// limits of a full turn each way it turns without end.
const JointMotion kTurntable{0.0f, -15.0f, 15.0f, -360.0f, 360.0f};
const JointMotion kLuff{0.0f, -10.0f, 10.0f, 30.0f, 60.0f};
const JointMotion kSlide{0.1f, 0.1f, -0.1f, 0.03f, 0.2f};
}  // namespace

void PendulamCrane::start() {
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  g->HideAllControls();
  if (g->PendulamCrane) g->PendulamCrane->setActive(true);
}

void PendulamCrane::update() {
  float dt = hs::Time::deltaTime();
  if (CraneCenter) {
    hs::Transform& t = CraneCenter->transform();
    // X and Z are written back as 0, so the turntable stays upright whatever tilt it had.
    t.setLocalEulerAngles({0.0f, kTurntable.apply(t.localEulerAngles().y, SliderHandler::Slider12Val, dt), 0.0f});
  }
  turnLocalAxis(Arm1.get(), 0, kLuff, SliderHandler::Slider10Val, dt);
  if (Arm2) {
    // p refers to the transform's own position, so assigning p.y moves the arm while X and Z stay
    // put.
    glm::vec3& p = Arm2->transform().localPosition;
    p.y = kSlide.apply(p.y, SliderHandler::Slider11Val, dt);
  }
}

namespace {
using C = PendulamCrane;
const bool registered = hs::describe<C>("PendulamCrane")
                            .field("CraneCenter", &C::CraneCenter)
                            .field("Arm1", &C::Arm1)
                            .field("Arm2", &C::Arm2)
                            .done();
}  // namespace
