#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A pipe: the hook ("bucket") picks the ground pipe up, which swaps it for the
// carried pipe on the hook; the carried pipe is laid on a target position
// ("PipePos"), where it counts on the controller and on the level's
// ObjectsManager. The hook slider rests 2 s after a pick.
class PipeScript : public hs::Component {
public:
  hs::Ref<hs::GameObject> FakePipe;
  hs::Ref<hs::GameObject> PipeToPlace;

  void onEnable() override;
  void onTriggerEnter(hs::Collider& other) override;
  void ResetHukSlide();

private:
  void pickUp(hs::GameObject& hook);
  void lay(hs::GameObject& target);
  bool laid_ = false;
};
