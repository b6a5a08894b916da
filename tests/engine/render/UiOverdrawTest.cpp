// Widgets and world that opaque widgets hide are left out of the frame, and
// the picture stays exactly what it was with everything drawn.
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace {

using nlohmann::json;

json widget(const std::string& name, glm::vec2 at, glm::vec2 size, json components, json children = json::array()) {
  json rt = {{"type", "RectTransform"}, {"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}};
  components.insert(components.begin(), rt);
  return {{"name", name}, {"components", components}, {"children", children}};
}

// Stretched over the whole canvas.
json backdrop(const std::string& name, glm::vec4 c, json children) {
  json rt = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
  json img = {{"type", "Image"}, {"color", {c.r, c.g, c.b, c.a}}};
  return {{"name", name}, {"components", {rt, img}}, {"children", children}};
}

json image(glm::vec4 c, const std::string& sprite = "") {
  return {{"type", "Image"}, {"color", {c.r, c.g, c.b, c.a}}, {"sprite", sprite}};
}

json text(const std::string& t) { return {{"type", "Text"}, {"text", t}, {"fontSize", 30}, {"color", {1, 1, 1, 1}}}; }

// A dialog: a rounded panel with a caption and a button, `offset` from the middle.
json dialog(const std::string& name, glm::vec2 offset, float alpha) {
  json button = widget("Ok", {0, -120}, {220, 70}, {image({0.2f, 0.6f, 0.3f, 1}, "rounded"), {{"type", "Button"}}},
                       {widget("Label", {0, 0}, {200, 60}, {text("OK")})});
  json panel = widget("Panel", offset, {700, 420}, {image({0.1f, 0.12f, 0.16f, alpha}, "rounded")},
                      {widget("Title", {0, 140}, {600, 60}, {text(name + " asks")}), button});
  return panel;
}

json screen(json children) {
  return json{
      {"objects",
       {{{"name", "Sun"}, {"rotation", {50, 30, 0}}},
        {{"name", "Cam"}, {"position", {0, 3, -10}}, {"rotation", {10, 0, 0}}, {"components", {{{"type", "Camera"}}}}},
        {{"name", "Ground"},
         {"position", {0, -0.5, 0}},
         {"mesh", {{"shape", "box"}, {"size", {200, 1, 200}}, {"color", {0.3, 0.7, 0.3, 1}}}}},
        {{"name", "Crate"},
         {"position", {0, 1, 0}},
         {"mesh", {{"shape", "box"}, {"size", {2, 2, 2}}, {"color", {0.8, 0.3, 0.2, 1}}}}},
        {{"name", "Canvas"},
         {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
         {"children", children}}}}};
}

struct Case {
  const char* name;
  json widgets;
  bool someHidden;
  bool worldHidden;
};

class UiOverdrawTest : public hs::test::RenderFixture, public ::testing::WithParamInterface<int> {};

Case caseAt(int i) {
  glm::vec4 dim(0, 0, 0, 0.6f);
  switch (i) {
    case 0:  // the dialog under the top one: its caption and button cannot be seen
      return {"StackedDialogs",
              json::array({backdrop("Lower", dim, {dialog("Lower", {0, 0}, 1)}),
                           backdrop("Upper", dim, {dialog("Upper", {0, 0}, 1)})}),
              true, false};
    case 1:  // an opaque page over everything: the world behind it is not drawn
      return {"OpaquePage",
              json::array(
                  {dialog("Lower", {0, 0}, 1), backdrop("Page", {0.1f, 0.12f, 0.16f, 1}, {dialog("Top", {0, 0}, 1)})}),
              true, true};
    case 2:  // a see-through page hides nothing
      return {"SeeThroughPage",
              json::array({backdrop("Lower", dim, {dialog("Lower", {0, 0}, 1)}),
                           backdrop("Page", {0.1f, 0.12f, 0.16f, 0.95f}, json::array())}),
              false, false};
    case 3:  // a square in the corner of a rounded panel shows beside the rounded corner
      return {"CornerOfARoundedPanel",
              json::array({widget("Square", {-308, 168}, {80, 80}, {image({0.9f, 0.8f, 0.1f, 1})}),
                           widget("Upper", {0, 0}, {700, 420}, {image({0.1f, 0.12f, 0.16f, 1}, "rounded")})}),
              false, false};
    default:  // the lower dialog's parts stick out from under the top panel
      return {"OverlappingPanels",
              json::array({dialog("Lower", {500, 250}, 1),
                           widget("Upper", {0, 0}, {700, 420}, {image({0.1f, 0.12f, 0.16f, 1}, "rounded")})}),
              false, false};
  }
}

TEST_P(UiOverdrawTest, HiddenPartsAreLeftOutAndThePictureStaysTheSame) {
  Case c = caseAt(GetParam());
  loadJson(c.name, screen(c.widgets));
  frames(1);
  stage.renderer->setLeaveOutHidden(false);
  hs::Picture everything = stage.draw();
  EXPECT_EQ(stage.renderer->hiddenWidgets(), 0);
  EXPECT_FALSE(stage.renderer->stats().skipped);
  stage.renderer->setLeaveOutHidden(true);
  hs::Picture leftOut = stage.draw();
  EXPECT_EQ(stage.renderer->hiddenWidgets() > 0, c.someHidden) << stage.renderer->hiddenWidgets();
  EXPECT_EQ(stage.renderer->stats().skipped, c.worldHidden);
  EXPECT_EQ(stage.renderer->stats().drawCalls == 0, c.worldHidden);
  ASSERT_EQ(everything.rgb.size(), leftOut.rgb.size());
  EXPECT_TRUE(everything.rgb == leftOut.rgb) << c.name << ": the picture changed";
  EXPECT_GT(hs::test::distinctColours(leftOut), 3) << "the frame shows the widgets";
}

INSTANTIATE_TEST_SUITE_P(Screens, UiOverdrawTest, ::testing::Range(0, 5),
                         [](const auto& info) { return std::string(caseAt(info.param).name); });

}  // namespace
