#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/PrefabRef.h"
#include "engine/physics/BoxCollider.h"
#include "game/sitetasks/rotateCutterBlade.h"

// The cutter head of the rock-cutting machine: switched on and off by the
// cutter button; while it runs, every rock piece ("drop") it touches throws
// sparks and is knocked loose a second later, wearing the rock down. Entering
// the zone in front of the rock ("StoneArea") points the player at the button.
class RotateCutter : public hs::Component {
public:
  static inline RotateCutter* instance = nullptr;
  static inline int StonesCount = 0;

  int speed = 0;
  hs::PrefabRef DestroyParti;
  hs::Ref<hs::GameObject> ParticelEffect;
  hs::PrefabRef MetalicEffect;
  hs::Ref<hs::GameObject> mat;
  hs::Ref<hs::GameObject> EffectTrans;
  float size = 0.0f;
  float MaximumTime = 0.0f;
  hs::WaitForSeconds wt{1.0};
  hs::Ref<rotateCutterBlade> CutterBlade;
  hs::Ref<hs::BoxCollider> CutterTrigger;
  hs::Ref<hs::BoxCollider> CutterCollider;
  bool isActive = false;

  void awake() override;
  void onDestroy() override;
  void onTriggerEnter(hs::Collider& other) override;

  void ActiveCutter();
  hs::Routine DestroyAfterTime(hs::Ref<hs::GameObject> piece);

private:
  void cut(hs::GameObject& piece);
  void knockLoose(hs::GameObject& piece);
};
