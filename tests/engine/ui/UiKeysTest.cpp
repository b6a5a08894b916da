/*
 * Taps keys and checks which button reports a click while several buttons are bound to Escape.
 * Each button has a recorder of its own, so the name in a recorded call tells which one got the
 * key. A tapped key goes to a single button, the top one a tap could reach, and one that is
 * covered or cannot be used is passed over.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

json keyButton(const std::string& name, json rect, const std::string& key, const std::string& target) {
  return {{"name", name},
          {"components",
           {rect,
            {{"type", "Image"}},
            {{"type", "Button"}, {"key", key}, {"onClick", {binding("/" + target, "UiRecorder.Hit")}}}}}};
}

// A heads-up button and a full-screen dialog over it, both taking Escape.
class UiKeysTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    json corner = rectTransform({1, 0}, {1, 0}, {1, 0}, {-20, 20}, {80, 80});
    json full = rectTransform({0, 0}, {1, 1}, {.5, .5}, {0, 0}, {0, 0});
    // The full-screen image is what covers Pause once the dialog is active. Other and Resume lie
    // side by side, 365..515 and 565..715 on a 1280 wide screen, so it is their order and not an
    // overlap that puts Resume, the later one, first.
    json dialog = {
        {"name", "Dialog"},
        {"active", false},
        {"components", {full, {{"type", "Image"}}}},
        {"children",
         {keyButton("Other", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {-200, 0}, {150, 60}), "Escape", "other"),
          keyButton("Resume", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {150, 60}), "Escape", "resume")}}};
    json side = keyButton("Side", rectTransform({0, 1}, {0, 1}, {0, 1}, {20, -20}, {80, 80}), "C", "side");
    loadJson("S", {{"objects",
                    {{{"name", "hud"}, {"components", {recorder("hud")}}},
                     {{"name", "resume"}, {"components", {recorder("resume")}}},
                     {{"name", "other"}, {"components", {recorder("other")}}},
                     {{"name", "side"}, {"components", {recorder("side")}}},
                     canvasObject("Canvas", {keyButton("Pause", corner, "Escape", "hud"), side, dialog})}}});
    frames(1);
  }
  std::vector<std::string> press(std::initializer_list<const char*> keys) {
    UiRecorder::calls.clear();
    // The keys are tapped before a frame runs, so they arrive together in the same one.
    for (const char* k : keys) Input::tapKey(k);
    // The second frame would reveal a tap that fires twice.
    frames(2);
    return UiRecorder::calls;
  }
  using Calls = std::vector<std::string>;
};

TEST_F(UiKeysTest, APressReachesOnlyTheTopMostButtonThatATapWouldReach) {
  EXPECT_EQ(press({"Escape"}), Calls{"hud.Hit()"});
  at("/Canvas/Dialog")->setActive(true);  // covers the heads-up button
  EXPECT_EQ(press({"Escape"}), Calls{"resume.Hit()"});
  // A button that is not interactable does not swallow the key: it moves on to the next candidate,
  // Other.
  at("/Canvas/Dialog/Resume")->getComponent<Button>()->interactable = false;
  EXPECT_EQ(press({"Escape"}), Calls{"other.Hit()"});
  at("/Canvas/Dialog/Other")->setActive(false);
  EXPECT_TRUE(press({"Escape"}).empty()) << "the covered button takes no key";
}

TEST_F(UiKeysTest, EachKeyOfAFrameReachesItsOwnButton) {
  Calls calls = press({"Escape", "C"});
  // Which of the two buttons reports first is left open, so the calls are sorted before comparing.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (Calls{"hud.Hit()", "side.Hit()"}));
}

TEST_F(UiKeysTest, AButtonWithItsKeySwitchedOffStillTakesClicks) {
  Button* pause = at("/Canvas/Pause")->getComponent<Button>();
  // This switch cuts off the key alone; click() does not depend on it.
  pause->keyEnabled = false;
  EXPECT_TRUE(press({"Escape"}).empty());
  EXPECT_TRUE(pause->click());
}

}  // namespace
}  // namespace hs::test
