#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// On the time-up dialog: the watch-video offer is shown each time it opens.
class TimeUpScript : public hs::Component {
public:
  hs::Ref<hs::GameObject> VideoBtn;
  hs::Ref<hs::GameObject> CashBtn;

  void onEnable() override;
};
