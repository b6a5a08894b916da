/*
 * Loads a screen with many kinds of widget from JSON and checks that the values arrive in the
 * matching fields, among them an enum, vectors, references to other objects and bindings. It then
 * clicks a button and moves and releases a slider, and compares the recorded calls once at the
 * end, which also shows that loading itself notified nobody. A second test puts an unknown word
 * into the same document and expects the load to fail with an error that names the field.
 */
#include <gtest/gtest.h>

#include "engine/data/DataLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

// One screen of every widget, every field set by its data name.
const json kScreen = json::parse(R"({"objects": [
  {"name": "Target", "components": [{"type": "UiRecorder", "label": "t"}]},
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Hud", "components": [
     {"type": "Canvas", "renderMode": "camera", "worldCamera": "/Main Camera",
      "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.25, "sortingOrder": 3}],
   "children": [
    {"name": "Timer", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
        "anchoredPosition": [0, 12], "sizeDelta": [-20, 48]},
       {"type": "Text", "text": "02:30", "fontSize": 40, "color": [1, 0.5, 0, 1], "alignment": "right", "bold": true}]},
    {"name": "Filler", "components": [
       {"type": "RectTransform"},
       {"type": "Image", "color": [0, 1, 0, 0.5], "sprite": "bar", "fillMethod": "horizontal",
        "fillAmount": 1.7, "raycastTarget": false}]},
    {"name": "Next", "components": [
       {"type": "RectTransform"},
       {"type": "Button", "interactable": false,
        "onClick": [{"target": "/Target", "op": "UiRecorder.TakeString", "arg": "next"}]}]},
    {"name": "Age", "components": [
       {"type": "RectTransform"},
       {"type": "Slider", "value": 70.4, "minValue": 0, "maxValue": 65, "wholeNumbers": true,
        "interactable": false, "springBack": true, "keyPositive": "W", "keyNegative": "S",
        "onValueChanged": [{"target": "Target", "op": "UiRecorder.TakeFloat"}],
        "onRelease": [{"target": "/Target", "op": "UiRecorder.Hit"}]}]},
    {"name": "Grid", "components": [
       {"type": "RectTransform"},
       {"type": "ScrollRect", "content": "/Hud/Grid/Row", "horizontal": false, "vertical": true,
        "horizontalNormalizedPosition": 0.25, "verticalNormalizedPosition": 0.75}],
     "children": [{"name": "Row", "components": [{"type": "RectTransform"}]}]}
  ]}
]})");

class UiSceneJsonTest : public UiFixture {
protected:
  template <class T>
  static T& on(const std::string& path) {
    // The path has to name a loaded object that carries a T.
    return *at(path)->getComponent<T>();
  }
};

TEST_F(UiSceneJsonTest, AScreenFileSetsEveryWidgetFieldByName) {
  loadJson("S", kScreen);
  const Canvas& hud = on<Canvas>("/Hud");
  EXPECT_EQ(hud.renderMode, Canvas::RenderMode::ScreenSpaceCamera);
  // The file gives the path of an object, and the reference resolves to the Camera component on
  // it.
  EXPECT_EQ(hud.worldCamera.get(), &on<Camera>("/Main Camera"));
  EXPECT_EQ(hud.referenceResolution, glm::vec2(1920, 1080));
  // Exact comparison works because 0.25 has an exact binary form, as do the fractions in the other
  // fields compared this way.
  EXPECT_EQ(hud.matchWidthOrHeight, 0.25f);
  EXPECT_EQ(hud.sortingOrder, 3);

  const RectTransform& timerRect = on<RectTransform>("/Hud/Timer");
  EXPECT_EQ(timerRect.anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(timerRect.anchorMax, glm::vec2(1, 0));
  EXPECT_EQ(timerRect.pivot, glm::vec2(0.5f, 0));
  EXPECT_EQ(timerRect.anchoredPosition, glm::vec2(0, 12));
  EXPECT_EQ(timerRect.sizeDelta, glm::vec2(-20, 48));
  const Text& timer = on<Text>("/Hud/Timer");
  EXPECT_EQ(timer.text, "02:30");
  EXPECT_EQ(timer.fontSize, 40);
  EXPECT_EQ(timer.color, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(timer.alignment, "right");
  EXPECT_TRUE(timer.bold);

  const Image& filler = on<Image>("/Hud/Filler");
  EXPECT_EQ(filler.color, glm::vec4(0, 1, 0, 0.5f));
  EXPECT_EQ(filler.sprite, "bar");
  EXPECT_EQ(filler.fillMethod, "horizontal");
  // The file says 1.7, so loading has to apply the same clamp as the setter.
  EXPECT_EQ(filler.fillAmount(), 1.0f);
  EXPECT_FALSE(filler.raycastTarget);
  // Defaults stay where the file is silent.
  EXPECT_EQ(on<RectTransform>("/Hud/Filler").sizeDelta, glm::vec2(100));

  Button& next = on<Button>("/Hud/Next");
  EXPECT_FALSE(next.interactable);
  // The file's false has just been checked; click() needs the button usable to reach its binding.
  next.interactable = true;
  EXPECT_TRUE(next.click());

  Slider& age = on<Slider>("/Hud/Age");
  // Clamping 70.4 as soon as it is read, against the default maximum of 1, would leave 1. The
  // range from the file has to count instead, which cuts it to 65.
  EXPECT_EQ(age.value(), 65.0f);  // set before its range in the file, and still inside it
  EXPECT_EQ(age.minValue, 0.0f);
  EXPECT_EQ(age.maxValue, 65.0f);
  EXPECT_TRUE(age.wholeNumbers);
  EXPECT_FALSE(age.interactable);
  EXPECT_TRUE(age.springBack);
  EXPECT_EQ(age.keyPositive, "W");
  EXPECT_EQ(age.keyNegative, "S");
  // The slider is still not interactable: that flag stops the player, not calls from code. The
  // release springs from 64 to 0, which lies inside 0..65, and then runs onRelease.
  age.setValue(64.0f);
  age.release();

  const ScrollRect& grid = on<ScrollRect>("/Hud/Grid");
  // Row stands later in the file than the ScrollRect that names it, so the reference cannot depend
  // on reading order.
  EXPECT_EQ(grid.content.get(), &on<RectTransform>("/Hud/Grid/Row"));
  EXPECT_FALSE(grid.horizontal);
  EXPECT_TRUE(grid.vertical);
  EXPECT_EQ(grid.horizontalNormalizedPosition, 0.25f);
  EXPECT_EQ(grid.verticalNormalizedPosition, 0.75f);

  // Loading told no binding anything; the player's actions reach the right targets.
  EXPECT_EQ(UiRecorder::calls,
            (std::vector<std::string>{"t.TakeString(next)", "t.TakeFloat(64)", "t.TakeFloat(0)", "t.Hit()"}));
  // No message about a binding may have been logged, neither while loading nor during the calls.
  EXPECT_FALSE(Log::contains("UI binding"));
}

TEST_F(UiSceneJsonTest, AnUnknownRenderModeRejectsTheFile) {
  // A copy, so the shared document stays intact for other tests.
  json doc = kScreen;
  // Index 2 is Hud and its component 0 the Canvas, so reordering the objects in kScreen means
  // changing this path too.
  doc["objects"][2]["components"][0]["renderMode"] = "world";
  try {
    loadJson("S", doc);
    // Reached only if the load went through; it fails the test and returns.
    FAIL() << "loaded";
  } catch (const DataError& e) {
    // Only the field's name is required, so the rest of the location text may change.
    EXPECT_NE(e.where.find("renderMode"), std::string::npos) << e.where;
  }
}

}  // namespace
}  // namespace hs::test
