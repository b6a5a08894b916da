/*
 * Follows a clip from its name to its samples: AudioClip::load takes a wav from the sounds folder
 * or synthesizes an entry of sounds/clips.json, and a failure gives null plus an error line in the
 * log. Most tests write such files into a temporary assets folder, load by name and measure the
 * result with peak, rms and the loop seam. Tables and clips are cached, so a table written in
 * mid-test has to go through writeTable, which clears both caches. The last tests cover note
 * names, the game's own table and the JSON form of a clip field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/platform/Log.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempAssets.h"

namespace hs {
namespace {

using nlohmann::json;
using namespace hs::test;

// Searches the whole history, so a loop over several cases has to clear the log before each one,
// or an earlier case's line would count for a later one. Lines below error level do not match.
bool errorLogged(const std::string& text) {
  for (const auto& line : Log::history())
    if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
  return false;
}

// Note lists as text: brace-initialised pairs would read as JSON objects.
json line(const char* text) { return json::parse(text); }

// The largest absolute sample, or 0 for an empty list.
float peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

// Covers the half-open range from `from` up to but not including `to`, so neighbouring windows
// share no sample. The range must not be empty, as the sum is divided by its length. Summing in
// double keeps long clips accurate.
float rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return float(std::sqrt(sum / double(to - from)));
}

// The jump from the last sample back to the first, against the largest jump inside the clip.
std::pair<float, float> seamAndLargestStep(const std::vector<float>& s) {
  // Needs at least one sample, because front() and back() are undefined on an empty vector.
  float largest = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  return {std::fabs(s.front() - s.back()), largest};
}

class AudioClipTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    // The history is shared by all tests in the process, so an error from an earlier one could
    // otherwise satisfy errorLogged.
    Log::clearHistory();
  }
  // A new table in place of the old one: both caches forget what they read.
  void writeTable(const json& table) {
    // The file comes first and the caches are dropped after it, so the next load reads the new
    // table. Without the second call a clip already loaded under the same name could be handed out
    // again.
    assets.writeFile("sounds/clips.json", table.dump());
    Assets::forgetCache();
    AudioClip::forgetCache();
  }
  // Synthesizes one entry through the real loading path.
  std::shared_ptr<AudioClip> synth(const json& entry) {
    // Each entry goes in under the same name, which works only because writeTable drops the clip
    // cached for the previous one.
    writeTable({{"Probe", entry}});
    return AudioClip::load("Probe");
  }
  // gtest builds a new fixture object for each test, so files written in one test do not carry
  // over to the next.
  TempAssets assets;
};

TEST_F(AudioClipTest, LoadsAWavFromTheSoundsFolder) {
  // 800 samples at 8000 Hz last 0.1 s, and 16384 out of 32768 is read as 0.5.
  assets.writeFile("sounds/Beep.wav", wavFile(1, 8000, std::vector<int16_t>(800, 16384)));
  auto clip = AudioClip::load("Beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Beep");
  EXPECT_EQ(clip->sampleRate, 8000);
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  EXPECT_FLOAT_EQ(clip->samples[0], 0.5f);
  // Compares the pointers: the second load must return the same object, not an equal one.
  EXPECT_EQ(AudioClip::load("Beep"), clip) << "cached";
}

TEST_F(AudioClipTest, AWavWinsOverTheSynthEntry) {
  // The two sources differ in length and rate, so 80 samples at 8000 Hz can only be the wav, not
  // the one-second sine.
  assets.writeFile("sounds/Beep.wav", wavFile(1, 8000, std::vector<int16_t>(80, 100)));
  writeTable({{"Beep", {{"wave", "sine"}, {"duration", 1.0}}}});
  auto clip = AudioClip::load("Beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 8000);
  EXPECT_EQ(clip->samples.size(), 80u);
}

TEST_F(AudioClipTest, AMalformedWavIsRejectedWithALogLineAndTheEntryServesInstead) {
  // The header announces 24 bits per sample, which the loader refuses. The entry below then
  // supplies the clip, and the rate of 22050 shows that it was synthesized.
  assets.writeFile("sounds/Beep.wav", riff(chunk("fmt ", fmtBody(1, 8000, 24))));
  writeTable({{"Beep", {{"wave", "sine"}, {"duration", 0.5}}}});
  auto clip = AudioClip::load("Beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
  EXPECT_TRUE(errorLogged("Beep.wav: 24-bit samples"));

  // Nothing in the table bears this name, so a bad wav leaves no clip at all.
  assets.writeFile("sounds/Broken.wav", "RIFF");
  EXPECT_FALSE(AudioClip::load("Broken"));
  EXPECT_TRUE(errorLogged("Broken.wav: not a RIFF/WAVE file"));
}

TEST_F(AudioClipTest, TheEntrysCaptionGoesWithTheClipAlsoWhenAWavServes) {
  // The wav lasts 0.1 s and the entry asks for 1.0 s, so the length tells which of them gave the
  // samples while the caption still comes from the entry.
  assets.writeFile("sounds/Heard.wav", wavFile(1, 8000, std::vector<int16_t>(800, 100)));
  writeTable({{"Heard", {{"wave", "sine"}, {"duration", 1.0}, {"caption", "[Horn]"}}},
              {"Told", {{"wave", "sine"}, {"duration", 0.2}, {"caption", "[Ding] Done"}}},
              {"Plain", {{"wave", "sine"}, {"duration", 0.2}}},
              {"Odd", {{"wave", "sine"}, {"duration", 0.2}, {"caption", 7}}}});
  EXPECT_EQ(AudioClip::load("Told")->caption, "[Ding] Done");
  EXPECT_EQ(AudioClip::load("Plain")->caption, "");
  EXPECT_EQ(AudioClip::load("Odd")->caption, "") << "a caption that is not text is none";
  auto heard = AudioClip::load("Heard");
  ASSERT_TRUE(heard);
  EXPECT_FLOAT_EQ(heard->length(), 0.1f) << "the wav serves";
  EXPECT_EQ(heard->caption, "[Horn]");
}

TEST_F(AudioClipTest, AMissingClipIsNullWithAnErrorLine) {
  // Tried twice: first before this test has written any table, then with a table that lacks the
  // name.
  EXPECT_FALSE(AudioClip::load("Nothing"));
  EXPECT_TRUE(errorLogged("AudioClip Nothing not found"));
  writeTable({{"Other", {{"wave", "sine"}, {"duration", 0.1}}}});
  EXPECT_FALSE(AudioClip::load("Nothing"));
}

TEST_F(AudioClipTest, NamesThatAreNotPlainNamesReadNoFile) {
  // A valid wav one level above the sounds folder: "../Outside" would find it if the name were
  // simply joined to the path.
  assets.writeFile("Outside.wav", wavFile(1, 8000, {1, 2}));
  // The last name holds a zero byte, and the explicit length of 3 keeps std::string from ending it
  // after the "a".
  for (const std::string& name :
       std::vector<std::string>{"../Outside", "sub/Beep", "", "/etc/passwd", std::string("a\0b", 3)}) {
    Log::clearHistory();
    EXPECT_FALSE(AudioClip::load(name)) << name;
    EXPECT_TRUE(errorLogged("is not a clip name")) << name;
  }
}

TEST_F(AudioClipTest, TheCacheFollowsTheAssetsFolder) {
  writeTable({{"Tone", {{"wave", "sine"}, {"duration", 0.2}}}});
  auto first = AudioClip::load("Tone");
  ASSERT_TRUE(first);
  // A second assets folder takes over while the first still exists. No cache is cleared by hand
  // here, so load itself has to notice the change, or it would return the 0.2 s clip again.
  TempAssets other;
  other.writeFile("sounds/clips.json", json{{"Tone", {{"wave", "sine"}, {"duration", 0.4}}}}.dump());
  auto second = AudioClip::load("Tone");
  ASSERT_TRUE(second);
  EXPECT_NEAR(second->length(), 0.4f, 1e-3);
}

TEST_F(AudioClipTest, SynthesizedLengthAndPeakFollowTheEntry) {
  // One entry with the length and the peak its clip must have.
  struct Case {
    json entry;
    float seconds;
    float volume;
  };
  // Entries without "volume" expect a peak of 0.8, the default. In the melody the notes take 4
  // beats, or 1 s, and the bass takes 6, or 1.5 s; the longer line sets the length.
  const Case cases[] = {
      {{{"wave", "sine"}, {"frequency", 880}, {"duration", 0.08}, {"volume", 0.6}, {"decay", true}}, 0.08f, 0.6f},
      {{{"wave", "square"}, {"frequency", 100}, {"duration", 1.5}, {"volume", 0.5}, {"loop", true}}, 1.5f, 0.5f},
      {{{"wave", "noise"}, {"duration", 1.0}, {"lowpass", 2000}}, 1.0f, 0.8f},
      {{{"wave", "sweep"}, {"frequency", 300}, {"endFrequency", 900}, {"duration", 0.15}, {"volume", 1.0}},
       0.15f,
       1.0f},
      {{{"wave", "saw"}, {"duration", 0.3}, {"noise", 0.3}, {"tremolo", 8}, {"sampleRate", 11025}}, 0.3f, 0.8f},
      // 6 beats at 240 per minute, the bass line being the longer one.
      {{{"wave", "melody"},
        {"tempo", 240},
        {"notes", line(R"([["C5", 1], ["rest", 1], [523.25, 2]])")},
        {"bass", line(R"([["C3", 6]])")},
        {"volume", 0.7}},
       1.5f,
       0.7f},
  };
  for (const Case& c : cases) {
    auto clip = synth(c.entry);
    ASSERT_TRUE(clip) << c.entry.dump();
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3) << c.entry.dump();
    // The tight tolerance holds for noise, mixed and two-voice entries as well, so the volume is
    // the peak of the finished clip and not a factor on each wave.
    EXPECT_NEAR(peak(clip->samples), c.volume, 1e-5) << c.entry.dump();
  }
}

TEST_F(AudioClipTest, DecayFadesAndARestIsSilent) {
  auto decaying = synth({{"wave", "sine"}, {"duration", 1.0}, {"decay", true}});
  ASSERT_TRUE(decaying);
  size_t n = decaying->samples.size();
  // The last tenth of the clip must have less than a twentieth of the first tenth's level.
  EXPECT_LT(rms(decaying->samples, n * 9 / 10, n), rms(decaying->samples, 0, n / 10) * 0.05f);

  auto tune = synth({{"wave", "melody"}, {"tempo", 60}, {"notes", line(R"([["A4", 1], ["rest", 1], ["A4", 1]])")}});
  ASSERT_TRUE(tune);
  const auto& s = tune->samples;
  // Three beats at 60 per minute are three seconds, so each beat fills one window of 22050
  // samples.
  ASSERT_EQ(s.size(), 3u * 22050u);
  EXPECT_GT(rms(s, 0, 22050), 0.1f);
  // Exactly zero: the note before the rest may not ring on into it.
  EXPECT_EQ(rms(s, 22050, 44100), 0.0f);
  EXPECT_GT(rms(s, 44100, 66150), 0.1f);
}

// A tune in sections: played in the form's order, a section's short bass
// line padded so the next section starts in step.
TEST_F(AudioClipTest, ASectionedTunePlaysItsFormInOrder) {
  // Section A lasts two beats, though its bass has only one; section B is one beat of rest.
  json sections = {{"A", {{"notes", line(R"([["A4", 1], ["rest", 1]])")}, {"bass", line(R"([["A2", 1]])")}}},
                   {"B", {{"notes", line(R"([["rest", 1]])")}}}};
  auto tune = synth({{"wave", "melody"}, {"tempo", 60}, {"sections", sections}, {"form", {"B", "A", "B", "A"}}});
  ASSERT_TRUE(tune);
  const auto& s = tune->samples;
  ASSERT_EQ(s.size(), 6u * 22050u);  // 1 + 2 + 1 + 2 beats at one a second
  const size_t beat = 22050;
  // B, A, B, A lays out as beat 0, beats 1 and 2, beat 3, beats 4 and 5. Sound falls on the first
  // beat of each A, so on 1 and 4. A bass line that was not padded would start the second A's bass
  // a beat early.
  const bool sounding[6] = {false, true, false, false, true, false};
  for (size_t b = 0; b < 6; ++b) EXPECT_EQ(rms(s, b * beat, (b + 1) * beat) > 0.05f, sounding[b]) << "beat " << b;
}

TEST_F(AudioClipTest, ALoopEndsWhereItStarts) {
  // 100.3 Hz would leave 0.15 of a cycle over at the seam; a loop rounds it to 50 whole cycles.
  auto loop = synth({{"wave", "sine"}, {"frequency", 100.3}, {"duration", 0.5}, {"loop", true}, {"tremolo", 3.3}});
  ASSERT_TRUE(loop);
  auto [seam, largest] = seamAndLargestStep(loop->samples);
  // The wrap from the last sample to the first may be hardly larger than an ordinary step within
  // the clip, otherwise the loop would click.
  EXPECT_LE(seam, largest * 1.1f);

  // The same tone left open. Attack and release are zero because fades would pull both ends to
  // silence and hide the gap. It ends about 0.15 of a cycle past a zero crossing, near 0.8 of its
  // peak, while one step at this rate is at most about 0.03 of it.
  auto once = synth({{"wave", "sine"}, {"frequency", 100.3}, {"duration", 0.5}, {"attack", 0}, {"release", 0}});
  ASSERT_TRUE(once);
  auto [openSeam, step] = seamAndLargestStep(once->samples);
  EXPECT_GT(openSeam, step * 5.0f) << "the check above would catch an unrounded loop";
}

TEST_F(AudioClipTest, MalformedEntriesAreRejectedWithTheReason) {
  // An entry that must be refused, with the start of the reason the log has to give.
  struct Case {
    json entry;
    const char* reason;
  };
  // Each entry breaks one rule, so that the reason logged is unambiguous. The long melody adds up
  // to 5 × 64 = 320 beats, which at 60 per minute is 320 s and over the limit of 300.
  const Case cases[] = {
      {{{"wave", "organ"}, {"duration", 1}}, "unknown waveform \"organ\""},
      {{{"duration", 1}}, "\"wave\" is missing"},
      {{{"wave", "sine"}}, "\"duration\" is missing"},
      {{{"wave", "sine"}, {"duration", 0}}, "\"duration\" must lie in"},
      {{{"wave", "sine"}, {"duration", 31}}, "\"duration\" must lie in"},
      {{{"wave", "sine"}, {"duration", 1}, {"frequency", 5}}, "\"frequency\" must lie in"},
      {{{"wave", "sine"}, {"duration", 1}, {"volume", "loud"}}, "\"volume\" must be a number"},
      {{{"wave", "sine"}, {"duration", 1}, {"loop", 1}}, "\"loop\" must be true or false"},
      {{{"wave", "melody"}, {"notes", line(R"([["H4", 1]])")}}, "unknown note \"H4\""},
      {{{"wave", "melody"}, {"notes", line(R"(["C4"])")}}, "each of \"notes\" must be [note, beats]"},
      {{{"wave", "melody"}, {"notes", json::array()}}, "\"notes\" must be a list of [note, beats]"},
      {{{"wave", "melody"}}, "\"notes\" must be a list of [note, beats]"},
      {{{"wave", "melody"},
        {"tempo", 60},
        {"notes", line(R"([["C4", 64], ["D4", 64], ["E4", 64], ["F4", 64], ["G4", 64]])")}},
       "a melody may last at most 300 s"},
      {{{"wave", "melody"}, {"sections", {{"A", {{"notes", line(R"([["C4", 1]])")}}}}}, {"form", {"A", "B"}}},
       "\"form\" names a section that \"sections\" lacks"},
      {{{"wave", "melody"}, {"sections", {{"A", {{"notes", line(R"([["C4", 1]])")}}}}}},
       "\"form\" must list sections to play"},
      {{{"wave", "melody"}, {"notes", line(R"([["C4", 1]])")}, {"bassTone", "harp"}, {"bass", line(R"([["C2", 1]])")}},
       "unknown waveform"},
      {json::array(), "a clip entry must be an object"},
  };
  for (const Case& c : cases) {
    // Without this, the line logged for the previous case could pass for this one's.
    Log::clearHistory();
    EXPECT_FALSE(synth(c.entry)) << c.entry.dump();
    EXPECT_TRUE(errorLogged(std::string("AudioClip Probe: entry in sounds/clips.json: ") + c.reason))
        << c.entry.dump() << " → " << (Log::history().empty() ? "" : Log::history().front().text);
  }
}

TEST_F(AudioClipTest, AMalformedTableIsAnErrorNotACrash) {
  // The text breaks off after the key, so the table does not parse at all.
  assets.writeFile("sounds/clips.json", "{\"Probe\": ");
  EXPECT_FALSE(AudioClip::load("Probe"));
  EXPECT_TRUE(errorLogged("malformed JSON"));
}

TEST(ClipSynthTest, NoteNames) {
  struct Case {
    const char* note;
    double hz;
  };
  // Pitches follow equal temperament from A4 = 440 Hz: C4 lies nine semitones lower, 440 ×
  // 2^(-9/12) = 261.6256. Case does not matter for the letter, and in "C-1" the minus belongs to
  // the octave, five below C4: 261.6256 / 32 = 8.1758.
  for (const Case& c : {Case{"A4", 440.0}, Case{"a4", 440.0}, Case{"C4", 261.6256}, Case{"C#5", 554.3653},
                        Case{"Eb3", 155.5635}, Case{"A0", 27.5}, Case{"C-1", 8.1758}}) {
    auto hz = ClipSynth::noteFrequency(c.note);
    ASSERT_TRUE(hz) << c.note;
    EXPECT_NEAR(*hz, c.hz, 1e-3) << c.note;
  }
  // Refused are an empty name, a missing octave, an unknown letter, an octave of two digits, the
  // wrong order and a double flat.
  for (const char* bad : {"", "A", "H4", "A44", "C#", "4A", "Ebb3"}) EXPECT_FALSE(ClipSynth::noteFrequency(bad)) << bad;
}

// Works without a temporary folder, so it reads the game's own table. A change to a clip there has
// to stay within the bounds listed here.
TEST(GameClipsTest, EveryClipTheGameUsesIsInTheTableAndSoundsPlausible) {
  Log::setEcho(false);
  const auto& table = Assets::read("sounds/clips");
  struct Expect {
    const char* name;
    float minSeconds, maxSeconds;
    bool loop;
  };
  // A clip added to the table needs a row here as well, because the sizes of both are compared at
  // the end.
  const Expect clips[] = {
      {"MainMenuSound", 60.0f, 300.0f, true},
      {"CutterSound", 1.0f, 2.0f, true},
      {"CraneSound", 1.0f, 2.0f, true},
      {"Nos", 0.9f, 2.0f, true},
      {"DrillSound", 0.9f, 2.0f, true},
      {"TreeCutter", 0.9f, 2.0f, true},
      {"EngineIdle", 0.9f, 2.0f, true},
      {"failedClip", 0.3f, 3.0f, false},
      {"pausedClip", 0.1f, 1.5f, false},
      {"completeClip", 0.3f, 3.0f, false},
      {"PlantsClip", 0.05f, 1.0f, false},
      {"ConnectHuk", 0.05f, 1.0f, false},
      {"purchaseSound", 0.1f, 2.0f, false},
      {"ButtonSound", 0.02f, 0.3f, false},
      {"GameCompleteSound", 0.5f, 4.0f, false},
      {"ReverseBeep", 0.9f, 1.1f, true},
      {"Impact", 0.2f, 0.6f, false},
      {"SiteAmbience", 4.0f, 10.0f, true},
      {"timeWarning", 0.5f, 2.5f, false},
      {"stepDone", 0.2f, 1.5f, false},
  };
  for (const Expect& e : clips) {
    auto clip = AudioClip::load(e.name);
    ASSERT_TRUE(clip) << e.name;
    EXPECT_GE(clip->length(), e.minSeconds) << e.name;
    EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
    const json& entry = table[e.name];
    EXPECT_EQ(entry.value("loop", false), e.loop) << e.name;
    // Uses the same default peak of 0.8 as the synthesizer when the entry names no volume.
    EXPECT_NEAR(peak(clip->samples), entry.value("volume", 0.8f), 1e-5) << e.name;
    if (e.loop) {
      auto [seam, largest] = seamAndLargestStep(clip->samples);
      // Stricter than the loop test above, with no allowance on top of the largest step.
      EXPECT_LE(seam, largest) << e.name << " clicks where it repeats";
    } else {
      // One-shots fade in and out instead of clicking.
      EXPECT_LT(std::fabs(clip->samples.front()), 0.05f) << e.name;
      EXPECT_LT(std::fabs(clip->samples.back()), 0.05f) << e.name;
    }
  }
  EXPECT_EQ(table.size(), std::size(clips)) << "a clip in the table that no test names";
}

// A clip is stored as its name and loaded again from it. Empty text and null both clear the field,
// a cleared field is written as null, and a value of another type throws.
TEST(AudioClipCodecTest, AClipFieldIsItsName) {
  using Codec = FieldCodec<std::shared_ptr<AudioClip>>;
  std::shared_ptr<AudioClip> clip;
  Codec::fromJson(clip, "ButtonSound", nullptr);
  ASSERT_TRUE(clip);
  EXPECT_EQ(Codec::toJson(clip), "ButtonSound");
  Codec::fromJson(clip, "", nullptr);
  EXPECT_FALSE(clip);
  EXPECT_TRUE(Codec::toJson(clip).is_null());
  Codec::fromJson(clip, nullptr, nullptr);
  EXPECT_FALSE(clip);
  EXPECT_THROW(Codec::fromJson(clip, 3, nullptr), std::runtime_error);
}

}  // namespace
}  // namespace hs
