#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The level's counter of crates moved by the forklift. The crate drop box
// reveals the next crate (ActiveNextObject) when it takes one; each finished
// crate counts (ShowText) and the total completes the mission.
// Data keys: "Objects", "TotalObjectsCount".
class ObjectsManagerforkLifter : public hs::Component {
public:
  static inline ObjectsManagerforkLifter* instance = nullptr;

  std::vector<hs::Ref<hs::GameObject>> Objects;
  int TotalObjectsCount = 0;
  int ObjectCount = 0;
  hs::Ref<hs::Text> objText;

  void start() override;
  void onDestroy() override;

  void ShowText();
  void ActiveNextObject();
  hs::Routine Encourage(std::string message);
};
