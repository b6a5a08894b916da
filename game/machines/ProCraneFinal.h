#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"

// A crane with turntable (slider 6), two arms (3, 4) and a four-claw grab (5).
// Parking locks it in place without completing the mission; touching a body
// tagged "Failed" bars the parking for good.
class ProCraneFinal : public hs::Component {
public:
  hs::Ref<hs::GameObject> CraneCenter, Arm1, Arm2, CraneHand;
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  std::vector<hs::Ref<hs::GameObject>> Childstransforms = std::vector<hs::Ref<hs::GameObject>>(4);
  bool IsOnce = false;

  void start() override;
  void update() override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
  void onCollisionEnter(const hs::Collision& collision) override;

private:
  void takeClaws();
  void turnClaws(float slider, float dt);
  void park(hs::GameObject& volume);
};
