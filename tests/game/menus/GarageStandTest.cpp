/*
 * Builds a garage stand from small prefabs written on the spot and checks how it turns them into
 * display models. SetUp() points the asset loader at a temporary folder and loads a stand with
 * four hidden holders; the tests then look under each holder's standard and pro turntables. Box
 * sizes in the prefabs are round numbers, so the expected scale and height can be worked out by
 * hand. TearDown() puts the shared asset folder back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/MeshRenderer.h"
#include "engine/platform/Assets.h"
#include "game/menus/GarageStand.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A stand with a digger (whose prefab this test writes) and a crane (no prefab:
// the placeholder), in an assets folder of the test's own.
class GarageStandTest : public hs::test::EngineFixture {
protected:
  // The order matters: the old folder is remembered before it is replaced, and the prefabs are
  // written and the cache emptied before the stand loads. Each ofstream is a temporary, so its
  // file is closed at the end of its statement.
  void SetUp() override {
    EngineFixture::SetUp();
    saved_ = hs::Assets::directory();
    dir_ = hs::test::freshDataFolder("garage-assets");
    fs::create_directories(dir_ + "/prefabs/vehicles");
    std::ofstream(dir_ + "/prefabs/vehicles/Digger.json") << R"({"root": {"name": "Digger",
      "components": [{"type": "AudioSource", "loop": true}],
      "children": [
        {"name": "Standard", "position": [0, 0.5, 0], "mesh": {"shape": "box", "size": [2, 1, 4]},
         "components": [{"type": "AudioSource"}]},
        {"name": "Pro", "position": [0, 0.5, 0], "mesh": {"shape": "box", "size": [2, 1, 4], "color": [1, 0, 0, 1]}}]}})";
    // A crane whose hook hangs below its wheels.
    std::ofstream(dir_ + "/prefabs/vehicles/Hukcrane.json") << R"({"root": {"name": "Hukcrane", "children": [
        {"name": "Standard", "children": [
          {"name": "Wheel", "position": [0, 0.5, 1.5], "mesh": {"shape": "tyre", "size": [0.4, 1, 1]}},
          {"name": "Body", "position": [0, 1.5, 0], "mesh": {"shape": "box", "size": [2, 1, 5]}},
          {"name": "Hook", "position": [0, -1, -2], "mesh": {"shape": "box", "size": [0.3, 0.3, 0.3]}}]},
        {"name": "Pro", "children": [
          {"name": "Body", "position": [0, 1.5, 0], "mesh": {"shape": "box", "size": [2, 1, 5]}}]}]}})";
    // A gantry taller than it is long.
    std::ofstream(dir_ + "/prefabs/vehicles/Slab.json") << R"({"root": {"name": "Slab", "children": [
        {"name": "Standard", "position": [0, 2.5, 0], "mesh": {"shape": "box", "size": [2, 5, 4]}},
        {"name": "Pro", "position": [0, 2.5, 0], "mesh": {"shape": "box", "size": [2, 5, 4]}}]}})";
    hs::Assets::setDirectory(dir_);
    hs::Assets::forgetCache();
    loadJson("Garage", json::parse(R"({"objects": [{"name": "Stand",
      "components": [{"type": "GarageStand", "holders": ["/Stand/Digger", "/Stand/Crane", "/Stand/Hukcrane",
                                                            "/Stand/Slab"],
                      "fitSize": 5.5}],
      "children": [{"name": "Digger", "active": false}, {"name": "Crane", "active": false},
                   {"name": "Hukcrane", "active": false}, {"name": "Slab", "active": false}]}]})"));
    frames(1);
  }
  // The scene goes first, then the folder is restored and the cache emptied, so later tests do not
  // get these small prefabs under the real names.
  void TearDown() override {
    EngineFixture::TearDown();
    hs::Assets::setDirectory(saved_);
    hs::Assets::forgetCache();
    fs::remove_all(dir_);
  }
  static hs::GameObject& turntable(const std::string& holder, bool pro) {
    return *at("/Stand/" + holder + (pro ? "/ProTurntable" : "/StandardTurntable"));
  }
  // Counts components below root: the mesh renderers when meshes is true, everything else when it
  // is false. The comparison yields a bool that is added as 0 or 1.
  static int count(hs::GameObject& root, bool meshes) {
    int n = 0;
    hs::SceneManager::forEachObject([&](hs::GameObject& o) {
      if (!o.isChildOf(&root)) return;
      for (const auto& c : o.components()) n += (c->typeName() == "MeshRenderer") == meshes;
    });
    return n;
  }

private:
  std::string saved_, dir_;
};

TEST_F(GarageStandTest, APrefabShowsItsStandardAndProVersionsAsMeshesOnly) {
  hs::GameObject& standard = turntable("Digger", false);
  hs::GameObject& pro = turntable("Digger", true);
  ASSERT_NE(standard.find("Digger"), nullptr);
  EXPECT_TRUE(standard.find("Digger/Standard")->activeSelf());
  EXPECT_FALSE(standard.find("Digger/Pro")->activeSelf());
  EXPECT_FALSE(pro.find("Digger/Standard")->activeSelf());
  EXPECT_TRUE(pro.find("Digger/Pro")->activeSelf());
  EXPECT_EQ(count(*at("/Stand/Digger"), false), 0);  // no sound, no physics on the stand
  EXPECT_EQ(standard.transform().localPosition.x, -pro.transform().localPosition.x);
  // Scaled so the 4 m body becomes the stand's 5.5 m, and stood on the plinth.
  hs::GameObject& model = *standard.find("Digger");
  EXPECT_FLOAT_EQ(model.transform().localScale.x, 5.5f / 4.0f);
  // The body is 1 high and centred at 0.5, so its foot lies at the model's origin and the plinth's
  // 0.2 is the whole offset.
  EXPECT_NEAR(model.transform().localPosition.y, 0.2f, 1e-5f);
}

TEST_F(GarageStandTest, AMachineStandsOnItsWheelsThoughItsHookHangsLower) {
  hs::GameObject& wheel = *turntable("Hukcrane", false).find("Hukcrane/Standard/Wheel");
  // The factor is 1.1. The tyre's radius of 0.5 becomes 0.55, so its centre should stand at 0.75,
  // while the hook's centre, 1 below the origin, ends at about -0.9.
  float scale = 5.5f / 5.0f;  // the 5 m body fitted to the stand
  float bottom = wheel.transform().position().y - 0.5f * scale;
  EXPECT_NEAR(bottom, 0.2f, 1e-4f) << "the tyre's foot on the plinth";
  EXPECT_LT(turntable("Hukcrane", false).find("Hukcrane/Standard/Hook")->transform().position().y, 0.2f)
      << "the hook hangs below the plinth's top, as it hangs below the wheels";
}

// Fitting the length would give 5.5 / 4 = 1.375 and a machine 6.875 high. The height limit gives
// 3.4 / 5 = 0.68, the smaller factor, and puts the top at 3.6.
TEST_F(GarageStandTest, ATallMachineIsFittedToTheStandsHeightInstead) {
  hs::GameObject& model = *turntable("Slab", false).find("Slab");
  EXPECT_FLOAT_EQ(model.transform().localScale.y, 3.4f / 5.0f) << "5 m tall, 4 m long: its height sets the scale";
  hs::GameObject& body = *model.find("Standard");
  EXPECT_NEAR(body.transform().position().y + 2.5f * model.transform().localScale.y, 0.2f + 3.4f, 1e-4f);
}

// The holder's name becomes the placeholder's, with Pro added for the second version. The mesh
// count covers both versions together.
TEST_F(GarageStandTest, AVehicleWithoutPrefabGetsAPlaceholderWhoseProVersionLooksDifferent) {
  hs::GameObject& standard = turntable("Crane", false);
  hs::GameObject& pro = turntable("Crane", true);
  ASSERT_NE(standard.find("Crane/Boom"), nullptr);
  ASSERT_NE(pro.find("CranePro/Boom"), nullptr);
  EXPECT_EQ(standard.find("Crane/Beacon"), nullptr);
  EXPECT_NE(pro.find("CranePro/Beacon"), nullptr);
  EXPECT_NE(standard.find("Crane/Boom")->getComponent<hs::MeshRenderer>()->color(),
            pro.find("CranePro/Boom")->getComponent<hs::MeshRenderer>()->color());
  EXPECT_GT(count(*at("/Stand/Crane"), true), 8);
}

TEST_F(GarageStandTest, OnlyShownModelsTurn) {
  glm::quat before = turntable("Crane", false).transform().localRotation;
  at("/Stand/Digger")->setActive(true);
  step(1.0);
  // The angle of the local rotation is the turn since the start, given a turntable that begins
  // unrotated. The margin of one degree leaves room for a frame more or less.
  float turned = glm::degrees(glm::angle(turntable("Digger", false).transform().localRotation));
  EXPECT_NEAR(turned, 24.0f, 1.0f);
  // Compared exactly: a hidden turntable must not have moved at all.
  EXPECT_EQ(turntable("Crane", false).transform().localRotation, before);
}

}  // namespace
