/*
 * Loads one spinning object and compares its rotation before and after a second of game time,
 * first at normal speed and then with the time scale at zero.
 */
#include <gtest/gtest.h>

#include "engine/anim/Spinner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class SpinnerScene : public EngineFixture {};

TEST_F(SpinnerScene, TurnsAboutItsLocalAxisInGameTimeOnly) {
  // The tilt of -12 degrees sets the local z axis apart from the world's, so a turn about the
  // world axis would fail the checks below.
  json drum = {{"name", "Drum"},
               {"rotation", {-12, 0, 0}},
               {"components", {{{"type", "Spinner"}, {"axis", {0, 0, 1}}, {"degreesPerSecond", 90}}}}};
  loadJson("Spin", {{"objects", {drum}}});
  Transform& t = SceneManager::findByPath("/Drum")->transform();
  glm::quat start = t.localRotation;
  glm::vec3 axisBefore = t.localRotation * glm::vec3(0, 0, 1);
  step(1.0);
  // Taking the start rotation off from the left leaves the turn in the object's own frame: 90
  // degrees per second for one second.
  glm::quat turned = glm::inverse(start) * t.localRotation;
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 90.0f, 1.0f);
  EXPECT_NEAR(glm::dot(glm::axis(turned), glm::vec3(0, 0, 1)), 1.0f, 1e-3f);             // about its own axis
  EXPECT_NEAR(glm::dot(t.localRotation * glm::vec3(0, 0, 1), axisBefore), 1.0f, 1e-4f);  // which stays put
  Time::setTimeScale(0.0f);
  glm::quat paused = t.localRotation;
  step(1.0);
  // Two unit quaternions for the same rotation have a dot product of 1.
  EXPECT_NEAR(glm::dot(paused, t.localRotation), 1.0f, 1e-6f);
  Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace hs::test
