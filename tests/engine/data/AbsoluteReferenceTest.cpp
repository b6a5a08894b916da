#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Describe.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

namespace hs::test {
namespace {

// Remembers the object its layout points it at.
class PointsAt : public Component {
public:
  Ref<GameObject> target;
};
const bool registered = describe<PointsAt>("PointsAt").field("target", &PointsAt::target).done();

nlohmann::json pointsAt(const std::string& path) { return {{"type", "PointsAt"}, {"target", path}}; }

// A throwaway assets folder holding a level, a prefab it uses and a level made
// for a slot; the real folder comes back afterwards.
class AbsoluteReferenceTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = std::make_unique<TempAssets>("refs");
    // The sign points at its level's gate by an absolute path, at a part of
    // itself relatively, and at an object of the loaded scene.
    write("prefabs/Sign", {{"root",
                            {{"name", "Sign"},
                             {"components", {pointsAt("/Level4/Gate")}},
                             {"children",
                              {{{"name", "Arrow"}, {"components", {pointsAt(".")}}},
                               {{"name", "Post"}, {"components", {pointsAt("/Crane")}}}}}}}});
    write("levels/Level4", {{"root",
                             {{"name", "Level4"},
                              {"components", {pointsAt("/Level4/Gate")}},
                              {"children", {{{"name", "Gate"}}, {{"prefab", "prefabs/Sign"}}}}}}});
    write("levels/Yard",
          {{"root",
            {{"name", "Yard"}, {"components", {pointsAt("/Slot/Yard/Gate")}}, {"children", {{{"name", "Gate"}}}}}}});
    loadJson("Site", {{"objects", {{{"name", "Crane"}}, {{"name", "Slot"}}}}});
  }
  void TearDown() override {
    EngineFixture::TearDown();
    assets_.reset();
  }
  void write(const std::string& asset, const nlohmann::json& doc) { assets_->write(asset, doc); }
  static GameObject* targetOf(GameObject* holder) {
    PointsAt* p = holder ? holder->getComponent<PointsAt>() : nullptr;
    return p ? p->target.get() : nullptr;
  }

private:
  std::unique_ptr<TempAssets> assets_;
};

TEST_F(AbsoluteReferenceTest, LevelBeingCreatedIsFindableByItsOwnPrefabs) {
  GameObject* level = DataLoader::instantiatePrefab("levels/Level4");
  ASSERT_NE(level, nullptr);
  struct Case {
    const char* holder;
    const char* target;
  };
  const Case cases[] = {
      {"/Level4/Sign", "/Level4/Gate"},  // a prefab instance to a sibling in the level
      {"/Level4", "/Level4/Gate"},       // the level to a part of itself
      {"/Level4/Sign/Arrow", "/Level4/Sign"},
      {"/Level4/Sign/Post", "/Crane"},  // the scene that was there already
  };
  for (const Case& c : cases) {
    GameObject* target = targetOf(at(c.holder));
    ASSERT_NE(target, nullptr) << c.holder;
    EXPECT_EQ(target->path(), c.target) << c.holder;
  }
}

// A second copy of the same level refers to its own parts, not the first copy's.
TEST_F(AbsoluteReferenceTest, EachCopyRefersToItsOwnParts) {
  GameObject* first = DataLoader::instantiatePrefab("levels/Level4");
  GameObject* second = DataLoader::instantiatePrefab("levels/Level4");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(targetOf(first->find("Sign")), first->find("Gate"));
  EXPECT_EQ(targetOf(second->find("Sign")), second->find("Gate"));
  EXPECT_EQ(targetOf(second), second->find("Gate"));
}

TEST_F(AbsoluteReferenceTest, LevelCreatedUnderASlotResolvesThroughTheSlot) {
  GameObject* yard = DataLoader::instantiatePrefab("levels/Yard", at("/Slot"));
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(targetOf(yard), at("/Slot/Yard/Gate"));
  EXPECT_NE(targetOf(yard), nullptr);
}

}  // namespace
}  // namespace hs::test
