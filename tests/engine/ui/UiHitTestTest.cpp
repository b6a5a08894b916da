/*
 * Asks UiLayout::hitTest which component gets the pointer at chosen points and compares it with
 * the widget that should be on top. The first three tests share a scene of overlapping panels and
 * then hide, disable or restack parts of it, so that the next candidate underneath shows through.
 * Later siblings lie over earlier ones, and a graphic inside a control hands the pointer to that
 * control. The last test builds a scroll view to check that items outside the view cannot be hit.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

constexpr glm::vec2 kScreen{1280, 720};

json widget(const std::string& name, json rt, json components, json children = json::array()) {
  // components is a copy, so putting the rect in front leaves the caller's list unchanged.
  components.insert(components.begin(), rt);
  return {{"name", name}, {"components", components}, {"children", children}};
}

const json kImage = {{"type", "Image"}};
const json kButton = {{"type", "Button"}};
// Anchors in opposite corners with no size difference make the widget exactly as large as its
// parent.
json stretch() { return rectTransform({0, 0}, {1, 1}, {.5, .5}, {0, 0}, {0, 0}); }
json centered(float w, float h) { return rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {w, h}); }

class UiHitTestTest : public UiFixture {
protected:
  void loadPanels() {
    // Popup covers 615..665 by 335..385, in the middle of High.
    json popupCanvas = canvasObject("Top", {widget("Popup", centered(50, 50), {kButton})}, 1);
    // On this screen High covers 590..690 and Low 540..740 across, both 310..410 down. Icon hangs
    // off High's top left corner at 570..590 by 290..310. Glass is the last sibling and covers the
    // whole screen, so hits on the widgets below it also show that raycastTarget false lets the
    // pointer pass.
    json main = canvasObject(
        "Canvas", {widget("Background", stretch(), {kImage}),
                   widget("Far", rectTransform({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}),
                          {{{"type", "Button"}, {"enabled", false}}}),
                   widget("Low", centered(200, 100), {kImage, kButton}),
                   widget("High", centered(100, 100), {kButton},
                          {widget("Label", stretch(), {{{"type", "Text"}, {"text", "OK"}}}),
                           // Hangs out over the background, above and left of the button.
                           widget("Icon", rectTransform({0, 0}, {0, 0}, {1, 1}, {0, 0}, {20, 20}), {kImage})}),
                   widget("Glass", stretch(), {{{"type", "Image"}, {"raycastTarget", false}}})});
    // The popup canvas comes first in the scene: only its sorting order puts it on top.
    loadJson("S", {{"objects", {popupCanvas, main}}});
  }
  static Component* hit(glm::vec2 p) { return UiLayout::hitTest(p, kScreen); }
  template <class T>
  static T* on(const std::string& path) {
    return at(path)->getComponent<T>();
  }
};

TEST_F(UiHitTestTest, TheTopmostWidgetWinsAndChildGraphicsHandThePointerToTheirControl) {
  loadPanels();
  // The popup would otherwise take the pointer at the centre and hide the order within the main
  // canvas.
  at("/Top")->setActive(false);
  EXPECT_EQ(hit({640, 360}), on<Button>("/Canvas/High"));
  EXPECT_EQ(hit({560, 360}), on<Button>("/Canvas/Low"));
  // This point is outside the button's own rectangle, so the hit can only come up from its child.
  EXPECT_EQ(hit({580, 300}), on<Button>("/Canvas/High"));  // over the icon
  EXPECT_EQ(hit({100, 600}), on<Image>("/Canvas/Background"));
  EXPECT_EQ(hit({50, 50}), on<Image>("/Canvas/Background"));  // a disabled button catches nothing
  EXPECT_TRUE(UiLayout::pointerOverUi({100, 600}, kScreen));
}

TEST_F(UiHitTestTest, InactiveAndDisabledWidgetsAreSeenThrough) {
  loadPanels();
  at("/Top")->setActive(false);
  at("/Canvas/High")->setActive(false);
  EXPECT_EQ(hit({640, 360}), on<Button>("/Canvas/Low"));
  // Low carries an Image and a Button on one object, so switching off the button makes the image
  // the target instead of opening the way to the background.
  on<Button>("/Canvas/Low")->setEnabled(false);
  EXPECT_EQ(hit({640, 360}), on<Image>("/Canvas/Low"));  // its image still blocks
  on<Image>("/Canvas/Low")->raycastTarget = false;
  EXPECT_EQ(hit({640, 360}), on<Image>("/Canvas/Background"));
  at("/Canvas/Background")->setActive(false);
  // Low and Glass still cover this point, but neither is a raycast target any more.
  EXPECT_EQ(hit({640, 360}), nullptr);
  EXPECT_FALSE(UiLayout::pointerOverUi({640, 360}, kScreen));
}

TEST_F(UiHitTestTest, CanvasesStackBySortingOrderWithCameraCanvasesUnderOverlays) {
  loadPanels();
  EXPECT_EQ(hit({640, 360}), on<Button>("/Top/Popup"));
  EXPECT_EQ(hit({680, 360}), on<Button>("/Canvas/High"));  // beside the popup
  Canvas* top = on<Canvas>("/Top");
  top->sortingOrder = -1;
  EXPECT_EQ(hit({640, 360}), on<Button>("/Canvas/High"));
  top->sortingOrder = 10;
  // The render mode outranks the sorting order: even with 10 the camera canvas lies under the
  // overlay.
  top->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  EXPECT_EQ(hit({640, 360}), on<Button>("/Canvas/High"));
  // Back in overlay mode with order 10 the popup would be on top again, so the next result is due
  // to the disabled canvas alone.
  top->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
  top->setEnabled(false);
  EXPECT_EQ(hit({640, 360}), on<Button>("/Canvas/High"));
}

TEST_F(UiHitTestTest, WidgetsInAScrollViewCatchThePointerOnlyInsideTheView) {
  json view = widget(
      "View", centered(400, 100), {{{"type", "ScrollRect"}, {"content", "/Canvas/View/Content"}}},
      {widget("Content", rectTransform({0, .5}, {0, .5}, {0, .5}, {0, 0}, {1000, 100}), json::array(),
              {widget("Last", rectTransform({0, 0}, {0, 0}, {0, 0}, {900, 0}, {100, 100}), {kImage, kButton})})});
  loadJson("S", {{"objects", {canvasObject("Canvas", {view})}}});
  // The view covers 440..840 across. Last sits 900 into the content and so starts at 440 + 900 =
  // 1340.
  EXPECT_EQ(hit({1350, 360}), nullptr);                        // the last item, scrolled out of view
  EXPECT_EQ(hit({750, 360}), on<ScrollRect>("/Canvas/View"));  // the view itself takes drags
  // Position 1 moves the content left by its overhang, 1000 - 400 = 600, which brings Last to
  // 740..840 and under the same point.
  on<ScrollRect>("/Canvas/View")->horizontalNormalizedPosition = 1.0f;
  EXPECT_EQ(hit({750, 360}), on<Button>("/Canvas/View/Content/Last"));
  EXPECT_FALSE(UiLayout::pointerOverUi({10, 10}, kScreen));
}

}  // namespace
}  // namespace hs::test
