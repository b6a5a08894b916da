// The on-screen steering follows the chosen steering mode, and the wheel steers the active vehicle.
#include <gtest/gtest.h>

#include "engine/ui/SteeringWheel.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// Anchors and pivot all sit at the parent's (0, 0) corner, so `at` is the widget's own corner
// there and `size` its full extent. The default is an empty array because inserting into a null
// json throws.
json widget(const std::string& name, glm::vec2 at, glm::vec2 size, json components = json::array()) {
  json rt = {
      {"type", "RectTransform"},          {"anchorMin", {0, 0}},          {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
      {"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}};
  components.insert(components.begin(), rt);
  return {{"name", name}, {"components", components}};
}

class SteeringControlsTest : public VehicleFixture {
protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    // The pointer is driven through static calls, so a press held over from an earlier test is
    // dropped before the new canvas is built.
    UiLayout::cancelPointer();
    const std::string base = "/Canvas/Car";
    json car = widget(
        "Car", {0, 0}, {1280, 720},
        {{{"type", "VehicleButtons"}},
         {{"type", "SteeringControls"}, {"buttons", {base + "/Left", base + "/Right"}}, {"wheel", base + "/Wheel"}}});
    car["children"] = {widget("Left", {40, 550}, {130, 130}, {{{"type", "HoldButton"}}}),
                       widget("Right", {190, 550}, {130, 130}, {{{"type", "HoldButton"}}}),
                       widget("Wheel", {40, 430}, {250, 250},
                              {{{"type", "SteeringWheel"},
                                {"onValueChanged", {{{"target", base}, {"op", "VehicleButtons.Steer"}}}}}})};
    json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
        {"children", {car}}};
    scene({flatGround(), vehicle("Truck", {0, 0.5f, 0}), canvas});
    // One frame lets SteeringControls show and hide its widgets before a test looks at them.
    frames(1);
  }
  static bool shown(const char* path) { return at(path)->activeSelf(); }
};

TEST_F(SteeringControlsTest, TheWheelModeSwapsTheButtonsForTheWheelAndBack) {
  EXPECT_TRUE(shown("/Canvas/Car/Left"));
  EXPECT_FALSE(shown("/Canvas/Car/Wheel"));
  VehicleController::steeringMode = 1;
  frames(1);
  EXPECT_FALSE(shown("/Canvas/Car/Left"));
  EXPECT_FALSE(shown("/Canvas/Car/Right"));
  EXPECT_TRUE(shown("/Canvas/Car/Wheel"));
  VehicleController::steeringMode = 2;  // tilt keeps the buttons
  frames(1);
  EXPECT_TRUE(shown("/Canvas/Car/Right"));
  EXPECT_FALSE(shown("/Canvas/Car/Wheel"));
}

// Follows a drag through the whole chain: SteeringWheel turns it into a value, onValueChanged
// passes that to VehicleButtons.Steer, and the vehicle's steer() shows the result.
TEST_F(SteeringControlsTest, TurningTheWheelSteersTheVehicleAndLettingGoStraightensIt) {
  VehicleController::steeringMode = 1;
  frames(1);
  // The wheel's corner (40, 430) plus half its 250 size gives (165, 555). The screen matches the
  // reference resolution, so pointer pixels equal canvas units.
  glm::vec2 screen(1280, 720), centre(165, 555);
  UiLayout::pointerDown(centre + glm::vec2(0, -100), screen);  // the top of the rim
  // From (165, 455) to (265, 555): y grows downwards, so top to right is clockwise. Both points
  // lie 100 from the centre, inside the widget's half width of 125.
  UiLayout::pointerMove(centre + glm::vec2(100, 0), screen);   // a quarter turn right
  frames(30);
  EXPECT_GT(car().steer(), 0.6f);
  UiLayout::pointerUp(centre + glm::vec2(100, 0), screen);
  frames(60);
  EXPECT_EQ(at("/Canvas/Car/Wheel")->getComponent<SteeringWheel>()->value(), 0.0f);
  EXPECT_NEAR(car().steer(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace hs::test
