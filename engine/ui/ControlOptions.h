#pragma once

namespace hs {

// Player options the widgets read as they work; the game sets them from its settings.
struct ControlOptions {
  // How far a key or the stick moves a slider that rests in the middle, as a
  // part of its travel (1: all the way, as a finger at the end would).
  static inline float sliderTravel = 1.0f;
  // Every UI text is drawn this much larger.
  static inline float textScale = 1.0f;
};

}  // namespace hs
