#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

// One unit of a road strip for the road concrete machine: the first time the
// machine's paver ("Paver") passes over it, it reports one paved unit to the
// machine's counter and shows its fresh concrete. The level's strip holds as
// many units as the counter needs. Data key: "concrete" (default: the first
// child), the surface shown once paved.
class PavingUnit : public hs::Component {
public:
  hs::Ref<hs::GameObject> concrete;
  hs::Ref<hs::BoxCollider> col;

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;

  bool paved() const { return paved_; }

private:
  bool paved_ = false;
};
