#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/ui/Rect.h"

struct ImDrawList;

// Drawing the widget model's pieces with ImGui draw-list primitives. Rects
// are in ImGui units; `unit` is ImGui units per canvas reference unit, so
// corner radii and shadows scale with the layout.
namespace hs::UiPaint {

unsigned int colour(glm::vec4 rgba);
glm::vec4 lighten(glm::vec4 c, float amount);  // toward white, alpha kept
glm::vec4 darken(glm::vec4 c, float factor);   // rgb times factor

// Sprites are drawn shapes: "" (a plain rectangle), "rounded", "pill",
// "circle", "ring", "frame" (a rounded border), "hand" (a pointing tap
// hint). Unknown names draw plain.
bool knownSprite(const std::string& sprite);
// The corner radius of a sprite that fills its whole rectangle ("", "rounded",
// "pill"), or nothing for the shapes that leave parts of it empty.
std::optional<float> solidRadius(const std::string& sprite, const Rect& r, float unit);
void sprite(ImDrawList* list, const std::string& name, const Rect& r, glm::vec4 colour, float unit);
// The part `amount` (0..1) of the sprite that a fill method shows:
// "horizontal" from the left, "vertical" from the bottom, "radial360"
// clockwise from the top.
void filledSprite(ImDrawList* list, const std::string& name, const Rect& r, glm::vec4 colour, float unit,
                  const std::string& fillMethod, float amount);
// A soft shadow under raised shapes (panels, buttons).
// A steering wheel in `r` turned `angle` degrees clockwise: rim, three spokes
// and a mark at the top of the rim that shows the turn.
void wheel(ImDrawList* list, const Rect& r, float angle, float alpha, float unit);
void dropShadow(ImDrawList* list, const std::string& name, const Rect& r, float unit, float alpha);

}  // namespace hs::UiPaint
