// Every machine carries work lights that come on where it is dark (a tunnel,
// dusk) and stay off in the afternoon sun, checked on the real machine files
// drawn by the real renderer.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Light.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using nlohmann::json;

const char* const kMachines[] = {"ConcreteMahine", "Crane",
                                 "Digger",         "ForkLifter",
                                 "Hukcrane",       "NewTransPortTruck",
                                 "Pourcrane",      "RoadConcreteMachine",
                                 "RoadRoller",     "Slab",
                                 "TransPortTruck", "Truck",
                                 "bladeblower",    "cutter",
                                 "oldtruck",       "sandThrower",
                                 "towercrane"};

struct Place {
  const char* name;
  const char* prefab;  // the place's light; nullptr: the afternoon sun
  bool lit;
};

class WorkLightsTest : public hs::test::RenderFixture, public ::testing::WithParamInterface<const char*> {
protected:
  // The machine at the origin, seen from behind and above.
  void stageMachine(const std::string& machine) {
    loadJson("Yard", json::parse(R"({"objects": [
      {"name": "Sun", "rotation": [50, 30, 0]},
      {"name": "Cam", "position": [0, 7, -14], "rotation": [20, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Ground", "position": [0, -0.5, 0], "mesh": {"shape": "box", "size": [80, 1, 80]}}
    ]})"));
    loadJson("Machine", {{"objects", {{{"name", "M"}, {"prefab", "prefabs/vehicles/" + machine}}}}});
  }
  int lampsLitFor(hs::GameObject& v, const Place& place) {
    // One version at a time, as in a level.
    for (const auto& version : v.parent()->children()) version->setActive(false);
    v.setActive(true);
    hs::GameObject* light = nullptr;
    if (place.prefab != nullptr) {
      std::string name = place.name + v.name;
      loadJson(name, {{"objects", {{{"name", name}, {"prefab", place.prefab}}}}});
      light = at("/" + name);
    }
    stage.draw();
    int lit = stage.renderer->stats().lights;
    if (light != nullptr) light->setActive(false);
    v.setActive(false);
    return lit;
  }
};

TEST_P(WorkLightsTest, ComeOnInTheDarkAndStayOffInTheSun) {
  stageMachine(GetParam());
  const Place places[] = {
      {"Day", nullptr, false}, {"Tunnel", "prefabs/site/Underground", true}, {"Evening", "prefabs/site/Dusk", true}};
  for (const char* version : {"Standard", "Pro"}) {
    hs::GameObject* v = at("/M/" + std::string(version));
    ASSERT_NE(v, nullptr) << version;
    hs::GameObject* work = v->find("WorkLights");
    ASSERT_NE(work, nullptr) << version << " carries work lights";
    EXPECT_EQ(work->getComponentsInChildren<hs::Light>(true).size(), 2u) << "a flood ahead and a lamp over the cab";
    // Headlights, where a machine has them, keep the same hours.
    int all = static_cast<int>(v->getComponentsInChildren<hs::Light>(true).size());
    for (const Place& place : places)
      EXPECT_EQ(lampsLitFor(*v, place), place.lit ? all : 0) << version << " at " << place.name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, WorkLightsTest, ::testing::ValuesIn(kMachines));

}  // namespace
