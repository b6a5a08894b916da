#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// A steel bar hung on the crane hook and set on a wall marker ("barPos") at
// `_barposition` / `rotationAngel`; each bar counts on the level's
// ObjectsManager (ShowTextRoof).
class SteelBar : public hs::Component {
public:
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  hs::Ref<hs::GameObject> Pickpoint;
  glm::vec3 _barposition{0.0f};
  glm::vec3 rotationAngel{0.0f};

  void awake() override;
  void start() override;
  void onTriggerEnter(hs::Collider& other) override;
};
