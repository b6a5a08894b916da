// Device events through the window's input routing, as the game loop pumps them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/device/KeyBindings.h"
#include "engine/platform/Config.h"
#include "engine/platform/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using nlohmann::json;

class WindowInputTest : public hs::test::RenderFixture {
protected:
  void axis(SDL_GameControllerAxis which, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(which);
    e.caxis.value = static_cast<Sint16>(value);
    SDL_PushEvent(&e);
  }
  void button(SDL_GameControllerButton which, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(which);
    SDL_PushEvent(&e);
  }
  // A machine panel: two spring-back sliders around 0 and a third one.
  void loadPanel() {
    auto slider = [](const char* name, float y) {
      return json{{"name", name},
                  {"components",
                   {{{"type", "RectTransform"}, {"anchoredPosition", {0, y}}, {"sizeDelta", {300, 50}}},
                    {{"type", "Slider"}, {"springBack", true}, {"minValue", -1}, {"maxValue", 1}}}}};
    };
    loadJson("Panel", {{"objects",
                        {{{"name", "Canvas"},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                          {"children", {slider("Boom", -100), slider("Arm", 0), slider("Bucket", 100)}}}}}});
    frames(1);
  }
  static float value(const std::string& path) { return at(path)->getComponent<hs::Slider>()->value(); }
};

TEST_F(WindowInputTest, KeysArriveUnderTheirNamesAndLeaveWhenReleased) {
  stage.key(SDL_SCANCODE_W, true);
  stage.key(SDL_SCANCODE_UP, true);
  stage.key(SDL_SCANCODE_LEFT, true);
  frames(1);
  EXPECT_TRUE(hs::Input::getKey("W"));
  EXPECT_EQ(hs::Input::getAxis("Vertical"), 1.0f);
  EXPECT_EQ(hs::Input::getAxis("Horizontal"), -1.0f);
  stage.key(SDL_SCANCODE_W, false);
  frames(1);
  EXPECT_FALSE(hs::Input::getKey("W"));
  EXPECT_TRUE(hs::Input::getKeyUp("W"));
  // The console taking the keyboard lets go of what was held.
  stage.input->setKeyboardEnabled(false);
  frames(1);
  EXPECT_FALSE(hs::Input::getKey("Left"));
}

TEST_F(WindowInputTest, AControllerDrivesWithStickAndTriggersAndPressesKeys) {
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
  stage.pump();
  EXPECT_FLOAT_EQ(hs::Input::getAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(hs::Input::getAxis("Vertical"), 1.0f);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);  // the brake pedal
  stage.pump();
  EXPECT_FLOAT_EQ(hs::Input::getAxis("Vertical"), -1.0f);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  stage.pump();
  EXPECT_EQ(hs::Input::getAxis("Horizontal"), 0.0f);
  button(SDL_CONTROLLER_BUTTON_START, true);
  stage.pump();
  frames(1);
  EXPECT_TRUE(hs::Input::getKeyDown("Escape"));
}

// The configuration names the keys of further buttons; the built-in ones stay unless it overrides them.
TEST_F(WindowInputTest, TheConfigurationGivesButtonsTheirKeys) {
  hs::Config::set("input.gamepad.y", "C");
  hs::Config::set("input.gamepad.a", "J");
  button(SDL_CONTROLLER_BUTTON_Y, true);
  button(SDL_CONTROLLER_BUTTON_A, true);
  button(SDL_CONTROLLER_BUTTON_B, true);
  stage.pump();
  frames(1);
  EXPECT_TRUE(hs::Input::getKeyDown("C"));
  EXPECT_TRUE(hs::Input::getKeyDown("J"));
  EXPECT_FALSE(hs::Input::getKey("Space"));
  EXPECT_TRUE(hs::Input::getKeyDown("Escape"));
  button(SDL_CONTROLLER_BUTTON_Y, false);
  stage.pump();
  frames(1);
  EXPECT_FALSE(hs::Input::getKey("C"));
  hs::Config::clear();
}

// A player's bindings: the bound key and button press the action's game key,
// the defaults moved away press nothing, and a capture takes the next press.
TEST_F(WindowInputTest, BoundKeysAndButtonsPressTheirActionsGameKey) {
  hs::Config::set("input.gamepad.y", "C");
  hs::KeyBindings::setActions({{"View", "C", ""}, {"Brake", "Space", ""}});
  ASSERT_TRUE(hs::KeyBindings::bind("View", "K"));
  ASSERT_TRUE(hs::KeyBindings::bind("View", "Pad.leftshoulder"));
  stage.key(SDL_SCANCODE_K, true);
  button(SDL_CONTROLLER_BUTTON_Y, true);
  stage.pump();
  frames(1);
  EXPECT_TRUE(hs::Input::getKeyDown("C"));
  EXPECT_FALSE(hs::Input::getKey("K"));
  stage.key(SDL_SCANCODE_K, false);
  stage.key(SDL_SCANCODE_C, true);  // View's old key now does nothing
  stage.pump();
  frames(2);
  EXPECT_FALSE(hs::Input::getKey("C")) << "neither C nor the configured Y works View any more";
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  stage.pump();
  frames(1);
  EXPECT_TRUE(hs::Input::getKeyDown("C"));
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  hs::KeyBindings::captureFor("Brake");
  stage.key(SDL_SCANCODE_B, true);
  stage.pump();
  frames(1);
  EXPECT_FALSE(hs::Input::getKey("B")) << "the captured press does not reach the game";
  EXPECT_EQ(hs::KeyBindings::keyOf("Brake"), "B");
  EXPECT_TRUE(hs::KeyBindings::capturing().empty());
  hs::KeyBindings::resetToDefaults();
  hs::KeyBindings::setActions({});
  hs::Config::clear();
}

// W/A/S/D drive beside the arrows while the drive actions keep their keys; a
// key bound in their place (kept in the store across a restart) replaces both.
TEST_F(WindowInputTest, TheDriveActionsAlternateKeysGiveWayToABoundKey) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("heavysite-wasd-" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  std::vector<hs::KeyBindings::Action> actions{
      {"Forward", "Up", "", {"W"}}, {"Left", "Left", "", {"A"}}, {"Right", "Right", "", {"D"}}, {"Slider1Up", "R", ""}};
  auto boot = [&] {
    hs::SettingsStore::open(file.string());
    hs::KeyBindings::setActions(actions);
  };
  auto axes = [&](SDL_Scancode key) {
    stage.key(key, true);
    frames(1);
    glm::vec2 read(hs::Input::getAxis("Horizontal"), hs::Input::getAxis("Vertical"));
    stage.key(key, false);
    frames(1);
    return read;
  };
  boot();
  EXPECT_EQ(axes(SDL_SCANCODE_W), glm::vec2(0, 1));
  EXPECT_EQ(axes(SDL_SCANCODE_A), glm::vec2(-1, 0));
  stage.key(SDL_SCANCODE_W, true);
  stage.key(SDL_SCANCODE_UP, true);
  stage.key(SDL_SCANCODE_W, false);
  frames(1);
  EXPECT_EQ(hs::Input::getAxis("Vertical"), 1.0f) << "the arrow still held after W is let go";
  stage.key(SDL_SCANCODE_UP, false);
  ASSERT_TRUE(hs::KeyBindings::bind("Forward", "I"));
  ASSERT_TRUE(hs::KeyBindings::bind("Left", "Pad.leftshoulder"));
  ASSERT_TRUE(hs::KeyBindings::bind("Slider1Up", "D"));

  hs::SettingsStore::close();
  hs::KeyBindings::setActions({});
  boot();
  struct Case {
    SDL_Scancode key;
    glm::vec2 drive;
    const char* why;
  };
  for (Case c :
       {Case{SDL_SCANCODE_I, {0, 1}, "the bound key drives"}, Case{SDL_SCANCODE_W, {0, 0}, "W went with the default"},
        Case{SDL_SCANCODE_UP, {0, 0}, "so did the arrow"},
        Case{SDL_SCANCODE_A, {-1, 0}, "a button binding leaves the keys"},
        Case{SDL_SCANCODE_D, {0, 0}, "D taken by a slider"},
        Case{SDL_SCANCODE_RIGHT, {1, 0}, "the arrow still steers"}})
    EXPECT_EQ(axes(c.key), c.drive) << c.why;
  hs::KeyBindings::setActions({});
  hs::SettingsStore::close();
  fs::remove(file);
}

TEST_F(WindowInputTest, TheRightStickWorksTheTwoLeadingSlidersAndLetsThemSpringBack) {
  loadPanel();
  axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767);  // up
  axis(SDL_CONTROLLER_AXIS_RIGHTX, -32767);  // left
  stage.pump();
  stage.input->update();
  EXPECT_FLOAT_EQ(value("/Canvas/Boom"), 1.0f);
  EXPECT_FLOAT_EQ(value("/Canvas/Arm"), -1.0f);
  EXPECT_FLOAT_EQ(value("/Canvas/Bucket"), 0.0f) << "only the two leading sliders";
  axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
  stage.pump();
  stage.input->update();
  EXPECT_FLOAT_EQ(value("/Canvas/Boom"), 0.0f) << "released, it springs back";
  EXPECT_FLOAT_EQ(value("/Canvas/Arm"), -1.0f) << "still held";
}

TEST_F(WindowInputTest, AFingerWorksTheWidgetsLikeTheMouse) {
  loadPanel();
  stage.draw();
  hs::Rect arm = stage.rectOf("/Canvas/Arm");
  auto finger = [&](Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = at.x / 1280.0f;
    e.tfinger.y = at.y / 720.0f;
    SDL_PushEvent(&e);
    stage.pump();
  };
  finger(SDL_FINGERDOWN, {arm.x + arm.width * 0.75f, arm.center().y});
  EXPECT_NEAR(value("/Canvas/Arm"), 0.5f, 0.02f);
  finger(SDL_FINGERMOTION, {arm.x + arm.width, arm.center().y});
  EXPECT_NEAR(value("/Canvas/Arm"), 1.0f, 0.02f);
  finger(SDL_FINGERUP, {arm.x + arm.width, arm.center().y});
  EXPECT_FLOAT_EQ(value("/Canvas/Arm"), 0.0f) << "lifting the finger releases the spring-back slider";
}

}  // namespace
