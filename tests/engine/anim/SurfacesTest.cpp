// Materials that name what they are made of.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/MeshRenderer.h"
#include "engine/data/DataLoader.h"
#include "engine/platform/Assets.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

class SurfacesTest : public hs::test::EngineFixture {
protected:
  // Loads one object with the given mesh and returns its renderer. The counter gives each call its
  // own name, "Thing1", then "Thing2", which serves both as the scene's name and as the path for
  // the lookup.
  hs::MeshRenderer& load(const json& mesh) {
    std::string name = "Thing" + std::to_string(++loaded_);
    json doc = {{"objects", json::array({{{"name", name}, {"mesh", mesh}}})}};
    loadJson(name, doc);
    return *at("/" + name)->getComponent<hs::MeshRenderer>();
  }
  int loaded_ = 0;
};

TEST_F(SurfacesTest, ASurfaceGivesItsMetalnessAndSmoothnessFromTheTable) {
  // Expected values are read from the same table the engine uses, so retuning a surface breaks
  // only the broad checks at the end.
  const json& table = hs::Assets::read("materials/surfaces");
  for (const char* name : {"steel", "rubber", "glass", "paint", "concrete", "dirt"}) {
    // Must stop the test here, since indexing a const json with a key it lacks is undefined.
    ASSERT_TRUE(table.contains(name)) << name;
    hs::MeshRenderer& m = load({{"shape", "box"}, {"material", {{"surface", name}}}});
    EXPECT_EQ(m.material.surface, name);
    EXPECT_FLOAT_EQ(m.material.metallic, table[name]["metallic"].get<float>()) << name;
    EXPECT_FLOAT_EQ(m.material.smoothness, table[name]["smoothness"].get<float>()) << name;
  }
  // What the table says of the kinds it names, in broad strokes.
  EXPECT_GT(table["steel"]["metallic"].get<float>(), 0.5f);
  EXPECT_LT(table["rubber"]["metallic"].get<float>(), 0.1f);
  EXPECT_LT(table["rubber"]["smoothness"].get<float>(), table["paint"]["smoothness"].get<float>());
  EXPECT_GT(table["glass"]["smoothness"].get<float>(), 0.9f);
}

TEST_F(SurfacesTest, AMaterialsOwnValuesWinAndAMeshMayNameItsSurfaceBesideItsColour) {
  // Only smoothness is given, so 0.77 must stand while the metalness still comes from steel.
  hs::MeshRenderer& tuned = load({{"shape", "box"}, {"material", {{"smoothness", 0.77}, {"surface", "steel"}}}});
  EXPECT_FLOAT_EQ(tuned.material.smoothness, 0.77f);
  EXPECT_GT(tuned.material.metallic, 0.5f);
  // No "material" object here: the surface sits directly on the mesh, and the low smoothness shows
  // that its values were applied too.
  hs::MeshRenderer& plain = load({{"shape", "box"}, {"color", {0.1, 0.1, 0.1, 1}}, {"surface", "rubber"}});
  EXPECT_EQ(plain.material.surface, "rubber");
  EXPECT_LT(plain.material.smoothness, 0.2f);
}

TEST_F(SurfacesTest, ACopyKeepsTheTunedValuesAndAnUnknownSurfaceIsRefused) {
  hs::MeshRenderer& tuned = load({{"shape", "box"}, {"material", {{"smoothness", 0.77}, {"surface", "steel"}}}});
  // The copy has to carry the tuned number along with the name; taking smoothness afresh from the
  // surface would lose the 0.77.
  hs::GameObject* copy = hs::instantiate(*tuned.gameObject());
  const hs::Material& m = copy->getComponent<hs::MeshRenderer>()->material;
  EXPECT_EQ(m.surface, "steel");
  EXPECT_FLOAT_EQ(m.smoothness, 0.77f);
  // The refusal comes as an exception out of the scene load, not as a fallback to default values.
  EXPECT_THROW(load({{"shape", "box"}, {"material", {{"surface", "cheese"}}}}), std::exception);
}

}  // namespace
