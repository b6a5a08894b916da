// The widget model drawn in the window: where, how, and what a click reaches.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/SpriteRegistry.h"
#include "engine/render/Gl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderStage.h"
#include "tests/support/EngineFixture.h"

namespace {

using hs::test::brightness;
using hs::test::near;
using nlohmann::json;

// The board's colours are opaque and well apart, so a pixel read back from the picture tells which
// widget was drawn there. Dial and strip are the closest pair: their greens, 0.75 and 0.45, lie
// about 76 steps of 255 apart, more than the 40 passed to the looser checks.
const glm::vec4 kPanel{0.9f, 0.2f, 0.6f, 1.0f};
const glm::vec4 kButton{0.2f, 0.55f, 0.9f, 1.0f};
const glm::vec4 kBar{0.1f, 0.85f, 0.2f, 1.0f};
const glm::vec4 kDial{0.95f, 0.75f, 0.1f, 1.0f};
const glm::vec4 kStrip{0.9f, 0.45f, 0.1f, 1.0f};

// Builds one scene object as JSON. The components come by value as an array, so the added
// RectTransform changes only this copy. The name becomes a step of the object's path, as in
// /Canvas/Panel, by which bindings and tests find it.
json widget(const std::string& name, glm::vec2 at, glm::vec2 size, json components, json children = json::array()) {
  json rt = {{"type", "RectTransform"}, {"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}};
  components.insert(components.begin(), rt);
  return {{"name", name}, {"components", components}, {"children", children}};
}

// Keys in `extra` are merged over the base and win over equal ones, which is how the bar and the
// dial get their fill settings. The empty default changes nothing.
json image(glm::vec4 c, json extra = json::object()) {
  json j = {{"type", "Image"}, {"color", {c.r, c.g, c.b, c.a}}};
  j.update(extra);
  return j;
}

// White letters matter: the alignment test finds them by brightness alone.
json text(const std::string& t, const std::string& align) {
  return {{"type", "Text"}, {"text", t}, {"fontSize", 36}, {"color", {1, 1, 1, 1}}, {"alignment", align}};
}

// One overlay canvas at the 1280x720 reference with a panel, a button that
// hides the panel, a bar, a dial, captions, a slider and a scroll view.
json board() {
  json children = json::array();
  children.push_back(widget("Panel", {-200, 100}, {300, 200}, {image(kPanel)}));
  // The click's effect is on another widget, the panel, so a test can see in the picture that the
  // binding ran.
  children.push_back(
      widget("Go", {300, -150}, {200, 80},
             {image(kButton),
              {{"type", "Button"},
               {"onClick", {{{"target", "/Canvas/Panel"}, {"op", "GameObject.SetActive"}, {"arg", false}}}}}},
             {widget("Label", {0, 0}, {200, 80}, {text("GO", "center")})}));
  children.push_back(
      widget("Bar", {0, 250}, {400, 40}, {image(kBar, {{"fillMethod", "horizontal"}, {"fillAmount", 0.25}})}));
  children.push_back(
      widget("Dial", {-450, -150}, {200, 200}, {image(kDial, {{"fillMethod", "radial360"}, {"fillAmount", 0.25}})}));
  // Image and text share one object. The dark ground, at most 0.1 of full brightness, keeps the
  // letters the only bright pixels in the caption's rectangle.
  children.push_back(widget("Caption", {200, 100}, {400, 60}, {image({0.05f, 0.05f, 0.1f, 1}), text("Hi", "left")}));
  children.push_back(
      widget("Boom", {0, -40}, {400, 50},
             {{{"type", "Slider"}, {"minValue", -1}, {"maxValue", 1}, {"keyPositive", "W"}, {"keyNegative", "S"}}}));
  children.push_back(widget("Wheel", {500, 200}, {160, 160}, {{{"type", "SteeringWheel"}}}));
  // The strip is 900 units wide in a view of 300, so 600 units are left to scroll. It must stay a
  // child of View under this name, since the ScrollRect names its content by path.
  json strip = widget("Strip", {300, 0}, {900, 100}, {image(kStrip)});
  children.push_back(widget("View", {0, -250}, {300, 100},
                            {image({0.2f, 0.2f, 0.2f, 1}), {{"type", "ScrollRect"}, {"content", "/Canvas/View/Strip"}}},
                            {strip}));
  return {{"objects",
           {{{"name", "Cam"}, {"position", {0, 3, -10}}, {"components", {{{"type", "Camera"}}}}},
            {{"name", "Canvas"},
             {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
             {"children", children}}}}};
}

class UiRenderTest : public hs::test::EngineFixture {
protected:
  // Call this first in a test: the stage must be open before the board is loaded and drawn. The
  // safe area is application-wide and is cleared first, so the layout starts from the whole
  // window. It returns void because GTEST_FAIL needs that.
  void openAt(glm::ivec2 size) {
    hs::Application::setSafeArea(glm::vec4(0.0f));
    std::string error;
    if (!stage.open(size, error)) GTEST_FAIL() << error;
    loadJson("Board", board());
    frames(1);
  }
  void SetUp() override { EngineFixture::SetUp(); }
  // Undoes SetUp and openAt from the inside out: the stage closes before the base fixture goes,
  // and the safe area is cleared so that no later test inherits it.
  void TearDown() override {
    stage.close();
    hs::Application::setSafeArea(glm::vec4(0.0f));
    EngineFixture::TearDown();
  }
  // Cuts the fractions off, so a point at 640.5 reads column 640. Points must lie inside the
  // picture.
  static glm::ivec3 px(const hs::Picture& p, glm::vec2 at) {
    return p.at(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Gives the live component, so changes through the reference show in the next draw. The path and
  // the component must exist, as neither is checked.
  template <class T>
  static T& part(const std::string& path) {
    return *at(path)->getComponent<T>();
  }

  hs::test::RenderStage stage;
};

class UiAtWindowSize : public UiRenderTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(UiAtWindowSize, APanelIsDrawnExactlyOnItsLayoutRectangle) {
  openAt(GetParam());
  hs::Picture p = stage.draw();
  hs::Rect r = stage.rectOf("/Canvas/Panel");
  // A collapsed rectangle would make the probes below meaningless, so the test stops here if the
  // panel has no real width.
  ASSERT_GT(r.width, 50.0f);
  EXPECT_TRUE(near(px(p, r.center()), kPanel));
  // The upper corner is one past the last pixel, hence the larger step back: with edges at 290 and
  // 590 the probes read columns 292 and 587.
  for (glm::vec2 inside : {r.min() + glm::vec2(2), r.max() - glm::vec2(3)}) EXPECT_TRUE(near(px(p, inside), kPanel));
  for (glm::vec2 outside : {r.min() - glm::vec2(3), r.max() + glm::vec2(3), glm::vec2(r.x - 3, r.center().y),
                            glm::vec2(r.x + r.width + 3, r.center().y)})
    EXPECT_FALSE(near(px(p, outside), kPanel, 40)) << outside.x << "," << outside.y;
}

// The shapes are the reference's own 16:9, a narrower 4:3, a portrait window and one wider than
// the reference at 2.16:1, so the canvas has to scale with either side as the tight one.
INSTANTIATE_TEST_SUITE_P(Shapes, UiAtWindowSize,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(720, 1280),
                                           glm::ivec2(2160, 1000)),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence 1280x720 with an x between.
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(UiRenderTest, TheUiStaysInsideTheSafeArea) {
  openAt({1280, 720});
  hs::Rect whole = stage.rectOf("/Canvas/Panel");
  // Given as x, y, width and height: the area runs from 100 to 1180 across and from 40 to 680
  // down. It is set after the board was loaded, so the layout has to follow without a reload.
  hs::Application::setSafeArea({100, 40, 1080, 640});
  hs::Picture p = stage.draw();
  hs::Rect r = stage.rectOf("/Canvas/Panel");
  EXPECT_GT(r.x, 100.0f);
  EXPECT_NE(r.x, whole.x);
  EXPECT_TRUE(near(px(p, r.center()), kPanel));
  // The right edge of the stretched board stops at the safe area's edge.
  hs::Rect bar = stage.rectOf("/Canvas/Bar");
  EXPECT_GT(bar.y, 40.0f);
  EXPECT_LT(bar.y + bar.height, 680.0f);
}

TEST_F(UiRenderTest, FillAmountsShowTheirShareOfABarAndADial) {
  openAt({1280, 720});
  hs::Picture p = stage.draw();
  hs::Rect bar = stage.rectOf("/Canvas/Bar"), dial = stage.rectOf("/Canvas/Dial");
  // A quarter of the size from the centre is the middle of a quadrant. Picture rows count
  // downward, so minus q.y is up. For a 200 pixel dial the probes lie about 71 pixels out, inside
  // its radius of 100.
  glm::vec2 c = dial.center(), q = dial.size() * 0.25f;
  EXPECT_TRUE(near(px(p, {bar.x + bar.width * 0.1f, bar.center().y}), kBar));
  // With a fill of 0.25 the colour ends at a quarter of the width, so the probe at 0.1 is filled
  // and this one at 0.5 is not.
  EXPECT_FALSE(near(px(p, {bar.x + bar.width * 0.5f, bar.center().y}), kBar, 40));
  EXPECT_TRUE(near(px(p, c + glm::vec2(q.x, -q.y)), kDial)) << "a quarter dial fills clockwise from the top";
  EXPECT_FALSE(near(px(p, c + glm::vec2(-q.x, q.y)), kDial, 40));

  // Three quarters clockwise from the top cover the upper right, lower right and lower left,
  // leaving only the upper left empty. The fill does not move the rectangles, so those measured
  // above still hold.
  part<hs::Image>("/Canvas/Dial").setFillAmount(0.75f);
  part<hs::Image>("/Canvas/Bar").setFillAmount(1.0f);
  p = stage.draw();
  EXPECT_TRUE(near(px(p, {bar.x + bar.width * 0.9f, bar.center().y}), kBar));
  EXPECT_TRUE(near(px(p, c + glm::vec2(-q.x, q.y)), kDial));
  EXPECT_FALSE(near(px(p, c + glm::vec2(-q.x, -q.y)), kDial, 40)) << "the last quarter is still empty";
}

// A frame draws its border and leaves what lies under its middle to show.
TEST_F(UiRenderTest, AFrameIsABorderAroundWhatItCovers) {
  openAt({1280, 720});
  hs::Rect panel = stage.rectOf("/Canvas/Panel");
  part<hs::Image>("/Canvas/Bar").sprite = std::string("frame");
  hs::RectTransform& bar = part<hs::RectTransform>("/Canvas/Bar");
  // The same position and size as the panel in board(), so the panel's rectangle serves for both.
  // The bar comes later among the children and is drawn over the panel; a filled middle would hide
  // it.
  bar.anchoredPosition = {-200, 100};  // over the panel
  bar.sizeDelta = {300, 200};
  part<hs::Image>("/Canvas/Bar").setFillAmount(1.0f);
  part<hs::Image>("/Canvas/Bar").fillMethod = std::string("none");
  hs::Picture p = stage.draw();
  EXPECT_TRUE(near(px(p, panel.center()), kPanel)) << "the middle is the panel's";
  EXPECT_TRUE(near(px(p, {panel.center().x, panel.y + 3}), kBar)) << "the top edge is the frame's";
  EXPECT_TRUE(near(px(p, {panel.x + 3, panel.center().y}), kBar));
}

// The wheel's top mark shows where it points: at the top when straight, at the side a quarter turn on.
TEST_F(UiRenderTest, TheSteeringWheelShowsItsTurn) {
  openAt({1280, 720});
  hs::Rect r = stage.rectOf("/Canvas/Wheel");
  glm::vec2 c = r.center();
  float rim = 0.5f * r.width - 0.08f * r.width;  // the middle of the rim
  // The low blue tells the mark from white or grey parts, which are just as bright.
  auto yellow = [](glm::ivec3 px) { return px.r > 200 && px.g > 150 && px.b < 80; };
  hs::Picture p = stage.draw();
  EXPECT_TRUE(yellow(px(p, c + glm::vec2(0, -rim))));
  EXPECT_FALSE(yellow(px(p, c + glm::vec2(rim, 0))));
  hs::SteeringWheel& wheel = part<hs::SteeringWheel>("/Canvas/Wheel");
  // The wheel is grabbed at angle 0 and then turned to 90, a quarter turn. That carries the mark
  // clockwise from the top to the right, so the two probes swap their answers.
  ASSERT_TRUE(wheel.grab(0.0f));
  wheel.turnTo(90.0f);
  p = stage.draw();
  EXPECT_FALSE(yellow(px(p, c + glm::vec2(0, -rim))));
  EXPECT_TRUE(yellow(px(p, c + glm::vec2(rim, 0))));
}

TEST_F(UiRenderTest, ButtonsLookHoveredPressedAndDisabled) {
  openAt({1280, 720});
  hs::Rect r = stage.rectOf("/Canvas/Go");
  // The label is centred in the button, so a point 12 pixels in from the left edge shows the
  // button's own colour and not a letter.
  glm::vec2 at(r.x + 12, r.y + r.height * 0.5f);  // beside the label
  hs::Button& go = part<hs::Button>("/Canvas/Go");
  glm::ivec3 normal = px(stage.draw(), at);
  EXPECT_TRUE(near(normal, kButton));
  // The hovered and the pressed button are handed to the draw directly, in that order, so the
  // looks are tested without a pointer.
  glm::ivec3 hovered = px(stage.draw({&go, nullptr}), at);
  glm::ivec3 pressed = px(stage.draw({&go, &go}), at);
  EXPECT_GT(brightness(hovered), brightness(normal) + 8);
  EXPECT_LT(brightness(pressed), brightness(normal) - 8);
  go.interactable = false;
  glm::ivec3 disabled = px(stage.draw({&go, &go}), at);
  // The gap between the strongest and the weakest channel is 0 for grey and about 178 for the
  // button's blue. Brightness alone could not tell greyed out from merely darker.
  auto spread = [](glm::ivec3 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  EXPECT_LT(spread(disabled), spread(normal) - 40) << "greyed out, and no pressed look";

  // The real pointer gives the same looks.
  go.interactable = true;
  stage.moveTo(r.center());
  EXPECT_EQ(stage.input->look(stage.renderer->uiViewport()).hovered, &go);
  // The press is held while the picture is taken, since the pressed look lasts only until the
  // release.
  stage.press(r.center());
  EXPECT_EQ(stage.input->look(stage.renderer->uiViewport()).pressed, &go);
  EXPECT_LT(brightness(px(stage.drawWithPointer(), at)), brightness(normal) - 8);
  stage.release(r.center());
}

TEST_F(UiRenderTest, AClickAtTheDrawnButtonRunsItsBindingAndTheWorldGetsTheRest) {
  openAt({1280, 720});
  stage.draw();
  stage.click(stage.rectOf("/Canvas/Go").center());
  EXPECT_FALSE(at("/Canvas/Panel")->activeSelf()) << "the button's binding hid the panel";
  // The hidden panel still has its rectangle, so the picture can be checked at the very place
  // where it was.
  hs::Rect panel = stage.rectOf("/Canvas/Panel");
  EXPECT_FALSE(near(px(stage.draw(), panel.center()), kPanel, 40));

  stage.press(stage.rectOf("/Canvas/Go").center());
  EXPECT_FALSE(hs::Input::pointerDown()) << "a press on a widget is not the world's";
  stage.release(stage.rectOf("/Canvas/Go").center());
  stage.press({20, 700});
  EXPECT_TRUE(hs::Input::pointerDown()) << "nothing is drawn there, so the world gets the press";
  EXPECT_EQ(hs::Input::pointerPosition(), glm::vec2(20, 700));
  stage.release({20, 700});
  EXPECT_FALSE(hs::Input::pointerDown());
}

TEST_F(UiRenderTest, TextIsDrawnInsideItsRectangleWithItsAlignment) {
  openAt({1280, 720});
  // Averages the columns of the bright pixels: columns 10, 12 and 20 give 14. With none it gives
  // -1, which would pass the check for left alignment, hence the assertion that the result is
  // above 0.
  auto brightCentre = [&](const hs::Picture& p, const hs::Rect& r) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
      for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x)
        if (brightness(p.at(x, y)) > 180) sum += x, ++n;
    return n > 0 ? sum / n : -1.0;
  };
  hs::Rect r = stage.rectOf("/Canvas/Caption");
  double left = brightCentre(stage.draw(), r);
  part<hs::Text>("/Canvas/Caption").alignment = "right";
  double right = brightCentre(stage.draw(), r);
  ASSERT_GT(left, 0.0) << "the caption's letters are drawn";
  EXPECT_LT(left, r.x + r.width * 0.25);
  EXPECT_GT(right, r.x + r.width * 0.75);
}

// Every call of a frame (the world, the widgets, text) is one the context has:
// the second run of this suite is on OpenGL ES 3.0.
TEST_F(UiRenderTest, AFrameOfWidgetsAndTextRaisesNoGlError) {
  openAt({1280, 720});
  // OpenGL keeps errors until they are read, so older ones are drained first and the check at the
  // end sees only this frame's.
  while (glGetError() != GL_NO_ERROR) {}
  hs::Picture p = stage.draw();
  // A blank frame would raise no error either, so the picture must show that something was drawn.
  EXPECT_GT(hs::test::distinctColours(p), 10);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(UiRenderTest, ASlidersKnobFollowsItsValue) {
  openAt({1280, 720});
  hs::Rect r = stage.rectOf("/Canvas/Boom");
  // Sets the value, draws, and finds the brightest column along the slider's middle row; on a tie
  // the leftmost wins. The scan goes 20 pixels past both ends because the knob may overhang there.
  // On the range -1 to 1 a value of 0 belongs half way along.
  auto knobX = [&](float value) {
    part<hs::Slider>("/Canvas/Boom").setValueWithoutNotify(value);
    hs::Picture p = stage.draw();
    int y = static_cast<int>(r.center().y), best = -1, bestX = 0;
    for (int x = static_cast<int>(r.x) - 20; x < r.x + r.width + 20; ++x)
      if (brightness(p.at(x, y)) > best) best = brightness(p.at(x, y)), bestX = x;
    return bestX;
  };
  EXPECT_LT(knobX(-1.0f), r.x + r.width * 0.2f);
  EXPECT_NEAR(knobX(0.0f), r.center().x, r.width * 0.1f);
  EXPECT_GT(knobX(1.0f), r.x + r.width * 0.8f);
}

TEST_F(UiRenderTest, AScrollViewClipsItsContentAndTheWheelScrollsIt) {
  openAt({1280, 720});
  hs::Picture p = stage.draw();
  hs::Rect view = stage.rectOf("/Canvas/View"), strip = stage.rectOf("/Canvas/View/Strip");
  // Without clipping the strip would show at the probe 20 pixels past the view, so its absence
  // there proves something only if the strip reaches that far.
  ASSERT_GT(strip.x + strip.width, view.x + view.width + 40) << "the strip reaches past the view";
  EXPECT_TRUE(near(px(p, view.center()), kStrip));
  EXPECT_FALSE(near(px(p, {view.x + view.width + 20, view.center().y}), kStrip, 40)) << "clipped at the view's edge";

  // The pointer has to be over the view first, as a wheel event carries no target widget.
  stage.moveTo(view.center());
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole and the precise step agree, so it makes no difference which one the input reads. A
  // vertical wheel step moves this view sideways.
  wheel.wheel.y = -2;
  wheel.wheel.preciseY = -2.0f;
  SDL_PushEvent(&wheel);
  stage.pump();
  EXPECT_GT(part<hs::ScrollRect>("/Canvas/View").horizontalNormalizedPosition, 0.0f);
}

TEST_F(UiRenderTest, HigherSortingOrderDrawsOnTop) {
  openAt({1280, 720});
  // Loaded beside the board, not in its place. The cover has the panel's anchored position but a
  // smaller size, so its centre is on the panel and shows whichever canvas is drawn last.
  json top = {{"objects",
               {{{"name", "Top"},
                 {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"sortingOrder", 5}}}},
                 {"children", {widget("Cover", {-200, 100}, {100, 100}, {image({0, 0, 0, 1})})}}}}}};
  loadJson("Top", top);
  frames(1);
  hs::Picture p = stage.draw();
  EXPECT_TRUE(near(px(p, stage.rectOf("/Top/Cover").center()), {0, 0, 0, 1}));
  part<hs::Canvas>("/Top").sortingOrder = -5;
  p = stage.draw();
  EXPECT_TRUE(near(px(p, stage.rectOf("/Top/Cover").center()), kPanel));
}

// A texture whose left half is red and right half blue.
std::shared_ptr<hs::Texture> halves(int w, int h) {
  // The split is a whole-number half: 33 columns give 16 red and 17 blue, 40 give 20 of each. Rows
  // are packed without padding, so 33 by 8 takes 792 bytes.
  auto t = std::make_shared<hs::Texture>(w, h, hs::TextureFormat::RGB24, false);
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(), x < w / 2 ? std::initializer_list<std::uint8_t>{230, 20, 20}
                                    : std::initializer_list<std::uint8_t>{20, 20, 230});
  EXPECT_TRUE(t->setPixels(px));
  return t;
}

TEST_F(UiRenderTest, ARegisteredSpriteShowsItsPictureAndFollowsItsReplacement) {
  openAt({1280, 720});
  const glm::vec4 red{0.9f, 0.08f, 0.08f, 1}, blue{0.08f, 0.08f, 0.9f, 1};
  // 33 pixels wide: RGB rows that are not 4-byte aligned.
  std::shared_ptr<hs::Texture> texture = halves(33, 8);
  hs::SpriteRegistry::add("data:icon", hs::Sprite::create(texture, {0, 0, 33, 8}, {0.5f, 0.5f}, 100));
  hs::Image& panel = part<hs::Image>("/Canvas/Panel");
  panel.sprite = "data:icon";
  // White leaves the picture's own colours: a byte of 230 is about 0.9, the red and blue looked
  // for.
  panel.color = glm::vec4(1.0f);
  hs::Rect r = stage.rectOf("/Canvas/Panel");
  // At 0.2 and 0.8 of the width the probes keep well clear of the seam near the middle, where
  // filtering may mix the halves.
  glm::vec2 left(r.x + r.width * 0.2f, r.center().y), right(r.x + r.width * 0.8f, r.center().y);
  hs::Picture p = stage.draw();
  EXPECT_TRUE(near(px(p, left), red, 12));
  EXPECT_TRUE(near(px(p, right), blue, 12));

  // The same name now shows only the right half of a new picture.
  hs::SpriteRegistry::add("data:icon", hs::Sprite::create(halves(40, 8), {20, 0, 20, 8}, {0.5f, 0.5f}, 100));
  // Drops the test's own hold on the first texture, so the next draw has to work from the
  // replacement. The image was not touched and still has only the name.
  texture.reset();
  p = stage.draw();
  EXPECT_TRUE(near(px(p, left), blue, 12));
  EXPECT_TRUE(near(px(p, right), blue, 12));

  // A drawn shape name is not looked up, and an unregistered name draws the plain shape.
  hs::SpriteRegistry::remove("data:icon");
  // The image keeps the name that was just removed. Its colour goes back from white to the
  // panel's, so the plain shape can be recognised.
  panel.color = kPanel;
  EXPECT_TRUE(near(px(stage.draw(), left), kPanel));
}

}  // namespace
