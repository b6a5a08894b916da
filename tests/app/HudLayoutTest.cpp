// The mission screen's panels and controls keep to their own places: at the
// screen shapes of phones, tablets and wide monitors no two of them overlap
// and each lies wholly on the screen, for machines with different controls.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

// Widgets of different machines stand side by side here: the test drops those a level keeps
// hidden. The order is free, because the script and the reading of its answers walk the same list.
const std::vector<std::string> kHud = {"/Canvas/HUD/LevelPanel",
                                       "/Canvas/HUD/TimerPanel",
                                       "/Canvas/HUD/PauseButton",
                                       "/Canvas/Controls/CamBtn",
                                       "/Canvas/HUD/StepText",
                                       "/Canvas/HUD/CountObjectPanel",
                                       "/Canvas/HUD/StoneFillerBg",
                                       "/Canvas/HUD/Map",
                                       "/Canvas/HUD/HintLine",
                                       "/Canvas/Controls/CutterBtn",
                                       "/Canvas/Controls/CarControls/Left",
                                       "/Canvas/Controls/CarControls/Right",
                                       "/Canvas/Controls/CarControls/Wheel",
                                       "/Canvas/Controls/CarControls/Gas",
                                       "/Canvas/Controls/CarControls/Brake",
                                       "/Canvas/Controls/CarControls/PressureBrake"};

// Every machine slider and the label above it.
std::vector<std::string> sliders() {
  // The slider numbers run from 1 to 13 across all the panels, so each number belongs to one
  // panel.
  const std::vector<std::pair<std::string, std::vector<int>>> panels = {
      {"TruckControls", {1, 2}},  {"CraneControls", {3, 4, 5, 6}}, {"LifterControls", {7}},
      {"DiggerControls", {8, 9}}, {"PendulamCrane", {10, 11, 12}}, {"HukSlider", {13}}};
  std::vector<std::string> out;
  for (const auto& [panel, numbers] : panels)
    for (int n : numbers) {
      // Gives paths such as /Canvas/Controls/CraneControls/Slider3, 26 in all with the labels.
      std::string slider = "/Canvas/Controls/" + panel + "/Slider" + std::to_string(n);
      out.push_back(slider);
      out.push_back(slider + "/Label");
    }
  return out;
}

// The mode's name and index are set separately in the script, so the two have to agree.
struct Level {
  std::string mode;
  int modeIndex, number;
};

// A hook crane with a counter, a forklift, a digger, a truck, the rock cutter,
// the tower crane and the claw crane.
const std::vector<Level> kLevels = {{"FirstMode", 0, 6}, {"FirstMode", 0, 4}, {"SecondMode", 1, 6}, {"FirstMode", 0, 2},
                                    {"ThirdMode", 2, 1}, {"ThirdMode", 2, 3}, {"ThirdMode", 2, 5}};

// True when two rectangles, each held as x, y, width and height, share an area on both axes. With
// a from x 0 to 100, b starting at 99.6 does not count (100 is not above 100.1), but b starting at
// 99 does.
bool overlap(const json& a, const json& b) {
  auto r = [](const json& j, int i) { return j["rect"][i].get<float>(); };
  const float slack = 0.5f;  // shared edges do not count
  return r(a, 0) + r(a, 2) > r(b, 0) + slack && r(b, 0) + r(b, 2) > r(a, 0) + slack &&
         r(a, 1) + r(a, 3) > r(b, 1) + slack && r(b, 1) + r(b, 3) > r(a, 1) + slack;
}

// The added slash keeps Slider1 from passing as the parent of Slider10/Label, which begins with
// the same letters.
bool inside(const std::string& child, const std::string& parent) { return child.rfind(parent + "/", 0) == 0; }

class HudLayout : public ::testing::TestWithParam<std::array<int, 2>> {};

// Plays all the levels in one run of the game at one screen size, asking two questions about each
// widget, then sorts the answers back to level and widget by their position.
TEST_P(HudLayout, NoTwoPanelsOrControlsOverlapAndEachIsOnTheScreen) {
  std::vector<std::string> widgets = kHud;
  for (const std::string& s : sliders()) widgets.push_back(s);
  std::string script;
  for (const Level& l : kLevels) {
    // The level choice and the mode are set before the scene loads, so that it starts with them.
    // The preference's name is built from the mode, as in FirstModeC_LevelChoice.
    script += "setpref int " + l.mode + "C_LevelChoice " + std::to_string(l.number) +
              "\nset ChoicemodeSelection.choiceModeName " + l.mode + "\nset ChoicemodeSelection.modenum " +
              std::to_string(l.modeIndex) +
              "\nload GamePlay\nframes 1\nstep 6\nclick /Canvas/ObjectiveDialog/Panel/OkButton\nstep 2\n"
              // the counter and the fill bar as a task shows them
              "call GamePlayScript.SandFun\nstep 0.5\n";
    // State first, then place: the index arithmetic below relies on this order.
    for (const std::string& w : widgets) script += "get " + w + "\nonscreen " + w + "\n";
  }
  auto [w, h] = GetParam();
  std::vector<json> answers = hs::test::runGameScript(
      script, hs::test::freshDataFolder("hud-layout"),
      {"--set", "screen.width=" + std::to_string(w), "--set", "screen.height=" + std::to_string(h)});
  std::vector<json> pairs;
  for (const json& a : answers) {
    ASSERT_FALSE(a.contains("error")) << a.dump();
    // Keeps the answers to get and onscreen and drops those of the set-up commands, which carry
    // neither key.
    if (a.contains("activeInHierarchy") || a.contains("rect")) pairs.push_back(a);
  }
  // With 16 fixed widgets, 26 slider paths and 7 levels this is 2 * 42 * 7 = 588. One answer too
  // many or too few would shift all the positions after it, so the test stops here.
  ASSERT_EQ(pairs.size(), 2 * widgets.size() * kLevels.size());
  for (size_t level = 0; level < kLevels.size(); ++level) {
    std::vector<json> shown;
    for (size_t i = 0; i < widgets.size(); ++i) {
      // For level 1 and widget 3 the state is at 2 * (42 + 3) = 90 and the place at 91.
      const json& state = pairs[2 * (level * widgets.size() + i)];
      const json& place = pairs[2 * (level * widgets.size() + i) + 1];
      if (state["activeInHierarchy"].get<bool>()) shown.push_back(place);
    }
    const Level& l = kLevels[level];
    std::string where = l.mode + " " + std::to_string(l.number) + ": ";
    // Without a lower bound, a level that showed nothing would pass, having no pairs to compare.
    EXPECT_GE(shown.size(), 9u) << where << "the HUD and some controls show";
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(shown[i]["inView"].get<bool>()) << where << shown[i].dump();
      // Starting at i + 1 compares each pair once and no widget with itself.
      for (size_t j = i + 1; j < shown.size(); ++j) {
        std::string a = shown[i]["path"], b = shown[j]["path"];
        // A label may lie over the slider it belongs to; only widgets outside each other's branch
        // have to keep apart.
        if (inside(a, b) || inside(b, a)) continue;
        EXPECT_FALSE(overlap(shown[i], shown[j])) << where << shown[i].dump() << "\n  and " << shown[j].dump();
      }
    }
  }
}

// 16:9, 4:3, 19.5:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Aspects, HudLayout,
                         ::testing::Values(std::array<int, 2>{1280, 720}, std::array<int, 2>{1024, 768},
                                           std::array<int, 2>{2340, 1080}, std::array<int, 2>{2560, 1080}));

}  // namespace
