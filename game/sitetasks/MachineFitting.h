#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Puts a site part of the level (the sand catcher in the digger's bucket, the
// cutter's head, the forklift's fixing bed, ...) on the player's machine: once
// the level's vehicle slot has switched on its standard or pro version, this
// object moves under `mountPath` of that version at the given local pose and
// rides along from then on. The part keeps the references the level gave it.
// Data keys: "slot" (empty: the vehicle slot beside it), "mountPath" ("" for the version itself), "localPosition",
// "localRotation" (Euler degrees).
class MachineFitting : public hs::Component {
public:
  hs::Ref<hs::GameObject> slot;
  std::string mountPath;
  glm::vec3 localPosition{0.0f};
  glm::vec3 localRotation{0.0f};

  void start() override;
  void update() override;

  bool mounted() const { return mounted_; }

private:
  hs::GameObject* slotBeside() const;
  hs::GameObject* chosenVersion() const;
  bool tryMount();
  bool mounted_ = false;
  bool reported_ = false;
};
