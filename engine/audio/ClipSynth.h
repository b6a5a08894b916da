#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

using Json = nlohmann::json;

// Makes the game's sounds from a short description (an entry of
// assets/sounds/clips.json), so the game needs no recorded samples:
//
//   "wave"          sine | square | triangle | saw | noise | sweep | melody
//   "frequency"     Hz of a tone, start of a sweep (440)
//   "endFrequency"  Hz a sweep ends at (frequency / 2)
//   "tone"          waveform of a sweep or of melody notes (sine / triangle)
//   "duration"      seconds; a melody's length comes from its notes
//   "volume"        peak level 0..1 (0.8); the result is scaled to it
//   "decay"         true: fades out exponentially (per note in a melody)
//   "attack", "release"  seconds of fade in / out (5 ms / 20 ms, 0 for loops)
//   "loop"          true: rates are rounded to whole cycles so it repeats seamlessly
//   "noise"         0..1 share of noise mixed into a tone (machine rumble)
//   "lowpass"       Hz of a one-pole low-pass over the result
//   "tremolo", "tremoloDepth"  Hz and 0..1 of a volume wobble (depth 0.5)
//   "vibrato", "vibratoDepth"  Hz and semitones of a pitch wobble (depth 0.3)
//   "seed"          noise seed (1)
//   "tempo"         melody beats per minute (120)
//   "notes", "bass" melody lines: [["C5", beats], ["rest", beats], [261.6, beats]]
//   "sections", "form"  a longer tune: named sections of "notes" and "bass",
//                   played in the order "form" lists them (["A", "B", "A"])
//   "bassVolume", "bassTone"   level of the bass line relative to the notes (0.5), its waveform (triangle)
//   "sampleRate"    8000..48000 (22050)
class ClipSynth {
public:
  struct Result {
    int sampleRate = 22050;
    std::vector<float> samples;
  };
  // Empty with the reason in `error` when the entry is malformed.
  static std::optional<Result> render(const Json& entry, std::string& error);
  // "A4" → 440; sharps ("C#5") and flats ("Eb3"); nullopt for anything else.
  static std::optional<double> noteFrequency(std::string_view note);
};

}  // namespace hs
