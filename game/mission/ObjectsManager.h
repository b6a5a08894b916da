#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The level's counter of objects lifted by cranes and trucks: it reveals the
// next object after each delivery, cheers the player on, and completes the
// mission at the total. Data keys: "Objects", "TotalObjectsCount", "NextObj",
// "isShowText", "ShowHand".
class ObjectsManager : public hs::Component {
public:
  static inline ObjectsManager* instance = nullptr;

  std::vector<hs::Ref<hs::GameObject>> Objects;
  int TotalObjectsCount = 0;
  int ObjectCount = 0;
  hs::Ref<hs::Text> objText;
  hs::Ref<hs::GameObject> NextObj;
  bool isShowText = false;
  bool ShowHand = false;

  void start() override;
  void onDestroy() override;

  void ActiveFirst();
  void ShowTextRoof();
  void ShowText();
  void ActiveNextBox();
  hs::Routine Encourage(std::string message);

private:
  void showObject(int index);
};
