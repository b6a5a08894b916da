/*
 * Runs a ping over several frames and reports through a callback whether it came back in time.
 * Both entry points start the same routine, which adds up frame time until the ping is done or the
 * budget is spent, then lets PingFinished judge, reset and answer.
 */
#include "game/ads/CheckInternetPing_GP.h"

#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Config.h"

void CheckInternetPing_GP::awake() {
  // The present field value serves as the default, so a missing setting keeps it.
  timeOut = static_cast<float>(hs::Config::getNumber("ads.ping_budget", timeOut));
  if (instance) return;
  instance = this;
  hs::SceneManager::dontDestroyOnLoad(gameObject());
}

void CheckInternetPing_GP::onDestroy() {
  if (instance == this) instance = nullptr;
}

std::string CheckInternetPing_GP::defaultAddress() { return hs::Config::getString("ads.ping_address", "127.0.0.1"); }

void CheckInternetPing_GP::CheckInternetConnection(Callback action) {
  if (busy) return;
  busy = true;
  startRoutine(PingRoutine(defaultAddress(), std::move(action)));
}

void CheckInternetPing_GP::CheckPing(const std::string& ip, Callback action) {
  startRoutine(PingRoutine(ip, std::move(action)));
}

// Address and callback are taken by value: the routine outlives the call that started it, and
// references could dangle after the first co_await.
hs::Routine CheckInternetPing_GP::PingRoutine(std::string ip, Callback action) {
  hs::Ping p(ip);
  // The frame's real duration, so a check also ends while the game is paused.
  while (!p.isDone() && tempTime < timeOut) {
    tempTime += hs::Time::unscaledDeltaTime();
    co_await hs::EndOfFrame{};
  }
  PingFinished(p, action);
}

// Both limits are strict: 119 ms passes, 120 ms does not.
void CheckInternetPing_GP::PingFinished(const hs::Ping& p, const Callback& action) {
  // A ping without a reply reads -1 ms, so only the budget can fail it.
  bool reached = timeOut > tempTime && p.time() < kFastEnoughMs;
  // The state is cleared before the callback, so the callback may start another check at once.
  busy = false;
  tempTime = 0.0f;
  if (action) action(reached, p);
}

namespace {
const bool registered = hs::describe<CheckInternetPing_GP>("CheckInternetPing_GP")
                            .field("timeOut", &CheckInternetPing_GP::timeOut)
                            .field("tempTime", &CheckInternetPing_GP::tempTime)
                            .field("busy", &CheckInternetPing_GP::busy)
                            .done();
}
