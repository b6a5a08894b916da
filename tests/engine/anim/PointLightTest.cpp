/*
 * Loads scenes of lamps from JSON and checks two things: which lamps stand in the static list
 * PointLight::active(), and how reachAt() weakens with distance. The list is read again after
 * objects are hidden, shown and destroyed, so the order of those calls decides which lamp is
 * expected at which index.
 */
#include <gtest/gtest.h>

#include "engine/anim/PointLight.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class PointLightScene : public EngineFixture {};

// The fixed values here feed the numbers below: height 4 is why the probe points use y 4, and
// intensity 2 and range 10 set the two ends of the falloff.
json lamp(const char* name, float x, bool active = true) {
  return {{"name", name},
          {"active", active},
          {"position", {x, 4, 0}},
          {"components", {{{"type", "PointLight"}, {"color", {1, 0.5, 0.25}}, {"intensity", 2}, {"range", 10}}}}};
}

// The renderer's list holds exactly the lamps that are lit now: switched on
// with their objects, dropped when hidden or destroyed.
TEST_F(PointLightScene, TheActiveListFollowsTheLampsObjects) {
  loadJson("Lamps", {{"objects", {lamp("A", 0), lamp("B", 5, false), lamp("C", 10)}}});
  ASSERT_EQ(PointLight::active().size(), 2u);
  EXPECT_EQ(PointLight::active()[0]->gameObject()->name, "A");
  // Index 1 is C, because B was loaded inactive and took no place.
  EXPECT_EQ(PointLight::active()[1]->color, glm::vec3(1, 0.5f, 0.25f));
  EXPECT_EQ(PointLight::active()[1]->position(), glm::vec3(10, 4, 0));
  SceneManager::findByPath("/A")->setActive(false);
  SceneManager::findByPath("/B")->setActive(true);
  ASSERT_EQ(PointLight::active().size(), 2u);
  // A lamp switched on joins at the end: [A, C] loses A, then gains B, which gives [C, B].
  EXPECT_EQ(PointLight::active()[0]->gameObject()->name, "C");
  EXPECT_EQ(PointLight::active()[1]->gameObject()->name, "B");
  destroy(SceneManager::findByPath("/B"));
  destroy(SceneManager::findByPath("/C"));
  frames(1);
  EXPECT_TRUE(PointLight::active().empty());
}

TEST_F(PointLightScene, ItsReachFallsSmoothlyToNothingAtItsRange) {
  loadJson("Lamps", {{"objects", {lamp("A", 0)}}});
  const PointLight& l = *PointLight::active().at(0);
  EXPECT_FLOAT_EQ(l.reachAt({0, 4, 0}), 2.0f);
  float near = l.reachAt({0, 4, 3}), far = l.reachAt({0, 4, 7});
  EXPECT_GT(near, far);
  EXPECT_GT(far, 0.0f);
  EXPECT_FLOAT_EQ(l.reachAt({0, 4, 10}), 0.0f);
  EXPECT_FLOAT_EQ(l.reachAt({0, 4, 25}), 0.0f);
}

}  // namespace
}  // namespace hs::test
