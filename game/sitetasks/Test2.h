#pragma once
#include "engine/core/Component.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineReparam.h"

// Spline set-up: starts the follower 3.4 seconds' worth of its speed along
// the spline (by arc length) when the level is created.
class Test2 : public hs::Component {
public:
  hs::Ref<hs::SplineReparam> m_reparam;
  hs::Ref<hs::SplineFollower> m_splineFollow;

  void awake() override;
};
