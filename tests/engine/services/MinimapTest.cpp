/*
 * Loads a small site with a truck, a bay and a map, then checks where the map puts its two
 * markers. Tests reach the map through Minimap::main, hand it an object to follow and read the
 * marker's anchored position, running a frame first when the object has moved.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Minimap.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A 200-unit map showing 100 m around (10, 20), and a truck on the site.
class MinimapTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    loadJson("Site", json::parse(R"({"objects": [
      {"name": "Truck", "position": [10, 0, 20]},
      {"name": "Bay", "position": [-15, 0, 45]},
      {"name": "Map", "components": [
         {"type": "RectTransform", "sizeDelta": [200, 200]},
         {"type": "Minimap", "playerMarker": "/Map/Marker", "targetMarker": "/Map/Target",
          "worldCenter": [10, 20], "worldSize": 100}],
       "children": [{"name": "Marker", "components": [{"type": "RectTransform", "sizeDelta": [16, 16]}]},
                    {"name": "Target", "components": [{"type": "RectTransform", "sizeDelta": [16, 16]}]}]}]})"));
    frames(1);
  }
  static Minimap& map() { return *Minimap::main(); }
  static glm::vec2 marker() { return at("/Map/Marker")->getComponent<RectTransform>()->anchoredPosition; }
  static bool markerShown() { return at("/Map/Marker")->activeSelf(); }
};

TEST_F(MinimapTest, TheMarkerFollowsTheObjectWithNorthUp) {
  ASSERT_EQ(Minimap::main(), at("/Map")->getComponent<Minimap>());
  EXPECT_FALSE(markerShown());  // nothing followed yet
  map().SetPlayer(at("/Truck"));
  // The marker shows and is placed as soon as the object is set, with no frame in between.
  EXPECT_TRUE(markerShown());
  EXPECT_EQ(marker(), glm::vec2(0.0f, 0.0f));
  at("/Truck")->transform().localPosition = {35, 0, 30};  // 25 m east, 10 m north
  frames(1);
  // 200 map units over 100 m make 2 units per metre, so 25 m east gives 50. 10 m north gives -20
  // because y grows downwards on the map.
  EXPECT_EQ(marker(), glm::vec2(50.0f, -20.0f));
}

TEST_F(MinimapTest, TheMarkerKeepsToTheEdgeOutsideTheMap) {
  map().SetPlayer(at("/Truck"));
  at("/Truck")->transform().localPosition = {-500, 0, -900};
  frames(1);
  // Unclamped this would be (-1020, 1840); each axis is held to half the map's size, 100 units.
  EXPECT_EQ(marker(), glm::vec2(-100.0f, 100.0f));
}

TEST_F(MinimapTest, ClearingOrLosingTheObjectHidesTheMarker) {
  map().SetPlayer(at("/Truck"));
  map().ClearPlayer();
  EXPECT_FALSE(markerShown());
  map().SetPlayer(at("/Truck"));
  // The object goes without a ClearPlayer call, so the map itself has to notice the loss.
  destroy(at("/Truck"));
  frames(2);
  EXPECT_FALSE(markerShown());
}

TEST_F(MinimapTest, TheTargetHasAMarkerOfItsOwn) {
  map().SetPlayer(at("/Truck"));
  EXPECT_FALSE(at("/Map/Target")->activeSelf());
  map().SetTarget(at("/Bay"));
  ASSERT_TRUE(at("/Map/Target")->activeSelf());
  // The bay lies 25 m west and 25 m north of the centre, hence -50 on both axes.
  EXPECT_EQ(at("/Map/Target")->getComponent<RectTransform>()->anchoredPosition, glm::vec2(-50.0f, -50.0f));
  EXPECT_EQ(marker(), glm::vec2(0.0f, 0.0f));
  map().ClearTarget();
  EXPECT_FALSE(at("/Map/Target")->activeSelf());
  EXPECT_TRUE(markerShown());
}

}  // namespace
}  // namespace hs::test
