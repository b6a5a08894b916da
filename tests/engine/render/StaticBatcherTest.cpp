// A kit's alike meshes merged into one mesh per look, placed in the kit's
// frame; what the merge leaves out; and the kit drawn merged in fewer draws.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/anim/MeshRenderer.h"
#include "engine/anim/StaticBatch.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/StaticBatcher.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using nlohmann::json;

// Seen from 8 m back and 5 m up: a kit turned a quarter round at x = 3 with
// two grey boxes, two yellow parts and a pane of glass, and a loose box.
json kitYard() {
  return json::parse(R"({"objects": [
    {"name": "Cam", "position": [0, 5, -8], "rotation": [25, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Ground", "position": [0, -0.5, 0], "mesh": {"shape": "box", "size": [100, 1, 100]}},
    {"name": "Kit", "position": [3, 0, 0], "rotation": [0, 90, 0], "components": [{"type": "StaticBatch"}],
     "children": [
       {"name": "A", "position": [0, 0.5, 0], "mesh": {"shape": "box", "size": [1, 1, 1], "color": [0.5, 0.5, 0.5, 1]}},
       {"name": "B", "position": [2, 1, 0], "mesh": {"shape": "box", "size": [1, 2, 1], "color": [0.5, 0.5, 0.5, 1]}},
       {"name": "Rail", "position": [0, 1.5, 2], "children": [
         {"name": "C", "mesh": {"shape": "box", "size": [3, 0.2, 0.2], "color": [0.9, 0.8, 0.1, 1]}},
         {"name": "D", "position": [0, 0, 1], "mesh": {"shape": "cylinder", "size": [0.3, 1, 0.3],
                                                  "color": [0.9, 0.8, 0.1, 1]}}]},
       {"name": "Glass", "position": [0, 1, -1], "mesh": {"shape": "box", "size": [1, 1, 0.05],
                                                      "color": [0.6, 0.8, 1, 0.3]}}]},
    {"name": "Loose", "position": [-3, 0.5, 0], "mesh": {"shape": "box", "size": [1, 1, 1], "color": [0.5, 0.5, 0.5, 1]}}
  ]})");
}

class StaticBatcherTest : public hs::test::RenderFixture {
protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    loadJson("Kit", kitYard());
    frames(1);
  }
  // Offers every shown mesh, as a frame does; the names of those taken.
  std::vector<std::string> offer() {
    batcher.begin();
    std::vector<std::string> taken;
    for (hs::MeshRenderer* m : hs::SceneManager::findObjectsOfType<hs::MeshRenderer>())
      if (batcher.take(*m)) taken.push_back(m->gameObject()->name);
    return taken;
  }
  // The merged meshes, by the colour they are drawn in (red channel).
  std::map<float, const hs::StaticBatcher::Group*> groups() {
    std::map<float, const hs::StaticBatcher::Group*> out;
    batcher.each([&](const hs::GameObject& root, const hs::StaticBatcher::Group& g) {
      EXPECT_EQ(root.name, "Kit");
      out[g.look->material.color.r] = &g;
    });
    return out;
  }

  hs::MeshLibrary library;
  hs::StaticBatcher batcher{library};
};

TEST_F(StaticBatcherTest, AlikeOpaqueMeshesOfAKitBecomeOneMeshPerLookInTheKitsFrame) {
  std::vector<std::string> taken = offer();
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<std::string>{"A", "B", "C", "D"})) << "glass and loose parts are drawn on their own";
  auto g = groups();
  ASSERT_EQ(g.size(), 2u);
  int box = library.get("box", glm::vec3(1.0f)).triangleCount();
  int cylinder = library.get("cylinder", glm::vec3(1.0f)).triangleCount();
  EXPECT_EQ(g[0.5f]->gpu->triangleCount(), 2 * box);
  EXPECT_EQ(g[0.9f]->gpu->triangleCount(), box + cylinder);
  // A spans x -0.5..0.5, y 0..1; B x 1.5..2.5, y 0..2: sized and placed in the kit's own frame.
  EXPECT_NEAR(glm::length(g[0.5f]->centre - glm::vec3(1, 1, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(g[0.5f]->radius, 0.5f * glm::length(glm::vec3(3, 2, 1)), 1e-4f);
  // The rail's parts under their own parent: C z 1.9..2.1, D (at z 3) y 1..2 and z 2.85..3.15.
  EXPECT_NEAR(glm::length(g[0.9f]->centre - glm::vec3(0, 1.5f, 2.525f)), 0.0f, 1e-4f);
}

TEST_F(StaticBatcherTest, APartSwitchedOffIsLeftOutOfTheMergedMeshFromTheNextFrame) {
  offer();
  int before = groups()[0.5f]->gpu->triangleCount();
  at("/Kit/B")->setActive(false);
  offer();
  auto g = groups();
  EXPECT_EQ(g[0.5f]->gpu->triangleCount(), before / 2);
  at("/Kit/Rail")->setActive(false);
  offer();
  EXPECT_EQ(groups().size(), 1u) << "a look with no part left has no mesh";
}

TEST_F(StaticBatcherTest, AKitDrawnMergedTakesFewerDrawsForTheSamePicture) {
  at("/Kit")->getComponent<hs::StaticBatch>()->setEnabled(false);
  hs::Picture apart = stage.draw();
  int apartDraws = stage.renderer->stats().drawCalls;
  at("/Kit")->getComponent<hs::StaticBatch>()->setEnabled(true);
  hs::Picture merged = stage.draw();
  // Four parts in two meshes, in the shadow pass and the lit pass.
  EXPECT_EQ(stage.renderer->stats().drawCalls, apartDraws - 4);
  long difference = 0;
  for (int y = 0; y < apart.height; y += 4)
    for (int x = 0; x < apart.width; x += 4) {
      glm::ivec3 d = glm::abs(apart.at(x, y) - merged.at(x, y));
      difference += d.r + d.g + d.b;
    }
  EXPECT_LT(static_cast<double>(difference) / (apart.width * apart.height / 16), 1.0) << "mean difference per pixel";
}

}  // namespace
