#pragma once
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// On the digger's bucket: two loads from the sand pile ("sand") into the
// dump truck's body ("truckbody") fill the stone bar; the second completes
// the mission. The bucket's gate (slider 9) is tipped for the player at each
// pick and dump.
class SandScript : public hs::Component {
public:
  hs::Ref<hs::Image> filler;
  bool halfFill = false;
  bool completeFill = false;
  hs::Ref<hs::ParticleSystem> sandParticles;
  hs::Ref<hs::GameObject> SandObject;
  hs::Ref<hs::GameObject> GroundMeshObject;
  hs::Ref<hs::GameObject> sandrendrer;
  hs::Ref<hs::MeshRenderer> rendere;
  hs::Ref<hs::GameObject> Arrow1;
  hs::Ref<hs::GameObject> Arrow2;
  bool sandpick = true;

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;

  // The bar tweens' per-step callback.
  void fillar(float val);
  // Opens the road stage of a road-making level (bound in the level).
  void activeNextLevel();

private:
  void pick();
  void firstDump();
  void secondDump();
  void playSand();
  int firstDumpTween_ = 0;
};
