#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hs {

// The daily rewards popup: seven day tiles that show which days of the cycle
// are collected, which one is claimable now (or tomorrow), and a claim button.
// The component sits on an always-active object; `panel` is the popup itself.
// With openWhenClaimable the popup opens by itself when the scene starts and a
// reward is waiting.
class DailyRewardsPopup : public Component {
public:
  Ref<GameObject> panel;
  std::vector<Ref<Image>> days;                 // the seven tiles, day 1 first
  std::vector<Ref<GameObject>> collectedMarks;  // one per tile, shown once collected
  Ref<Button> claimButton;
  Ref<Text> statusText;
  glm::vec4 collectedColor{0.18f, 0.66f, 0.3f, 1.0f};
  glm::vec4 claimableColor{1.0f, 0.76f, 0.1f, 1.0f};
  glm::vec4 upcomingColor{0.2f, 0.23f, 0.29f, 1.0f};
  bool openWhenClaimable = true;

  void start() override;

  void Open();
  void Close();
  // Claims today's day (the calendar raises its claim event) and redraws.
  void Claim();
  void Refresh();

  // What the tile of day d (1..7) shows now.
  enum class TileState { Collected, Claimable, Upcoming };
  static TileState tileState(int day);
};

}  // namespace hs
