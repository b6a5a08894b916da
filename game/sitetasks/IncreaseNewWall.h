#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// A wall segment cast with the crane's concrete bucket ("bucket"): the wall
// (`child`, not the first child) rises 0.7 units per second while the bucket
// stays; at 0.8 the segment counts once (CheckCount), its marker (first
// child) goes, the wall stays in the world and the segment switches off.
class IncreaseNewWall : public hs::Component {
public:
  hs::Ref<hs::GameObject> child;
  hs::Ref<hs::Image> filler;
  hs::Ref<hs::GameObject> ConcreteParticles;

  void awake() override;
  void start() override;
  void onTriggerStay(hs::Collider& other) override;

private:
  void finish(hs::GameObject& bucket);
  bool finished_ = false;
};
