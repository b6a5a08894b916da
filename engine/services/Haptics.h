#pragma once
#include <functional>

namespace hs {

// Short vibration pulses for hits. A phone would buzz; here a game
// controller rumbles when the window has installed its rumble hook and one
// is connected, and otherwise the pulse is written to the log, so headless
// runs can see that it fired.
class Haptics {
public:
  enum class Impact { Light, Medium, Heavy };
  // Returns false when no device took the pulse (no controller connected).
  using RumbleHook = std::function<bool(float strength, float seconds)>;

  static void setRumbleHook(RumbleHook hook);
  static void impact(Impact kind);
  static void mediumImpact() { impact(Impact::Medium); }

  // Pulses fired since start or reset (tests and the console).
  static int pulses();
  static void reset();

  static float strength(Impact kind);
  static float seconds(Impact kind);
};

}  // namespace hs
