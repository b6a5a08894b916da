#pragma once
#include "engine/core/Component.h"
#include "engine/services/Outline.h"

// An outlined marker over an object waiting to be picked: the outline
// pulses between widths 1 and 4 every 2 s, and the marker goes when the
// machine's picking part ("Picked") reaches it.
class ChangeOutline : public hs::Component {
public:
  bool isChange = false;
  bool isPicked = false;
  hs::Ref<hs::Outline> outline;

  void awake() override;
  void update() override;
  void onTriggerEnter(hs::Collider& other) override;

  // The width for a time in seconds: 1 at even seconds, 4 at odd ones.
  static float pulseWidth(double seconds);
};
