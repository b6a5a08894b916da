#pragma once
#include <string>
#include <vector>

namespace hs {

class AudioClip;

// Short texts for the sounds that carry meaning, for players who cannot hear
// them: a clip with a caption puts it up when a source starts playing it, and
// it stays up a few seconds of real time (a paused game still reads them).
// The same caption heard again while it shows is kept up longer, not doubled.
class Captions {
public:
  static inline bool enabled = true;
  static constexpr float holdSeconds = 3.0f;  // shortest time a caption stays up
  static constexpr float longestSeconds = 6.0f;
  static constexpr size_t maxShown = 3;

  static void heard(const AudioClip& clip);
  // The captions up now, oldest first; none while captions are switched off.
  static std::vector<std::string> showing();
  // Moves whenever the captions up change (one heard, one run out, all
  // cleared), so what shows them is rebuilt only then.
  static unsigned revision();
  static void reset();
};

}  // namespace hs
