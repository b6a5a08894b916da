/*
 * Renders a JSON sound description into mono float samples. render() reads the settings common to
 * all sounds, lets either the melody or the single-tone path add its tones into a zeroed buffer,
 * then filters and scales the whole buffer. Helpers report bad input by throwing SynthError, which
 * render() turns into an error text and an empty result. One noise generator serves the whole
 * render, so changing the order in which tones are added changes noisy clips.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace hs {
namespace {

constexpr double kTau = 6.283185307179586;
// Clips are made on first use while a scene loads; longer ones would stall it.
constexpr double kMaxSeconds = 30.0;
constexpr double kMaxMelodySeconds = 300.0;  // a tune may run for minutes before it repeats

struct SynthError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave waveNamed(const std::string& name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  throw SynthError("unknown waveform \"" + name + "\"");
}

// Deterministic white noise, so a clip sounds the same on every run.
class NoiseSource {
public:
  // Xorshift never leaves state zero, so seed 0 is replaced by 1; both seeds give the same noise.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1u) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state runs from 1 to 4294967295, which this maps to just above -1 up to 1.
    return double(state_) / 2147483647.5 - 1.0;
  }

private:
  uint32_t state_;
};

// Times are in seconds and rates in Hz. Zero turns off noise, lowpass, tremolo, vibrato, attack or
// release.
struct Params {
  Wave tone = Wave::Sine;
  double volume = 0.8, attack = 0.0, release = 0.0;
  bool decay = false, loop = false;
  double noise = 0.0, lowpass = 0.0;
  double tremolo = 0.0, tremoloDepth = 0.5, vibrato = 0.0, vibratoDepth = 0.3;
};

// Reads an optional number. Only a value present in the entry is range-checked; the fallback is
// returned as it is.
double number(const Json& e, const char* key, double fallback, double lo, double hi) {
  if (!e.contains(key)) return fallback;
  const Json& v = e[key];
  if (!v.is_number()) throw SynthError(std::string("\"") + key + "\" must be a number");
  double d = v.get<double>();
  // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
  // rejected too.
  if (!(d >= lo && d <= hi))
    throw SynthError(std::string("\"") + key + "\" must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
  return d;
}

std::string text(const Json& e, const char* key, const std::string& fallback) {
  if (!e.contains(key)) return fallback;
  if (!e[key].is_string()) throw SynthError(std::string("\"") + key + "\" must be a string");
  return e[key].get<std::string>();
}

bool flag(const Json& e, const char* key) {
  if (!e.contains(key)) return false;
  if (!e[key].is_boolean()) throw SynthError(std::string("\"") + key + "\" must be true or false");
  return e[key].get<bool>();
}

// A looping clip must end where it starts: a whole number of cycles.
double wholeCycles(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

// `phase` counts cycles and must lie in 0..1, or square, triangle and saw leave their range. The
// triangle is -1 at phase 0 and 1 at 0.5. Noise ignores the phase and draws a new value per
// sample.
double shape(Wave w, double phase, NoiseSource& noise) {
  switch (w) {
    case Wave::Sine:
      return std::sin(kTau * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
      return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Saw:
      return 2.0 * phase - 1.0;
    case Wave::Noise:
      return noise.next();
  }
  return 0.0;
}

// Gain of sample `i` within its own tone, the product of the fades in use. With a 0.02 s release
// at 22050 Hz the last 441 samples fall in a line, ending at 1/441 because `count - i` is never
// below 1.
double envelope(size_t i, size_t count, const Params& p, int rate) {
  double env = 1.0;
  if (p.attack > 0.0) env *= std::min(1.0, double(i) / (p.attack * rate));
  if (p.release > 0.0) env *= std::min(1.0, double(count - i) / (p.release * rate));
  if (p.decay) env *= std::exp(-4.6 * double(i) / double(count));  // about -40 dB at the end
  return env;
}

// Adds one tone (gliding from f0 to f1) of `count` samples at `start`.
void addTone(std::vector<float>& out, size_t start, size_t count, const Params& p, double f0, double f1, double gain,
             NoiseSource& noise, int rate) {
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    // Glide position from 0 to 1; a single-sample tone would otherwise divide by zero.
    double u = count > 1 ? double(i) / double(count - 1) : 0.0;
    // Glides by equal ratios, so pitch moves evenly to the ear: 880 to 440 Hz passes about 622 Hz
    // halfway, not 660.
    double f = f0 == f1 ? f0 : f0 * std::pow(f1 / f0, u);
    // The wobbles run on time since the clip's start, not the note's, so they continue unbroken
    // across notes and meet at the seam of a loop.
    double clipTime = double(start + i) / rate;
    // Depth is in semitones, twelve to a doubling: 0.3 swings the frequency by about 1.7 percent
    // each way.
    if (p.vibrato > 0.0) f *= std::exp2(p.vibratoDepth / 12.0 * std::sin(kTau * p.vibrato * clipTime));
    double s = shape(p.tone, phase, noise);
    if (p.noise > 0.0) s = s * (1.0 - p.noise) + noise.next() * p.noise;
    double env = envelope(i, count, p, rate);
    // Swings the gain between 1 and 1 - depth, starting at full level when the clip starts.
    if (p.tremolo > 0.0) env *= 1.0 - p.tremoloDepth * (0.5 - 0.5 * std::cos(kTau * p.tremolo * clipTime));
    // Adds rather than assigns, so a bass line can lie over the tune. Sums may exceed 1 until
    // normalize() runs.
    out[start + i] += float(s * env * gain);
    // Phase is accumulated from the current frequency instead of computed from time, so a glide or
    // vibrato bends the wave without jumps. The wrap below keeps it in the range shape() needs.
    phase += f / rate;
    phase -= std::floor(phase);
  }
}

void lowpass(std::vector<float>& s, double hz, int rate, bool loop) {
  // Share of the distance to the input covered per sample: about 0.25 for 1000 Hz at 22050,
  // nearing 1 as `hz` rises.
  double a = 1.0 - std::exp(-kTau * hz / rate);
  double y = 0.0;
  // A loop's filter starts in the state its end leaves, so the seam is smooth.
  if (loop)
    for (float x : s) y += a * (x - y);
  for (float& x : s) x = float(y += a * (x - y));
}

// Makes the loudest sample equal `volume`, raising quiet clips as well as lowering loud ones. A
// silent buffer returns early, which avoids dividing by zero.
void normalize(std::vector<float>& s, double volume) {
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  if (peak <= 0.0f) return;
  float k = float(volume) / peak;
  for (float& x : s) x *= k;
}

struct Note {
  std::optional<double> hz;  // empty: a rest
  double beats;
};

std::vector<Note> readLine(const Json& line, const char* key) {
  if (!line.is_array() || line.empty())
    throw SynthError(std::string("\"") + key + "\" must be a list of [note, beats]");
  std::vector<Note> notes;
  for (const Json& n : line) {
    if (!n.is_array() || n.size() != 2 || !n[1].is_number())
      throw SynthError(std::string("each of \"") + key + "\" must be [note, beats]");
    Note note{std::nullopt, n[1].get<double>()};
    if (!(note.beats > 0.0 && note.beats <= 64.0)) throw SynthError("a note lasts 0..64 beats");
    // A null or "rest" passes through the branches below with `hz` left empty.
    if (n[0].is_number()) note.hz = n[0].get<double>();
    else if (n[0].is_string() && n[0].get<std::string>() != "rest") {
      note.hz = ClipSynth::noteFrequency(n[0].get<std::string>());
      if (!note.hz) throw SynthError("unknown note \"" + n[0].get<std::string>() + "\"");
    } else if (!n[0].is_null() && !n[0].is_string()) throw SynthError("a note is a name, a frequency or \"rest\"");
    // Applies to named notes as well: "C0", at about 16.35 Hz, is refused.
    if (note.hz && !(*note.hz >= 20.0 && *note.hz <= 20000.0))
      throw SynthError("a note's frequency must lie in 20..20000");
    notes.push_back(note);
  }
  return notes;
}

double beatsOf(const std::vector<Note>& line) {
  double b = 0.0;
  for (const Note& n : line) b += n.beats;
  return b;
}

void addLine(std::vector<float>& out, const std::vector<Note>& line, Params p, double secondsPerBeat, double gain,
             NoiseSource& noise, int rate) {
  double beat = 0.0;
  for (const Note& n : line) {
    // Both ends are rounded from the running beat total, so notes meet exactly and rounding does
    // not add up. At 120 beats per minute and 22050 Hz a quarter beat is 2756.25 samples; four
    // lengths rounded singly would end a sample short of 11025.
    size_t start = size_t(std::lround(beat * secondsPerBeat * rate));
    beat += n.beats;
    size_t end = std::min(out.size(), size_t(std::lround(beat * secondsPerBeat * rate)));
    // The beat count has already moved on, so a rest leaves its stretch of the buffer untouched.
    if (!n.hz || end <= start) continue;
    Params note = p;
    // The fade out takes at most half the note: a 0.02 s note with a 0.02 s release starts fading
    // after 0.01 s.
    note.release = std::min(p.release, double(end - start) / rate / 2.0);
    addTone(out, start, end - start, note, *n.hz, *n.hz, gain, noise, rate);
  }
}

struct Lines {
  std::vector<Note> notes, bass;
};

// The sections played one after another in the order of "form"; each
// section's bass is padded with rest to its tune's length, so they stay in step.
Lines readForm(const Json& e) {
  const Json& sections = e["sections"];
  const Json& form = e.value("form", Json());
  if (!sections.is_object()) throw SynthError("\"sections\" must name sections of notes");
  if (!form.is_array() || form.empty()) throw SynthError("\"form\" must list sections to play");
  Lines out;
  for (const Json& name : form) {
    if (!name.is_string() || !sections.contains(name.get<std::string>()))
      throw SynthError("\"form\" names a section that \"sections\" lacks");
    const Json& part = sections[name.get<std::string>()];
    if (!part.is_object()) throw SynthError("a section is an object with \"notes\"");
    std::vector<Note> notes = readLine(part.value("notes", Json()), "notes");
    std::vector<Note> bass = part.contains("bass") ? readLine(part["bass"], "bass") : std::vector<Note>{};
    // With 16 beats of tune and 12 of bass, 4 beats of rest follow. A section without bass gets
    // rest for its whole length, so the next section's bass does not start early. The tolerance
    // ignores rounding in the sums.
    double gap = beatsOf(notes) - beatsOf(bass);
    if (gap > 1e-9) bass.push_back({std::nullopt, gap});
    out.notes.insert(out.notes.end(), notes.begin(), notes.end());
    out.bass.insert(out.bass.end(), bass.begin(), bass.end());
  }
  return out;
}

// "sections" wins: when it is present, "notes" and "bass" at the top level are not read.
Lines readLines(const Json& e) {
  if (e.contains("sections")) return readForm(e);
  Lines out;
  out.notes = readLine(e.value("notes", Json()), "notes");
  if (e.contains("bass")) out.bass = readLine(e["bass"], "bass");
  return out;
}

std::vector<float> renderMelody(const Json& e, Params p, int rate, NoiseSource& noise) {
  double tempo = number(e, "tempo", 120.0, 20.0, 400.0);
  double spb = 60.0 / tempo;
  Lines lines = readLines(e);
  const std::vector<Note>& notes = lines.notes;
  const std::vector<Note>& bass = lines.bass;
  // The longer line sets the length: 64 beats at 120 per minute is 32 s.
  double seconds = std::max(beatsOf(notes), beatsOf(bass)) * spb;
  if (seconds > kMaxMelodySeconds) throw SynthError("a melody may last at most 300 s");
  if (p.loop) {
    if (p.tremolo > 0.0) p.tremolo = wholeCycles(p.tremolo, seconds);
    if (p.vibrato > 0.0) p.vibrato = wholeCycles(p.vibrato, seconds);
  }
  std::vector<float> out(size_t(std::lround(seconds * rate)), 0.0f);
  addLine(out, notes, p, spb, 1.0, noise, rate);
  if (!bass.empty()) {
    // Copied after the loop rounding above, so the bass shares the tune's wobble rates and fades
    // and differs only in waveform and gain.
    Params low = p;
    low.tone = waveNamed(text(e, "bassTone", "triangle"));
    addLine(out, bass, low, spb, number(e, "bassVolume", 0.5, 0.0, 1.0), noise, rate);
  }
  return out;
}

std::vector<float> renderTone(const Json& e, const std::string& wave, Params p, int rate, NoiseSource& noise) {
  if (!e.contains("duration")) throw SynthError("\"duration\" is missing");
  double seconds = number(e, "duration", 0.0, 0.001, kMaxSeconds);
  double f0 = number(e, "frequency", 440.0, 20.0, 20000.0);
  double f1 = f0;
  if (wave == "sweep") {
    p.tone = waveNamed(text(e, "tone", "sine"));
    f1 = number(e, "endFrequency", f0 / 2.0, 20.0, 20000.0);
  } else {
    // Any name other than "sweep" is taken as a waveform here, so a misspelt "wave" is reported by
    // waveNamed().
    p.tone = waveNamed(wave);
  }
  if (p.loop) {
    // For example, 441 Hz over 0.25 s is 110.25 cycles, rounded to 110, which gives 440 Hz.
    f0 = wholeCycles(f0, seconds);
    f1 = wave == "sweep" ? f1 : f0;
    if (p.tremolo > 0.0) p.tremolo = wholeCycles(p.tremolo, seconds);
    if (p.vibrato > 0.0) p.vibrato = wholeCycles(p.vibrato, seconds);
  }
  std::vector<float> out(size_t(std::max(1l, std::lround(seconds * rate))), 0.0f);
  addTone(out, 0, out.size(), p, f0, f1, 1.0, noise, rate);
  return out;
}

Params readParams(const Json& e, bool melody) {
  Params p;
  p.loop = flag(e, "loop");
  p.decay = flag(e, "decay");
  p.volume = number(e, "volume", 0.8, 0.0, 1.0);
  // A loop's tone runs through its seam; a melody's notes still need their own edges.
  bool edges = !p.loop || melody;
  // The default fades depend on `edges`, but an "attack" or "release" given in the entry applies
  // to loops too.
  p.attack = number(e, "attack", edges ? 0.005 : 0.0, 0.0, kMaxSeconds);
  p.release = number(e, "release", edges ? 0.02 : 0.0, 0.0, kMaxSeconds);
  p.noise = number(e, "noise", 0.0, 0.0, 1.0);
  p.lowpass = number(e, "lowpass", 0.0, 0.0, 20000.0);
  p.tremolo = number(e, "tremolo", 0.0, 0.0, 200.0);
  p.tremoloDepth = number(e, "tremoloDepth", 0.5, 0.0, 1.0);
  p.vibrato = number(e, "vibrato", 0.0, 0.0, 200.0);
  p.vibratoDepth = number(e, "vibratoDepth", 0.3, 0.0, 24.0);
  if (melody) p.tone = waveNamed(text(e, "tone", "triangle"));
  return p;
}

}  // namespace

std::optional<ClipSynth::Result> ClipSynth::render(const Json& entry, std::string& error) {
  try {
    if (!entry.is_object()) throw SynthError("a clip entry must be an object");
    std::string wave = text(entry, "wave", "");
    if (wave.empty()) throw SynthError("\"wave\" is missing");
    Result result;
    result.sampleRate = int(number(entry, "sampleRate", 22050, 8000, 48000));
    NoiseSource noise(uint32_t(number(entry, "seed", 1, 0, 4294967295.0)));
    bool melody = wave == "melody";
    Params p = readParams(entry, melody);
    result.samples = melody ? renderMelody(entry, p, result.sampleRate, noise)
                            : renderTone(entry, wave, p, result.sampleRate, noise);
    // Filtering comes before scaling because it changes the peak; the other way round the clip
    // would miss its "volume".
    if (p.lowpass > 0.0) lowpass(result.samples, p.lowpass, result.sampleRate, p.loop);
    normalize(result.samples, p.volume);
    return result;
  } catch (const SynthError& e) {
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = std::string("malformed entry: ") + e.what();
  }
  return std::nullopt;
}

std::optional<double> ClipSynth::noteFrequency(std::string_view note) {
  // Semitones above C, since octave numbers change at C and not at A.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2) return std::nullopt;
  // Setting this bit lowercases an ASCII letter, so "a4" and "A4" are the same note.
  char letter = char(note[0] | 0x20);
  if (letter < 'a' || letter > 'g') return std::nullopt;
  int semitone = kSemitone[letter - 'a'];
  size_t at = 1;
  if (note[at] == '#') ++semitone, ++at;
  else if (note[at] == 'b') --semitone, ++at;
  bool negative = at < note.size() && note[at] == '-';
  if (negative) ++at;
  // Exactly one octave digit must remain. The length is tested first, so "C#" is refused without
  // reading past its end, as is "A10".
  if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') return std::nullopt;
  int octave = (note[at] - '0') * (negative ? -1 : 1);
  // MIDI numbering, where A4 is 12 * 5 + 9 = 69 and so gives 440 Hz. "Cb4" becomes 59, the same as
  // "B3".
  int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

}  // namespace hs
