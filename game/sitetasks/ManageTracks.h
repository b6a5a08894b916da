#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A track section whose children (at most 7) are its pieces, hidden at the
// start: when the slab machine ("Dest") reaches it, it reports once to the
// slab machine's counter and the pieces appear one by one, 0.1 s apart.
class ManageTracks : public hs::Component {
public:
  static constexpr int kMaxPieces = 7;

  hs::Ref<hs::GameObject> child;
  std::array<hs::Ref<hs::GameObject>, kMaxPieces> allchilds{};

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;
  hs::Routine trackCourtine();

private:
  bool laid_ = false;
};
