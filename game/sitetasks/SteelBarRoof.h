#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// A steel bar hung on the tower crane's hook and held over a roof marker
// ("barPos"): the stone bar fills while it is there (about 1.4 s) and
// drains when it is not; when the bar reads full it is set on the marker and
// counts on the level's ObjectsManager (ShowTextRoof).
class SteelBarRoof : public hs::Component {
public:
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  hs::Ref<hs::GameObject> Pickpoint;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
