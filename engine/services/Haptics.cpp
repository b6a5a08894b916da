/*
 * Turns an impact kind into a strength and a duration, offers them to the installed hook, and logs
 * the pulse if no hook takes it.
 */
#include "engine/services/Haptics.h"

#include "engine/platform/Log.h"

namespace hs {
namespace {

// A function-local static is built on first use, so the hook can be installed even during static
// initialisation.
Haptics::RumbleHook& hook() {
  static Haptics::RumbleHook h;
  return h;
}
int pulseCount = 0;

const char* impactName(Haptics::Impact kind) {
  switch (kind) {
    case Haptics::Impact::Light:
      return "light";
    case Haptics::Impact::Medium:
      return "medium";
    case Haptics::Impact::Heavy:
      return "heavy";
  }
  return "medium";
}

}  // namespace

void Haptics::setRumbleHook(RumbleHook h) { hook() = std::move(h); }

float Haptics::strength(Impact kind) {
  switch (kind) {
    case Impact::Light:
      return 0.25f;
    case Impact::Medium:
      return 0.5f;
    case Impact::Heavy:
      return 1.0f;
  }
  return 0.5f;
}

float Haptics::seconds(Impact kind) { return kind == Impact::Heavy ? 0.15f : 0.08f; }

void Haptics::impact(Impact kind) {
  // Counted before delivery, so pulses that only reach the log are included.
  ++pulseCount;
  // Calling an empty std::function would throw, hence the test first.
  if (hook() && hook()(strength(kind), seconds(kind))) return;
  Log::info(std::string("Haptic pulse: ") + impactName(kind) + " impact");
}

int Haptics::pulses() { return pulseCount; }

void Haptics::reset() { pulseCount = 0; }

}  // namespace hs
