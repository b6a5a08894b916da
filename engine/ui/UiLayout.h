#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/ui/Rect.h"

namespace hs {

class Button;
class Canvas;
class Component;
class GameObject;
class RectTransform;

// Layout, drawing order and pointer routing of the widget trees. Everything
// is computed from the objects on demand, so the model and what the renderer
// draws can never disagree.
namespace UiLayout {

// A widget's rectangle in screen pixels. Layout walks up the RectTransform
// parents to the nearest Canvas, whose rectangle is the screen divided by its
// scale factor (layout in reference units, then scaled). Objects without a
// RectTransform in between are skipped; without a Canvas the screen itself,
// unscaled, is the root. A ScrollRect's content is shifted by its scroll.
Rect screenRect(const RectTransform& rt, glm::vec2 screenSize);
// The nearest Canvas on the object or above it.
Canvas* canvasOf(const GameObject& object);

// Active, enabled canvases from the bottom up: camera-mode canvases under
// overlay ones, then by sortingOrder, then in scene order.
std::vector<Canvas*> canvasesInDrawOrder();
// The canvas's active objects in drawing order (parents before children,
// earlier siblings first), leaving out the trees of nested enabled canvases,
// which draw as canvases of their own.
std::vector<GameObject*> drawOrder(const Canvas& canvas);
// The part of the screen where the object may draw and catch the pointer: the
// views of the ScrollRects above it, or none when nothing clips it.
std::optional<Rect> clipRect(const GameObject& object, glm::vec2 screenSize);

// The widget that gets the pointer at `point`: the topmost active object
// that catches the pointer (an enabled Button, HoldButton, Slider,
// SteeringWheel, ScrollRect, or an Image with raycastTarget) passes it to the
// nearest enabled one of those controls on itself or above it; without one the Image just blocks and is
// returned. Canvases in drawing order, later objects above earlier ones.
Component* hitTest(glm::vec2 point, glm::vec2 screenSize);
bool pointerOverUi(glm::vec2 point, glm::vec2 screenSize);
// The topmost object that draws something at `point` (a visible image, a
// slider, a steering wheel, a text with letters), handed up to the control
// it belongs to when there is one: what hides the world there. Null when the
// world shows through.
GameObject* drawnOver(glm::vec2 point, glm::vec2 screenSize);

// Pointer routing for the window layer (a mouse button or one finger):
// a button clicks on release over the same button; a slider takes its value
// from the pointer's x within its rectangle from the press on and is released
// on up; a steering wheel turns with the pointer round its centre until up; a drag past a few pixels scrolls the
// ScrollRect under the press and cancels the click of a button inside it.
void pointerDown(glm::vec2 point, glm::vec2 screenSize);
void pointerMove(glm::vec2 point, glm::vec2 screenSize);
void pointerUp(glm::vec2 point, glm::vec2 screenSize);
// Forgets a press in progress (focus lost, scene changed) without clicking.
void cancelPointer();

// Keyboard shortcuts: each key that went down in this frame clicks at most
// one button bound to it (`Button::key`), the top-most one that takes clicks
// and that a tap at its centre would reach. The frame loop calls it after
// the components' update, in the window and headless alike.
void routeKeys(glm::vec2 screenSize);
// A tap at the button's centre would reach it: nothing drawn above covers it.
// A button without a place on screen has nothing above it.
bool reachableByTap(Button& button, glm::vec2 screenSize);

}  // namespace UiLayout
}  // namespace hs
