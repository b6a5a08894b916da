/*
 * Loads three lamps, then hides, shows and destroys them, checking that Light::active() follows
 * along in the order they were switched on.
 */
#include <gtest/gtest.h>

#include "engine/anim/Light.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class LightScene : public EngineFixture {};

json lamp(const char* name, float x, bool active = true) {
  return {{"name", name},
          {"active", active},
          {"position", {x, 4, 0}},
          {"components", {{{"type", "Light"}, {"color", {1, 0.5, 0.25, 1}}, {"intensity", 2}, {"range", 10}}}}};
}

// The renderer's list holds exactly the lamps that are lit now: switched on
// with their objects, dropped when hidden or destroyed.
TEST_F(LightScene, TheActiveListFollowsTheLampsObjects) {
  loadJson("Lamps", {{"objects", {lamp("A", 0), lamp("B", 5, false), lamp("C", 10)}}});
  // B starts hidden, so the entry at index 1 is C, at x = 10.
  ASSERT_EQ(Light::active().size(), 2u);
  EXPECT_EQ(Light::active()[0]->gameObject()->name, "A");
  EXPECT_EQ(Light::active()[1]->color, glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(Light::active()[1]->gameObject()->transform().position(), glm::vec3(10, 4, 0));
  SceneManager::findByPath("/A")->setActive(false);
  SceneManager::findByPath("/B")->setActive(true);
  ASSERT_EQ(Light::active().size(), 2u);
  // A's leaving moves C to the front, and B joins at the end although it was loaded before C.
  EXPECT_EQ(Light::active()[0]->gameObject()->name, "C");
  EXPECT_EQ(Light::active()[1]->gameObject()->name, "B");
  destroy(SceneManager::findByPath("/B"));
  destroy(SceneManager::findByPath("/C"));
  // The list is read only after a frame, so destroy need not act at once. A is still hidden, so
  // nothing remains.
  frames(1);
  EXPECT_TRUE(Light::active().empty());
}

}  // namespace
}  // namespace hs::test
