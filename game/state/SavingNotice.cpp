/*
 * Runs one polling loop for the whole run that retries failed settings writes and shows the
 * message the first time a retry fails too. The instance that registers in awake() is the one
 * whose start() launches the loop.
 */
#include "game/state/SavingNotice.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"

using hs::SettingsStore;

bool SavingNotice::shownThisRun = false;

void SavingNotice::awake() {
  if (registered_ && registered_ != this) {
    hs::destroy(gameObject());
    return;
  }
  registered_ = this;
  hs::SceneManager::dontDestroyOnLoad(gameObject());
}

void SavingNotice::start() {
  if (registered_ == this) startRoutine(watch());
}

void SavingNotice::onDestroy() {
  // A rejected copy is destroyed as well, and must not clear the survivor's registration.
  if (registered_ == this) registered_ = nullptr;
}

hs::Routine SavingNotice::watch() {
  for (;;) {
    // The order matters: the retry comes before the shownThisRun test, so attempts go on after the
    // notice has been shown.
    if (SettingsStore::savingFails() && !SettingsStore::retryUnsaved() && !shownThisRun) {
      shownThisRun = true;
      hs::Log::error("Progress cannot be saved: the settings file cannot be written");
      if (message) message->setActive(true);
      co_await hs::WaitForRealSeconds{showSeconds};
      if (message) message->setActive(false);
    }
    co_await hs::WaitForRealSeconds{retrySeconds};
  }
}

namespace {
const bool registered = hs::describe<SavingNotice>("SavingNotice")
                            .field("message", &SavingNotice::message)
                            .field("showSeconds", &SavingNotice::showSeconds)
                            .field("retrySeconds", &SavingNotice::retrySeconds)
                            .staticValue("shownThisRun", &SavingNotice::shownThisRun)
                            .done();
}
