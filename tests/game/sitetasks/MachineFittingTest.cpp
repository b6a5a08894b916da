/*
 * Mounts one part by a path that exists under a slot's vehicle and another by a path that does
 * not, then checks that the first moves there with its local offset while the second stays put and
 * logs a single defect.
 */
#include "game/sitetasks/MachineFitting.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

// The digger's real prefab in a vehicle slot, and site parts to fit on it.
class MachineFittingTest : public SiteFixture {};

TEST_F(MachineFittingTest, APartRidesOnTheVersionTheSlotChose) {
  json catcher = {{"type", "MachineFitting"},
                  {"slot", "/Site/Slot"},
                  {"mountPath", "Arm/Bucket"},
                  {"localPosition", {0, -0.2, 0.1}}};
  json lost = {{"type", "MachineFitting"}, {"slot", "/Site/Slot"}, {"mountPath", "Arm/NoSuchPart"}};
  json slot = {{"name", "Slot"}, {"prefab", "prefabs/vehicles/Digger"}};
  site(json::array({object("Site", "Untagged", {0, 0, 0}, {},
                           json::array({slot, object("Catcher", "Untagged", {0, 0, 0}, {catcher}),
                                        object("Lost", "Untagged", {0, 0, 0}, {lost})})),
                    object("Ground", "Untagged", {0, -0.5f, 0}, {box({50, 1, 50})})}));
  steps(2);
  // The mount path is resolved below the version the slot put in, so "Standard" stands between the
  // slot and "Arm" though the part does not name it.
  hs::GameObject* mounted = at("/Site/Slot/Standard/Arm/Bucket/Catcher");
  ASSERT_NE(mounted, nullptr);
  EXPECT_TRUE(mounted->getComponent<MachineFitting>()->mounted());
  EXPECT_EQ(mounted->transform().localPosition, glm::vec3(0, -0.2f, 0.1f));
  EXPECT_NE(at("/Site/Lost"), nullptr);
  // Six frames have run by the check below: one in site(), two above and three here. A complaint
  // repeated per frame would be counted more than once.
  steps(3);
  int defects = 0;
  for (const auto& line : hs::Log::history())
    if (line.text.find("no \"Arm/NoSuchPart\"") != std::string::npos) ++defects;
  EXPECT_EQ(defects, 1);  // logged once, not every frame
}

}  // namespace
