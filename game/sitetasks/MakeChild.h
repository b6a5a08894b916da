#pragma once
#include "engine/core/Component.h"

// A carrier (a truck bed, a blade): boxes and stones ("Object") that come
// into it ride along as its children until they leave it.
// Data key: "isSetPosition" (false): snap a taken object to the carrier's origin.
class MakeChild : public hs::Component {
public:
  bool isSetPosition = false;

  void onTriggerEnter(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
