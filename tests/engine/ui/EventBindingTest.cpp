/*
 * Follows event bindings from scene data to the calls they make on a target's component. Scenes
 * are loaded from JSON, a control is clicked or moved, or invokeAll is called directly, and the
 * operations leave their label, name and argument in UiRecorder::calls. The exact order of that
 * list shows which component was called, with which value, and that one failing binding does not
 * stop those after it. The last test checks that malformed bindings are refused at load time.
 */
#include <gtest/gtest.h>

#include "engine/data/DataLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventBinding.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

class EventBindingTest : public UiFixture {
protected:
  // The two recorders on Target share a class and differ only in their label, so the list shows
  // which one a binding picked. One binding omits the leading slash of its target and must still
  // find it.
  void loadTargets() {
    loadJson("S",
             {{"objects",
               {{{"name", "Target"}, {"components", {recorder("a"), recorder("b")}}},
                {{"name", "Plain"}},
                {{"name", "Controls"},
                 {"components",
                  {{{"type", "Button"},
                    {"onClick", {binding("/Target", "UiRecorder.Hit"), binding("Target", "UiRecorder.TakeFloat", 3)}}},
                   {{"type", "Slider"},
                    {"onValueChanged",
                     {binding("/Target", "UiRecorder.TakeFloat"),
                      binding("/Target", "UiRecorder.TakeString", "fixed")}}}}}}}}});
  }
};

TEST_F(EventBindingTest, AnArgumentIsPassedAsGivenAndWithoutOneTheControlsValueIs) {
  loadTargets();
  EXPECT_TRUE(at("/Controls")->getComponent<Button>()->click());
  // The binding without an argument receives the slider's new value, 0.25, while the one with
  // "fixed" ignores that value.
  at("/Controls")->getComponent<Slider>()->setValue(0.25f);
  // Only the first recorder on the target is called: bindings pick the first component of the class.
  EXPECT_EQ(UiRecorder::calls,
            (std::vector<std::string>{"a.Hit()", "a.TakeFloat(3)", "a.TakeFloat(0.25)", "a.TakeString(fixed)"}));
}

TEST_F(EventBindingTest, BrokenBindingsAreLoggedWithTargetAndOperationAndTheRestStillRun) {
  loadTargets();
  EventBinding destroyed;
  destroyed.operation = "UiRecorder.Hit";
  destroyed.targetPath = "/Gone";
  {
    // The object dies at the end of this block, which leaves the binding with a target that no
    // longer exists. The log can then name it only through targetPath.
    GameObject doomed("Gone");
    destroyed.target = &doomed;
  }
  auto make = [](const char* path, const char* op) { return EventBinding{at(path), op, nullptr, false, path}; };
  // TakeFloat exists and the target is alive, so this case fails only when the text argument is
  // used as a number.
  EventBinding throwing = make("/Target", "UiRecorder.TakeFloat");
  throwing.arg = "not a number";
  throwing.hasArg = true;
  struct Case {
    EventBinding binding;
    std::string logged;
  } cases[] = {
      {destroyed, "/Gone UiRecorder.Hit"},
      {make("/Plain", "UiRecorder.Hit"), "/Plain UiRecorder.Hit"},
      {make("/Target", "NoSuchType.Hit"), "/Target NoSuchType.Hit"},
      {make("/Target", "UiRecorder.NoSuchOperation"), "/Target UiRecorder.NoSuchOperation"},
      {make("/Target", "Hit"), "/Target Hit"},
      {throwing, "/Target UiRecorder.TakeFloat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    Log::clearHistory();
    // The broken binding goes first, so the Hit behind it runs only if the failure is contained.
    // The 1.0f stands for the control's value.
    EXPECT_NO_THROW(invokeAll({c.binding, make("/Target", "UiRecorder.Hit")}, 1.0f));
    EXPECT_TRUE(Log::contains(c.logged));
    ASSERT_FALSE(Log::history().empty());
    EXPECT_EQ(Log::history().back().level, LogLevel::Error);
  }
  // The list is not cleared between cases, so it must hold one "a.Hit()" for each of the six.
  EXPECT_EQ(UiRecorder::calls, std::vector<std::string>(std::size(cases), "a.Hit()"));
}

TEST_F(EventBindingTest, AHandlerThatDestroysItsOwnButtonDoesNotStopTheOtherBindings) {
  loadJson("S", {{"objects",
                  {{{"name", "Target"}, {"components", {recorder("t")}}},
                   {{"name", "Dialog"},
                    {"components",
                     {{{"type", "Button"},
                       {"onClick",
                        {binding("/Target", "UiRecorder.DestroyObject", "/Dialog"),
                         binding("/Target", "UiRecorder.Hit")}}}}}}}}});
  // The first binding destroys the object whose button is still working through its list; the
  // second must run all the same and the click still counts as taken.
  EXPECT_TRUE(at("/Dialog")->getComponent<Button>()->click());
  EXPECT_EQ(at("/Dialog"), nullptr);
  EXPECT_EQ(UiRecorder::calls, (std::vector<std::string>{"t.DestroyObject(Dialog)", "t.Hit()"}));
}

TEST_F(EventBindingTest, ACopiedTreeCallsItsOwnParts) {
  loadJson(
      "S",
      {{"objects",
        {{{"name", "Dialog"},
          {"children",
           {{{"name", "Panel"}, {"components", {recorder("original")}}},
            {{"name", "Ok"},
             {"components", {{{"type", "Button"}, {"onClick", {binding("/Dialog/Panel", "UiRecorder.Hit")}}}}}}}}}}}});
  GameObject* copy = instantiate(*at("/Dialog"));
  // The copy starts with the same label as its source, so it is renamed to tell the two apart. The
  // binding was written with the path /Dialog/Panel, yet in the copy it must lead to the copy's
  // own Panel.
  copy->find("Panel")->getComponent<UiRecorder>()->label = "copy";
  EXPECT_TRUE(copy->find("Ok")->getComponent<Button>()->click());
  EXPECT_TRUE(at("/Dialog/Ok")->getComponent<Button>()->click());
  EXPECT_EQ(UiRecorder::calls, (std::vector<std::string>{"copy.Hit()", "original.Hit()"}));
}

TEST_F(EventBindingTest, MalformedBindingsRejectTheFileAtTheField) {
  // The entries lack a target, lack an operation, leave out the class or the name after the dot,
  // point to an object that is not there, carry an unknown field, or are not an object at all.
  const json bad[] = {
      {{"op", "UiRecorder.Hit"}},
      {{"target", "/Target"}},
      {{"target", "/Target"}, {"op", "Hit"}},
      {{"target", "/Target"}, {"op", "UiRecorder."}},
      {{"target", "/Nowhere"}, {"op", "UiRecorder.Hit"}},
      {{"target", "/Target"}, {"op", "UiRecorder.Hit"}, {"argument", 1}},
      "/Target",
  };
  for (const json& b : bad) {
    SCOPED_TRACE(b.dump());
    Engine::get().reset();
    try {
      loadJson("S", {{"objects",
                      {{{"name", "Target"}, {"components", {recorder("t")}}},
                       {{"name", "B"}, {"components", {{{"type", "Button"}, {"onClick", {b}}}}}}}}});
      // Reached only when the load did not throw. An exception of another type passes the catch
      // below and fails the test as well.
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      // The reported place must mention onClick, so an error raised elsewhere in the scene does
      // not count as the expected refusal.
      EXPECT_NE(e.where.find("onClick"), std::string::npos) << e.where;
    }
  }
}

}  // namespace
}  // namespace hs::test
