/*
 * Checks the landing marker under a crane hook by moving the hook and reading where the circle
 * ends up. The marker looks down from its start point for a surface on its own layer, and when
 * none is in reach the circle keeps its last place.
 */
#include "game/machines/CirclePointScript.h"
#include "tests/game/machines/MachineFixture.h"

namespace {

using nlohmann::json;

class CirclePointScriptTest : public MachineFixture {};

TEST_F(CirclePointScriptTest, MarkerSitsBelowThePointAndStaysAtItsLastLandingOverAGap) {
  // The deck is 1 thick around y = 2, so its top is at 2.5, the height expected below.
  json deck = object("Deck", {0, 2, 0}, {boxCollider({10, 1, 10})});
  deck["layer"] = 8;
  json roof = object("Roof", {30, 6, 0}, {boxCollider({4, 1, 4})});  // on a layer the marker ignores
  json hook = object("Hook", {2, 12, 1}, json::array());
  json marker =
      object("Marker", {},
             {{{"type", "CirclePointScript"}, {"startpointTrans", "/Hook"}, {"_layer", 1 << 8}, {"circlesize", 1.2}}});
  loadJson("Site", {{"objects", {deck, roof, hook, marker}}});
  frames(2);
  hs::GameObject* circle = at("/CirclePointer");
  EXPECT_TRUE(circle->activeSelf());
  // The scale is 2 although the layout's circlesize is 1.2.
  EXPECT_NEAR(circle->transform().localScale.x, 2.0f, 1e-5f);
  EXPECT_LT(glm::length(circle->transform().position() - glm::vec3(2, 2.5f, 1)), 1e-3f);
  at("/Hook")->transform().setPosition({30, 12, 0});  // over the roof and the gap below it
  frames(2);
  EXPECT_LT(glm::length(circle->transform().position() - glm::vec3(2, 2.5f, 1)), 1e-3f);
  at("/Hook")->transform().setPosition({-3, 18, -3});  // above the deck but 15.5 units up
  frames(2);
  EXPECT_LT(glm::length(circle->transform().position() - glm::vec3(2, 2.5f, 1)), 1e-3f);
  // Now 13.5 above the deck, which is within reach.
  at("/Hook")->transform().setPosition({-3, 16, -3});
  frames(2);
  EXPECT_LT(glm::length(circle->transform().position() - glm::vec3(-3, 2.5f, -3)), 1e-3f);
}

}  // namespace
