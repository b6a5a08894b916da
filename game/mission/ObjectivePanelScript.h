#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/ObjectiveTable.h"

// The objective dialog: types the level's objective out, and tells the level
// hooks when the player has read it.
class ObjectivePanelScript : public hs::Component {
public:
  static inline ObjectivePanelScript* instance = nullptr;
  static inline hs::Event<> OnObjectiveActive;

  hs::Ref<hs::GameObject> objectiveDial;
  hs::Ref<hs::Text> ObjectiveText;
  hs::Ref<hs::Button> OkBtn;
  ObjectiveTable _objectives;
  int curentLevel = 0;
  std::string story;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void OkClicked();
  void ShowWhole();
  void showObjectForNextLevel(std::string str);
  void ShowObjectiveText(int no);
  void ShowObjectiveTextSecond(int no);
  hs::Routine PlayText();

private:
  void showAtOnce(const std::string* text, const std::string& what);
  int typewriter_ = 0;   // counts typewriters started; the latest one types
  std::string untyped_;  // what the latest typewriter has still to type
};
