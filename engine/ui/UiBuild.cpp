/*
 * Builds widgets from code: child() makes a placed object under a parent and label() puts text on
 * one.
 */
#include "engine/ui/UiBuild.h"

#include <memory>

#include "engine/ui/RectTransform.h"

namespace hs::UiBuild {

GameObject* child(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto owned = std::make_unique<GameObject>(name);
  // Taken before the move, which leaves the unique_ptr empty.
  GameObject* o = owned.get();
  parent->takeChild(std::move(owned));
  auto* rt = o->addComponent<RectTransform>();
  // Equal anchors span nothing, so sizeDelta is the whole size.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

Text* label(GameObject* o, const std::string& text, int fontSize, bool bold) {
  auto* t = o->addComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->bold = bold;
  return t;
}

}  // namespace hs::UiBuild
