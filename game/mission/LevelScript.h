#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

// Holds a level's playable content back until the objective has been read.
class LevelScript : public hs::Component {
public:
  hs::Ref<hs::GameObject> ObjectToActive;

  void onEnable() override;
  void onDisable() override;
  void ActiveObject();

private:
  hs::Connection objectiveShown_;
};
