#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

// A dump truck: dump body on slider 1 (in world angles), tailgate on slider 2.
// Parking completes the mission, or hands the mission over to SecondObj.
class TuckScript : public hs::Component {
public:
  hs::Ref<hs::GameObject> truckBackSide;  // the dump body
  hs::Ref<hs::GameObject> TruckGate;      // the tailgate
  hs::Ref<hs::GameObject> SecondObj;
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  float min = -90.0f, max = 0.0f;  // tailgate, always set so when the truck starts

  void start() override;
  void update() override;
  void onTriggerEnter(hs::Collider& other) override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;

  // Lets the second vehicle take over.
  void ActiveNext();

private:
  void tipBody(float slider, float dt);
  void park(hs::GameObject& volume);
};
