#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/PrefabRef.h"

// Creates the level template of the current mode and level when the mission
// scene is created, before any of its components start.
class LevelsHandlerScript : public hs::Component {
public:
  std::vector<hs::PrefabRef> rigTransport, TrackConstruction, TunnelStation;
  int currentLevel = 0;
  static inline hs::Ref<hs::GameObject> _Level;

  void awake() override;

private:
  const std::vector<hs::PrefabRef>* listForMode() const;
};
