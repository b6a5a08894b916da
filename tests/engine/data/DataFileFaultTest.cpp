// Faulty data files through the real loader: each is a DataError that names
// the file and the place in it, and nothing half-built is left behind.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Describe.h"
#include "engine/data/PrefabRef.h"
#include "engine/data/TreeBuilder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A component with a list of references and one reference, like a
// screen's list of tiles.
class Holds : public Component {
public:
  std::vector<Ref<GameObject>> parts;
  Ref<GameObject> one;
};
const bool registered = describe<Holds>("Holds").field("parts", &Holds::parts).field("one", &Holds::one).done();

class DataFileFaultTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = std::make_unique<TempAssets>("datafaults");
    // A rack with three slots whose holder points at the first one.
    assets_->write("prefabs/Rack", {{"root",
                                     {{"name", "Rack"},
                                      {"components", {{{"type", "Holds"}, {"parts", {"A"}}, {"one", "A"}}}},
                                      {"children", {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}}}}}});
  }
  void TearDown() override {
    EngineFixture::TearDown();
    assets_.reset();
  }
  void writeScene(const json& objects) { assets_->write("scenes/Yard", {{"objects", objects}}); }
  void writeScene1(const json& object) { writeScene(json::array({object})); }
  // Loads scenes/Yard, expecting a DataError; returns it.
  DataError loadFails() {
    Scene& scene = SceneManager::createScene("Yard");
    try {
      DataLoader::loadScene(scene, "scenes/Yard");
    } catch (const DataError& e) {
      EXPECT_TRUE(scene.roots().empty()) << "a failed load left objects behind";
      return e;
    }
    ADD_FAILURE() << "the file was accepted";
    return DataError("", "", "");
  }
  Holds* holder(const std::string& path) {
    GameObject* o = at(path);
    return o ? o->getComponent<Holds>() : nullptr;
  }
  std::unique_ptr<TempAssets> assets_;
};

// Setting a list of references again, longer than before, must not leave the
// first setting's references pointing into the list's old storage.
TEST_F(DataFileFaultTest, ReferencesSetAgainByOverridesLandInTheNewValue) {
  json rack = {
      {"prefab", "prefabs/Rack"},
      {"name", "Rack"},
      {"overrides", {{".", {{"components", {{"Holds", {{"parts", {"A", "B", "C", "A"}}, {"one", nullptr}}}}}}}}}};
  writeScene1(rack);
  Scene& scene = SceneManager::createScene("Yard");
  DataLoader::loadScene(scene, "scenes/Yard");
  Holds* h = holder("/Rack");
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->parts.size(), 4u);
  const char* expected[] = {"/Rack/A", "/Rack/B", "/Rack/C", "/Rack/A"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(h->parts[i].get(), at(expected[i])) << i;
  EXPECT_EQ(h->one.get(), nullptr) << "the override cleared the reference";
}

// Each value of the wrong shape, in a scene and in a prefab made at run time.
TEST_F(DataFileFaultTest, WrongShapesAreDataErrorsNamingFileAndPlace) {
  struct Case {
    const char* label;
    json object;
    const char* where;
  };
  auto rackWith = [](json overrides) { return json{{"prefab", "prefabs/Rack"}, {"overrides", overrides}}; };
  const Case cases[] = {
      {"prefab as number", {{"name", "X"}, {"prefab", 12}}, "objects[0].prefab"},
      {"enabled as number",
       {{"name", "X"}, {"components", {{{"type", "Holds"}, {"enabled", 1}}}}},
       "objects[0].components[0].enabled"},
      {"mesh as number", {{"name", "X"}, {"mesh", 5}}, "objects[0].mesh"},
      {"override as number", rackWith({{"A", 5}}), "objects[0].overrides.A"},
      {"override active as number", rackWith({{"A", {{"active", 1}}}}), "objects[0].overrides.A.active"},
      {"override components as number", rackWith({{"A", {{"components", 5}}}}), "objects[0].overrides.A.components"},
      {"override fields as number", rackWith({{".", {{"components", {{"Holds", 7}}}}}}),
       "objects[0].overrides...components.Holds"},
      {"field out of range", {{"name", "X"}, {"layer", 4294967296LL}}, "objects[0].layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    writeScene(json::array({{{"name", "Fine"}}, c.object}));
    DataError e = loadFails();
    EXPECT_EQ(e.file, assets_->file("scenes/Yard"));
    EXPECT_EQ(e.where, std::string(c.where).replace(0, 10, "objects[1]"));
    SceneManager::unloadAll();
    // The same object as a prefab made while the game runs: logged, no copy, no throw.
    assets_->write("prefabs/Bad", {{"root", c.object}});
    SceneManager::createScene("Run");
    EXPECT_EQ(PrefabRef{"prefabs/Bad"}.instantiate(), nullptr);
    EXPECT_TRUE(Log::contains(assets_->file("prefabs/Bad") + ": root"));
    SceneManager::unloadAll();
  }
}

// Through the scene manager: the load is refused, logged, and the game goes on.
TEST_F(DataFileFaultTest, SceneWithAWrongShapeIsRefusedAndLogged) {
  writeScene1({{"name", "Panel"}, {"components", json::array({{{"type", "Holds"}, {"enabled", 1}}})}});
  EXPECT_FALSE(SceneManager::loadScene("Yard"));
  EXPECT_TRUE(Log::contains("objects[0].components[0].enabled: expected true or false"));
  for (Scene* s : SceneManager::loadedScenes()) EXPECT_TRUE(s->roots().empty());
}

TEST_F(DataFileFaultTest, PrefabCyclesAreRefusedNamingTheChain) {
  assets_->write("prefabs/Self", {{"root", {{"name", "Self"}, {"children", {{{"prefab", "prefabs/Self"}}}}}}});
  assets_->write("prefabs/A", {{"root", {{"name", "A"}, {"children", {{{"prefab", "prefabs/B"}}}}}}});
  assets_->write("prefabs/B", {{"root", {{"name", "B"}, {"children", {{{"prefab", "prefabs/A"}}}}}}});
  struct Case {
    const char* first;
    const char* chain;
  };
  const Case cases[] = {{"prefabs/Self", "prefabs/Self -> prefabs/Self"},
                        {"prefabs/A", "prefabs/A -> prefabs/B -> prefabs/A"}};
  for (const Case& c : cases) {
    writeScene1({{"name", "Holder"}, {"children", json::array({{{"prefab", c.first}}})}});
    DataError e = loadFails();
    EXPECT_NE(std::string(e.what()).find("prefab cycle: " + std::string(c.chain)), std::string::npos) << e.what();
    SceneManager::unloadAll();
  }
}

TEST_F(DataFileFaultTest, NestingBeyondTheLimitIsRefused) {
  // 10,000 nested children in one file.
  std::string nested;
  for (int i = 0; i < 10000; ++i) nested += R"({"name": "N", "children": [)";
  nested += R"({"name": "Leaf"})";
  for (int i = 0; i < 10000; ++i) nested += "]}";
  assets_->writeText("scenes/Yard", R"({"objects": [)" + nested + "]}");
  EXPECT_NE(std::string(loadFails().what()).find("nested deeper than"), std::string::npos);
  SceneManager::unloadAll();
  // A very deep value where any value is allowed.
  std::string text =
      R"({"objects": [{"name": "X", "comment": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
  assets_->writeText("scenes/Yard", text);
  EXPECT_NE(std::string(loadFails().what()).find("nested deeper than"), std::string::npos);
  SceneManager::unloadAll();
  // A chain of distinct prefabs, each file shallow, deeper than the limit together.
  const int chain = TreeBuilder::kMaxDepth + 5;
  auto prefab = [](int i) {
    std::string name = "prefabs/P";  // appended: GCC 12 warns falsely on "..." + std::to_string
    return name.append(std::to_string(i));
  };
  for (int i = 0; i < chain; ++i) {
    json root = {{"name", prefab(i)}};
    if (i + 1 < chain) root["children"] = json::array({{{"prefab", prefab(i + 1)}}});
    assets_->write(prefab(i), {{"root", root}});
  }
  writeScene1({{"prefab", "prefabs/P0"}});
  EXPECT_NE(std::string(loadFails().what()).find("objects nested deeper than"), std::string::npos);
}

}  // namespace
}  // namespace hs::test
