#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class ChangeOutline;

// A crate carried by the forklift: standing in its target zone ("PipePos")
// fills the stone bar a little every physics step, leaving costs 0.1; when
// the bar is full the crate is set down there and counts on the controller
// and on the level's ObjectsManagerforkLifter.
class CrateScript : public hs::Component {
public:
  hs::Ref<hs::Image> filler;
  hs::Ref<ChangeOutline> changeOutline;
  hs::Ref<hs::GameObject> ArrowToHide;

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;

  // Finishes the crate on target `obj`.
  void Fun(hs::GameObject* obj);

private:
  bool finished_ = false;
};
