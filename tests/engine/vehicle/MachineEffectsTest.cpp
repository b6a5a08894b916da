#include <gtest/gtest.h>

#include "engine/vehicle/MachineEffects.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A truck with an exhaust and a dust emitter on a ground whose surface is
// `texture` for z < 60 and concrete beyond.
class MachineEffectsTest : public VehicleFixture {
protected:
  void load(const std::string& texture, const json& extra = json::array()) {
    json truck = vehicle("Truck", {0, 1.0f, 0}, {{"maxSpeed", 40}, {"motorForce", 12000}, {"readKeyboard", false}});
    truck["components"].push_back({{"type", "MachineEffects"}, {"smoke", "/Truck/Exhaust"}, {"dust", "/Truck/Dust"}});
    json particles = {{"type", "ParticleSystem"}, {"emissionRate", 0}, {"startLifetime", 0.5}};
    truck["children"] = {{{"name", "Exhaust"}, {"components", {particles}}},
                         {{"name", "Dust"}, {"components", {particles}}}};
    json objects = {surface("Near", -40, texture), surface("Far", 160, "concrete"), truck};
    for (const json& o : extra) objects.push_back(o);
    loadJson("Site", {{"objects", objects}});
    frames(30);
  }
  static json surface(const char* name, float z, const std::string& texture) {
    json g = object(name, {0, -0.5f, z}, {box({60, 1, 200})});
    g["mesh"] = {{"shape", "box"}, {"size", {60, 1, 200}}, {"material", {{"texture", texture}}}};
    return g;
  }
  ParticleSystem& fx(const char* part) { return *at(std::string("/Truck/") + part)->getComponent<ParticleSystem>(); }
  MachineEffects& effects() { return *at("/Truck")->getComponent<MachineEffects>(); }
};

// At idle a thin grey trickle; under full throttle thick dark smoke and,
// once moving on dirt, dust; nobody driving, neither.
TEST_F(MachineEffectsTest, SmokeFollowsTheThrottleAndDustTheSpeed) {
  load("dirt");
  float idleRate = fx("Exhaust").emissionRate;
  EXPECT_GT(idleRate, 0.0f);
  EXPECT_TRUE(fx("Exhaust").isPlaying());
  EXPECT_EQ(fx("Dust").emissionRate, 0.0f);
  EXPECT_TRUE(effects().onDustyGround());
  car().setThrottle(1.0f);
  ASSERT_TRUE(until([&] { return car().speed() > 20.0f; }, 8.0));
  EXPECT_GT(fx("Exhaust").emissionRate, idleRate * 5.0f);
  EXPECT_LT(fx("Exhaust").startColor.r, 0.3f) << "darker under load";
  EXPECT_GT(fx("Dust").emissionRate, 10.0f);
  EXPECT_GT(fx("Dust").particleCount(), 0);
  car().setEnabled(false);
  frames(1);
  EXPECT_EQ(fx("Exhaust").emissionRate, 0.0f);
  EXPECT_EQ(fx("Dust").emissionRate, 0.0f);
}

// Paved ground raises no dust at any speed; driving on from dirt onto
// concrete settles it.
TEST_F(MachineEffectsTest, NoDustOnPavedGround) {
  load("dirt");
  car().setThrottle(1.0f);
  ASSERT_TRUE(until([&] { return fx("Dust").emissionRate > 10.0f; }, 8.0));
  ASSERT_TRUE(until([&] { return where().z > 70.0f; }, 30.0));
  frames(30);
  EXPECT_GT(car().speed(), 20.0f);
  EXPECT_FALSE(effects().onDustyGround());
  EXPECT_EQ(fx("Dust").emissionRate, 0.0f);
  EXPECT_GT(fx("Exhaust").emissionRate, 10.0f) << "the exhaust does not care";
}

TEST_F(MachineEffectsTest, TheSurfaceListDecidesWhatIsDusty) {
  load("asphalt");
  car().setThrottle(1.0f);
  ASSERT_TRUE(until([&] { return car().speed() > 20.0f; }, 8.0));
  EXPECT_FALSE(effects().onDustyGround());
  EXPECT_EQ(fx("Dust").emissionRate, 0.0f);
  effects().dustyGround.push_back("asphalt");
  frames(20);
  EXPECT_GT(fx("Dust").emissionRate, 10.0f);
}

// A ground layer (a mesh on the ground, no collider) is what the wheels run
// on where it lies; switched off, the ground under it decides again.
TEST_F(MachineEffectsTest, AGroundLayerDecidesTheDustWhereItLies) {
  struct Case {
    const char* ground;
    const char* layer;
    bool dusty;
  };
  for (Case c : {Case{"asphalt", "gravel", true}, Case{"asphalt", "mud", true}, Case{"dirt", "concrete", false}}) {
    json layer = {{"name", "Area"},
                  {"position", {0, 0.005, 0}},
                  {"mesh", {{"shape", "box"}, {"size", {20, 0.01, 20}}, {"material", {{"texture", c.layer}}}}},
                  {"components", {{{"type", "GroundLayer"}}}}};
    load(c.ground, json::array({layer}));
    frames(20);
    EXPECT_EQ(effects().onDustyGround(), c.dusty) << c.layer << " over " << c.ground;
    at("/Area")->setActive(false);
    frames(20);
    EXPECT_EQ(effects().onDustyGround(), !c.dusty) << c.ground << " alone";
    SceneManager::unloadAll();
  }
}

}  // namespace
}  // namespace hs::test
