#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// When a setting cannot reach the settings file (a full disk, a read-only
// data folder), shows the player a short notice once a run and keeps asking
// the store to write what it could not. The first one survives scene loads;
// later copies remove themselves.
class SavingNotice : public hs::Component {
public:
  hs::Ref<hs::GameObject> message;  // the notice, hidden until needed
  float showSeconds = 4.0f;         // real seconds the notice stays up
  float retrySeconds = 2.0f;        // real seconds between attempts to write again
  static bool shownThisRun;

  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  hs::Routine watch();
  static inline SavingNotice* registered_ = nullptr;
};
