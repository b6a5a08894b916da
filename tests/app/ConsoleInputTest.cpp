// Hostile console lines: every line gets one JSON answer, words are words,
// and numbers that do not fit are refused instead of wrapping.
#include <gtest/gtest.h>

#include "app/Console.h"
#include "app/GameBoot.h"
#include "engine/core/Describe.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunGame.h"

namespace hs::test {
namespace {

using nlohmann::json;

// All lines go through one run, so a line that ended the game or swallowed its neighbour would
// show up as a wrong number of answers.
TEST(ConsoleInput, EveryLineWhateverItsBytesGetsOneJsonAnswer) {
  const std::vector<std::string> lines = {
      "\xff\xfe",          // not UTF-8 at all
      "get /Can\xc3(vas",  // a broken sequence inside a word
      "bogus \xe2\x82",    // cut short at the end
      "\v",
      "\f",
      "\v\f \v",
      "setpref string Name \xff\xff",
      "pref Name",
  };
  std::string script;
  for (const auto& l : lines) script += l + "\n";
  auto answers = runGameScript(script, freshDataFolder("bytes"));
  ASSERT_EQ(answers.size(), lines.size());
  // Of the eight lines the first six must be refused; the last two, a store and its read-back, are
  // checked on their own below.
  for (size_t i = 0; i + 2 < lines.size(); ++i) EXPECT_TRUE(answers[i].contains("error")) << i << answers[i].dump();
  EXPECT_EQ(answers[6], json({{"ok", true}}));
  // Each of the two invalid bytes turns into one U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(answers[7]["value"], "\xef\xbf\xbd\xef\xbf\xbd");  // shown with replacement characters
}

TEST(ConsoleInput, BadLaunchArgumentsAreAUsageError) {
  const std::vector<std::vector<std::string>> bad = {
      {"--screenshot", "/tmp/never.png", "--after", "1e999"},
      {"--screenshot", "/tmp/never.png", "--after", "nan"},
      {"--screenshot", "/tmp/never.png", "--after", "-1"},
      {"--screenshot", "/tmp/never.png", "--after", "5s"},
      {"--screenshot", "/tmp/never.png", "--after", ""},
      {"--screenshot", "/tmp/never.png", "--after", "3601"},
      {"--autoplay", "FirstMode", "99999999999"},
      {"--autoplay", "FirstMode", "one"},
      {"--seed", "-1"},
      {"--seed", "1e99"},
  };
  for (const auto& args : bad) {
    // Starting from -1 means a run that never reports its exit code cannot pass for a usage error.
    int exitCode = -1;
    runGame(args, &exitCode);
    // The last two words name the failing case, such as "--after 1e999", so each list needs at
    // least two.
    EXPECT_EQ(exitCode, 2) << args[args.size() - 2] << " " << args.back();
  }
}

LaunchOptions parseWords(const std::vector<std::string>& args) {
  // The first word stands for the program name, as in a real argv.
  std::vector<std::string> words = {"heavysite"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers are taken only after the list is complete, since growing it could move the
  // strings. The parser wants writable char pointers, hence the copy of the arguments.
  for (std::string& w : words) argv.push_back(w.data());
  return parseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

// The command line reads numbers as the console does, up to the console's own limits.
TEST(ConsoleInput, LaunchNumbersReadAsConsoleNumbersWithinTheConsoleLimits) {
  struct Case {
    std::vector<std::string> args;
    double after;
    int level;
    unsigned seed;
  };
  // Options that are not given show their defaults: 0 seconds, level 0, seed 1. 4294967295 is the
  // largest 32-bit unsigned value, and "3.0" counts as a whole number.
  const Case cases[] = {
      {{"--after", "2.5"}, 2.5, 0, 1},
      {{"--after", "3600"}, 3600, 0, 1},
      {{"--after", "1e3"}, 1000, 0, 1},
      {{"--autoplay", "FirstMode", "7", "--seed", "4294967295"}, 0, 7, 4294967295u},
      {{"--autoplay", "FirstMode", "3.0", "--seed", "0"}, 0, 3, 0},
  };
  for (const Case& c : cases) {
    LaunchOptions o = parseWords(c.args);
    EXPECT_DOUBLE_EQ(o.screenshotAfter, c.after) << c.args.back();
    EXPECT_EQ(o.autoplayLevel, c.level) << c.args.back();
    EXPECT_EQ(o.autoplaySeed, c.seed) << c.args.back();
  }
  // One second past the limit throws here, while the full game turns bad arguments into exit code
  // 2.
  EXPECT_THROW(parseWords({"--after", std::to_string(Console::kMaxRunSeconds + 1)}), std::invalid_argument);
}

// A component whose fields and operation take every kind of number.
class Meter : public Component {
public:
  int count = 0;
  float level = 0;
  unsigned char small = 0;
  // No refused call below passes a plain -1, so a changed value means that Show ran.
  int lastArg = -1;
  void Show(int n) { lastArg = n; }
};
const bool registered = describe<Meter>("Meter")
                            .field("count", &Meter::count)
                            .field("level", &Meter::level)
                            .field("small", &Meter::small)
                            .op("Show", &Meter::Show)
                            .done();

class ConsoleInputFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    loadJson("Desk",
             {{"objects", json::array({{{"name", "Meter"}, {"components", json::array({{{"type", "Meter"}}})}}})}});
    meter_ = at("/Meter")->getComponent<Meter>();
  }
  json run(const std::string& line) { return json::parse(console_.execute(line)); }
  Console console_;
  Meter* meter_ = nullptr;
};

TEST_F(ConsoleInputFixture, ValuesOutsideTheirTypeAreErrorsAndChangeNothing) {
  // A hundred nested brackets test that a deeply nested value is refused like any other misfit.
  std::string deep = "set Meter.count ";
  deep.append(100, '[').append(100, ']');
  // The values sit just past an edge or far beyond it. 1e39 fits a double but not a float, while
  // 1e999 fits neither. 216001 frames is one more than an hour at 60 frames a second (3600 * 60 =
  // 216000).
  const std::string refused[] = {
      "set Meter.count -2147483649",
      "set Meter.count 2147483648",
      "set Meter.count 99999999999999999999",
      "set Meter.count 2.5",
      "set Meter.count nan",
      "set Meter.level 1e39",
      "set Meter.level 1e999",
      "set Meter.small 256",
      "set Meter.small -1",
      "call Meter.Show nan",
      "call Meter.Show 3000000000",
      "call Meter.Show -1e300",
      "setpref int Cash 2147483648",
      "setpref int Cash 12abc",
      "setpref float sound inf",
      "setpref float sound 1e39",
      "step 3601",
      "step 1e999",
      "step nan",
      "frames 216001",
      "frames 2.5",
      deep,
  };
  for (const std::string& line : refused) EXPECT_TRUE(run(line).contains("error")) << line;
  // An error answer is not enough: the fields must keep their starting values, the store must gain
  // no key and the game clock must not move.
  EXPECT_EQ(meter_->count, 0);
  EXPECT_EQ(meter_->level, 0.0f);
  EXPECT_EQ(meter_->small, 0);
  EXPECT_EQ(meter_->lastArg, -1);
  EXPECT_FALSE(SettingsStore::hasKey("Cash"));
  EXPECT_FALSE(SettingsStore::hasKey("sound"));
  EXPECT_EQ(Time::time(), 0.0f);
  // The edges of each type still go through.
  EXPECT_EQ(run("set Meter.count -2147483648"), json({{"ok", true}}));
  EXPECT_EQ(run("set Meter.small 255"), json({{"ok", true}}));
  EXPECT_EQ(run("call Meter.Show 2147483647"), json({{"ok", true}}));
  EXPECT_EQ(meter_->count, INT32_MIN);
  EXPECT_EQ(meter_->small, 255);
  EXPECT_EQ(meter_->lastArg, INT32_MAX);
}

// Blanks between the words before the value are skipped, whether spaces or tabs. Inside the value
// they are kept, so "two  words" holds its double space, while the trailing blank is dropped. The
// last case repeats the type and key words inside the value, which must not confuse the split.
TEST_F(ConsoleInputFixture, SetprefStringTakesTheRestOfTheLineAfterTheKey) {
  struct Case {
    const char* line;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"setpref string t hello", "t", "hello"},
      {"setpref string ring  two  words here ", "ring", "two  words here"},
      {"setpref  string\tName\tstring Name", "Name", "string Name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line), json({{"ok", true}})) << c.line;
    EXPECT_EQ(SettingsStore::getString(c.key), c.value) << c.line;
  }
}

TEST_F(ConsoleInputFixture, StepRunsUpToAnHourOfGameTimePerCommand) {
  // The refused step runs no time at all, so the clock still stands at 0 for the next line.
  EXPECT_TRUE(run("step 3600.5").contains("error"));
  EXPECT_NEAR(run("step 0.5")["time"].get<double>(), 0.5, 1e-3);
  // Time adds up over commands: 30 frames at 60 a second are 0.5 seconds, on top of the 0.5
  // already run.
  EXPECT_NEAR(run("frames 30")["time"].get<double>(), 1.0, 1e-3);
}

}  // namespace
}  // namespace hs::test
