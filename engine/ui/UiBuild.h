#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace hs::UiBuild {

// Widgets made in code (ad cards, lists filled from data): a child with its
// RectTransform anchored at `anchor` (0..1, y down), centred there plus `position`.
GameObject* child(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
Text* label(GameObject* o, const std::string& text, int fontSize, bool bold = false);

}  // namespace hs::UiBuild
