#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/UiFonts.h"
#include "engine/render/UiTextCache.h"
#include "engine/ui/Rect.h"

struct ImDrawList;

namespace hs::UiText {

// Breaks text into lines no wider than `width` at spaces (and at "\n"); a
// single word wider than the line keeps its own line.
std::vector<std::string> wrap(const std::string& text, float width,
                              const std::function<float(const std::string&)>& measure);

// The size to draw text at in a box of `width` × `height`: `size` when its
// lines, wrapped to the width, fit the box (one line may stand taller than a
// low box), otherwise the largest smaller size at which they do, down to half
// of `size`. `measure` gives widths at `size`; they scale with the size.
float fitSize(const std::string& text, float width, float height, float size,
              const std::function<float(const std::string&)>& measure);

// Text asked for at `size` in a box: drawn smaller where it would overflow
// (fitSize), wrapped to the box's width.
TextLayout layout(const UiFonts& fonts, const std::string& text, float width, float height, float size, bool bold);

// Draws text inside `r` (ImGui units) as laid out (kept in `cache` while it
// stays the same), aligned "left", "center" or "right", the block centred
// vertically. Light text gets a soft shadow so it reads over the 3D world.
void draw(ImDrawList* list, const UiFonts& fonts, UiTextCache& cache, const std::string& text, const Rect& r,
          float size, glm::vec4 colour, const std::string& alignment, bool bold);

}  // namespace hs::UiText
