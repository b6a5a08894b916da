#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The settings' key list: one row per action the player may rebind, the key
// (and controller button) it is on now. Tapping a row's key waits for the
// next key or button pressed and binds it; "RESET TO DEFAULTS" undoes them all.
// The rows are made from the game's action list when the panel first starts;
// their texts are rebuilt when the bindings change.
class KeyBindingsPanel : public hs::Component {
public:
  hs::Ref<hs::GameObject> rows;  // the rows go in here
  int rowsPerColumn = 8;

  void start() override;
  void update() override;
  void onDisable() override;

  void Listen(std::string action);
  void ResetToDefaults();

  // The text a row's key shows: "V", "Up / W", "V + PAD X" or "PRESS A KEY" while listening.
  static std::string keyCaption(const std::string& action);

private:
  void build();
  std::vector<std::pair<std::string, hs::Ref<hs::Text>>> keyTexts_;
  unsigned shownRevision_ = 0;  // the bindings' revision the texts show
};
