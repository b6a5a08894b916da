/*
 * Checks when a button accepts a click and passes it to its bindings. SetUp loads a scene where
 * the button Ok, inside Panel and Canvas, is bound to Hit on the recorder labelled t, so a
 * delivered click leaves "t.Hit()" in the shared list UiRecorder::calls. The tests click directly,
 * or press keys through Input and run frames before they read that list.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

class ButtonTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    loadJson(
        "S",
        {{"objects",
          {{{"name", "Target"}, {"components", {recorder("t")}}},
           canvasObject("Canvas",
                        {{{"name", "Panel"},
                          {"children",
                           {{{"name", "Ok"},
                             {"components",
                              {{{"type", "Button"}, {"onClick", {binding("/Target", "UiRecorder.Hit")}}}}}}}}}})}}});
    frames(1);
  }
  Button& ok() { return *at("/Canvas/Panel/Ok")->getComponent<Button>(); }
};

TEST_F(ButtonTest, ClicksAreRefusedUnlessActiveEnabledAndInteractableAndRefusalFollowsTheState) {
  struct Case {
    const char* name;
    std::function<void(Button&, bool)> set;  // false: make the button refuse, true: restore it
  } cases[] = {
      {"inactive parent", [](Button& b, bool on) { b.gameObject()->parent()->setActive(on); }},
      {"inactive object", [](Button& b, bool on) { b.gameObject()->setActive(on); }},
      {"disabled component", [](Button& b, bool on) { b.setEnabled(on); }},
      {"not interactable", [](Button& b, bool on) { b.interactable = on; }},
  };
  // Each case undoes its own change, so the next one starts from a button that accepts clicks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiRecorder::calls.clear();
    c.set(ok(), false);
    EXPECT_FALSE(ok().click());
    EXPECT_TRUE(UiRecorder::calls.empty());
    c.set(ok(), true);
    EXPECT_TRUE(ok().click());
    EXPECT_EQ(UiRecorder::calls, std::vector<std::string>{"t.Hit()"});
  }
}

TEST_F(ButtonTest, AButtonWithoutBindingsStillTakesTheClick) {
  ok().onClick.clear();
  // The result tells whether the click was accepted, not whether a binding ran.
  EXPECT_TRUE(ok().click());
  EXPECT_TRUE(UiRecorder::calls.empty());
}

// The shortcut clicks once per press, and only a button that would take a click.
TEST_F(ButtonTest, ItsKeyClicksItOncePerPressWhileItTakesClicks) {
  ok().key = std::string("C");
  Input::pressKey("C");
  frames(3);  // held: still one click
  Input::releaseKey("C");
  frames(1);
  EXPECT_EQ(UiRecorder::calls, std::vector<std::string>{"t.Hit()"});
  UiRecorder::calls.clear();
  ok().interactable = false;
  Input::tapKey("C");
  frames(1);
  // The earlier tap of C came while the button refused clicks and must not be caught up on once it
  // accepts them again. X is a different key, so it must not click either.
  Input::tapKey("X");
  ok().interactable = true;
  frames(1);
  EXPECT_TRUE(UiRecorder::calls.empty());
}

}  // namespace
}  // namespace hs::test
