#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// On the concrete vehicle (or fitted to it): standing on the pouring point ("drop") fills the
// mission's filler bar (5 s); when it is full the vehicle is set on the point,
// locked, pours for 6 s and the mission completes.
class FillConcrete : public hs::Component {
public:
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  bool isfill = false;
  hs::Ref<hs::GameObject> ConcreteParti;

  void awake() override;
  void update() override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;

  hs::Routine activePart(hs::Ref<hs::GameObject> point);

private:
  hs::GameObject& vehicle() const;
  void setKinematic(bool kinematic);
  bool pourStarted_ = false;
};
