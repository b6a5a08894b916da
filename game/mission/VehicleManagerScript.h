#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The level's counter of vehicles brought to their parking bays: the first
// reveals the second bay, the second completes the mission. Its messages go
// into the objective dialog's text. Data key: "ParkingPositions".
class VehicleManagerScript : public hs::Component {
public:
  static inline VehicleManagerScript* instance = nullptr;

  std::vector<hs::Ref<hs::GameObject>> ParkingPositions;
  int materialCount = 0;
  hs::Ref<hs::Text> objText;

  void start() override;
  void onDestroy() override;

  void ShowText();
  hs::Routine Encourage(std::string message);
};
