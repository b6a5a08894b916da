#include "engine/platform/Log.h"
#include "game/machines/ConcreateMachineController.h"
#include "game/sitetasks/PavingUnit.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

constexpr int kUnits = 84;           // what the concrete machine's counter needs
constexpr float kUnitLength = 0.5f;  // the level's strip: units side by side along z
constexpr const char* kFillerPath = "/Canvas/HUD/FillerBg/Filler";

std::string unitPath(int i) { return "/Strip/Unit" + std::to_string(i); }

// A strip of the level's own unit prefab, the machine's counter with the bar
// the level gives it, and a paver: a trigger on a kinematic body, thinner
// than a unit so that standing on a unit's middle touches that unit alone.
class PavingUnitTest : public SiteFixture {
protected:
  static json strip(int count) {
    json units = json::array();
    for (int i = 0; i < count; ++i)
      units.push_back({{"name", "Unit" + std::to_string(i)},
                       {"prefab", "prefabs/site/PavingUnit"},
                       {"position", {0, 0, i * kUnitLength}}});
    return object("Strip", "Untagged", {0, 0, 0}, {}, units);
  }
  static json machine() {
    return object("Machine", "Untagged", {0, 0, -40},
                  {{{"type", "ConcreateMachineController"}, {"filler", kFillerPath}, {"mesh", "/Machine/Load"}}},
                  json::array({object("Load", "Untagged", {0, 2, 0}, {})}));
  }
  static json paver(const std::string& tag) {
    return object("Paver", tag, {0, 0.5f, -20}, {body(true), box({4.4f, 1.0f, 0.3f}, true)});
  }
  // The paver over unit i's middle, long enough for the trigger to answer.
  static void paveAt(int i) {
    place("/Paver", {0, 0.5f, i * kUnitLength});
    steps(2);
  }
  static int reported() { return ConcreateMachineController::Instance->fillingsand; }
  static int concreteShown(int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += at(unitPath(i) + "/Concrete")->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(PavingUnitTest, EachUnitReportsOnceAndTheLastUnitCompletesOnce) {
  site(json::array({strip(kUnits), machine(), paver("Paver")}));
  ASSERT_NE(ConcreateMachineController::Instance, nullptr);
  EXPECT_TRUE(at(kFillerPath)->parent()->activeSelf()) << "the machine's bar is shown";
  EXPECT_EQ(concreteShown(kUnits), 0);
  for (int i = 0; i < kUnits; ++i) {
    paveAt(i);
    ASSERT_EQ(reported(), i + 1) << "unit " << i;
    EXPECT_TRUE(at(unitPath(i) + "/Concrete")->activeSelf()) << "unit " << i;
    EXPECT_EQ(GamePlayScript::GameComplete, i == kUnits - 1) << "unit " << i;
  }
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_NEAR(at("/Machine/Load")->transform().localScale.y, 0.004f, 1e-4f);
  int paid = cash();
  EXPECT_GE(paid, 2000);
  // Back over the whole strip: nothing reports again, nothing completes again.
  for (int i = kUnits - 1; i >= 0; --i) paveAt(i);
  EXPECT_EQ(reported(), kUnits);
  EXPECT_EQ(completions(), 1);
  EXPECT_EQ(cash(), paid);
}

// The machine's body, the other machines' working parts, anything untagged.
class PavingUnitOtherTagTest : public PavingUnitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PavingUnitOtherTagTest, DoesNotPave) {
  site(json::array({strip(3), machine(), paver(GetParam())}));
  for (int i = 0; i < 3; ++i) paveAt(i);
  EXPECT_EQ(reported(), 0);
  EXPECT_EQ(concreteShown(3), 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(at(unitPath(i))->getComponent<PavingUnit>()->paved());
}

INSTANTIATE_TEST_SUITE_P(Tags, PavingUnitOtherTagTest,
                         ::testing::Values("Player", "Roller", "Dest", "Untagged", "paver"));

TEST_F(PavingUnitTest, AStripWithoutAMachineIsALevelDefectNotACrash) {
  site(json::array({strip(2), paver("Paver")}));
  ASSERT_EQ(ConcreateMachineController::Instance, nullptr);
  paveAt(0);
  paveAt(0);
  EXPECT_TRUE(at(unitPath(0))->getComponent<PavingUnit>()->paved());
  EXPECT_TRUE(at(unitPath(0) + "/Concrete")->activeSelf());
  int defects = 0;
  for (const auto& line : hs::Log::history())
    if (line.text.find("no concrete machine to report to") != std::string::npos) ++defects;
  EXPECT_EQ(defects, 1) << "one unit, one report, one complaint";
  EXPECT_FALSE(at(unitPath(1))->getComponent<PavingUnit>()->paved());
}

}  // namespace
