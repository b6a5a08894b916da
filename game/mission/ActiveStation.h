#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Shows or hides an object from a given level of a given mode onward.
class ActiveStation : public hs::Component {
public:
  std::string modeName;
  int levelnum = 0;
  hs::Ref<hs::GameObject> obj;
  bool isActive = true;
  int level = 0;

  void start() override;
};
