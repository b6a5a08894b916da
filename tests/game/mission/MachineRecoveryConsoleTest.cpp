#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

// Starts a level and dismisses its objective: kStart answers.
constexpr size_t kStart = 7;
std::string startLevel(const std::string& mode, int level) {
  return "setpref int " + mode + "C_LevelChoice " + std::to_string(level) +
         "\nset ChoicemodeSelection.choiceModeName " + mode +
         "\nset ChoicemodeSelection.ischoicemode true\nload GamePlay\nstep 6\n"
         "click /Canvas/ObjectiveDialog/Panel/OkButton\nstep 1\n";
}

std::vector<json> play(const std::string& script, const std::string& label) {
  auto answers = hs::test::runGameScript(script, hs::test::freshDataFolder(label));
  for (const auto& a : answers) EXPECT_FALSE(a.contains("error")) << a.dump();
  return answers;
}

glm::vec3 positionOf(const json& answer) {
  const json& p = answer.contains("value") ? answer["value"]["position"] : answer["position"];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Tilt from upright, in degrees, of an object answer's local Euler angles (x, z).
float tiltOf(const json& answer) {
  const json& e = answer["localEuler"];
  auto off = [](float a) { return std::abs(std::remainder(a, 360.0f)); };
  return std::max(off(e[0].get<float>()), off(e[2].get<float>()));
}

struct Site {
  const char* mode;
  int level;
};

void PrintTo(const Site& s, std::ostream* os) { *os << s.mode << s.level; }

class SiteEdgeTest : public ::testing::TestWithParam<Site> {};

// Reversing at full throttle for 15 s used to drop the machine off the
// ground's end, falling for ever while the clock ran: the edge stops it.
TEST_P(SiteEdgeTest, ReversingFlatOutStaysOnTheSite) {
  const Site& s = GetParam();
  auto a = play(startLevel(s.mode, s.level) +
                    "hold Down\nstep 15\nvehicle\nrelease Down\nstep 2\nvehicle\n"
                    "field /MachineRecovery MachineRecovery.recoveries\n",
                std::string("edge-") + s.mode + std::to_string(s.level));
  ASSERT_EQ(a.size(), kStart + 7);
  for (size_t i : {kStart + 2, kStart + 5}) EXPECT_GT(positionOf(a[i]).y, -0.5f) << a[i].dump();
  EXPECT_EQ(a[kStart + 6]["value"], 0) << "it never fell, so it was never put back";
}

std::vector<Site> everySite() {
  std::vector<Site> out;
  for (const char* mode : {"FirstMode", "SecondMode", "ThirdMode"})
    for (int level = 1; level <= 10; ++level) out.push_back({mode, level});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SiteEdgeTest, ::testing::ValuesIn(everySite()), [](const auto& info) {
  return std::string(info.param.mode) + std::to_string(info.param.level);
});

const char* kTruck = "/Level1/StartObject/VehicleSlot/Standard";

// Thrown onto its roof (a set-up: a jolt the physics could give it), the truck
// lies there 3 s, then stands upright again where it drove upright, with a
// short message, and the mission runs on.
TEST(MachineRecovery, AMachineOnItsRoofIsPutBackUprightWhereItLastStood) {
  std::string script = startLevel("FirstMode", 1) + "hold Up\nstep 3\nrelease Up\nhold Space\nstep 2.5\nvehicle\n" +
                       "release Space\nset " + kTruck + " Rigidbody.velocity [0,6,0]\nset " + kTruck +
                       " Rigidbody.angularVelocity [0,0,4]\nstep 0.5\nget " + kTruck +
                       "\nstep 2\nfield /MachineRecovery MachineRecovery.recoveries\nstep 1.5\nget " + kTruck +
                       "\nfield /MachineRecovery MachineRecovery.recoveries\nget /Canvas/HUD/HintLine\n"
                       "static GamePlayScript.GameStart\nstep 3\nget " +
                       kTruck + "\n";
  auto a = play(script, "roof");
  ASSERT_EQ(a.size(), kStart + 20);
  const json* at = &a[kStart];
  glm::vec3 stood = positionOf(at[5]);
  EXPECT_GT(tiltOf(at[10]), 60.0f) << "the jolt tipped it over: " << at[10].dump();
  EXPECT_EQ(at[12]["value"], 0) << "not before 3 s";
  EXPECT_LT(tiltOf(at[14]), 10.0f) << at[14].dump();
  EXPECT_EQ(at[15]["value"], 1);
  EXPECT_EQ(at[16]["text"], "Machine put back on its wheels");
  EXPECT_EQ(at[17]["value"], true);
  EXPECT_LT(tiltOf(at[19]), 10.0f) << "it stays on its wheels: " << at[19].dump();
  EXPECT_LT(glm::length(positionOf(at[19]) - stood), 8.0f) << "back near where it stood";
}

// A jolt throws the mobile crane of the wall-bar level onto its side (away
// from the markers) with a bar on its hook: put back, it still holds the
// bar, and the level still counts the bar as hooked.
TEST(MachineRecovery, ALoadOnTheHookStaysOnItWhenTheMachineIsPutBack) {
  std::string bars = hs::test::readScript("site_hook_after_rest.txt");
  std::string hooked = "GamePlayScript.SteelBarConnect";
  ASSERT_NE(bars.find(hooked), std::string::npos);
  std::string script = bars.substr(0, bars.find('\n', bars.find(hooked))) + "\n";
  const std::string crane = "/Level4/StartObject/VehicleSlot/Standard";
  script += "step 3\nset " + crane + " Rigidbody.velocity [0,6,0]\nset " + crane +
            " Rigidbody.angularVelocity [0,0,-4]\nstep 0.5\nget " + crane + "\nstep 3.5\nget " + crane +
            "\nfield /MachineRecovery MachineRecovery.recoveries\nfield /Controller " + hooked + "\nstep 2\nget " +
            crane + "/HookRig/Hook\nget /Level4/SiteTasks/Bars/Bar0/Bar\n";
  auto a = play(script, "crane-load");
  ASSERT_GE(a.size(), 12u);
  const json* end = &a[a.size() - 12];
  EXPECT_GT(tiltOf(end[4]), 60.0f) << end[4].dump();
  EXPECT_LT(tiltOf(end[6]), 10.0f) << end[6].dump();
  EXPECT_EQ(end[7]["value"], 1);
  EXPECT_EQ(end[8]["value"], true);
  EXPECT_LT(glm::length(positionOf(end[11]) - positionOf(end[10])), 1.0f) << "the bar hangs under the hook";
}

}  // namespace
