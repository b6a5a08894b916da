// Markers that stand for "here" and "keep clear" read without telling red
// from green: each shows a light-on-dark pattern that survives in grey, and
// the landing spot is a flat disc where an obstacle is a tall post.
#include <algorithm>

#include "engine/anim/MeshRenderer.h"
#include "engine/data/DataLoader.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

float grey(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The lightest and darkest grey among the object's meshes and its children's.
std::pair<float, float> greyRange(const hs::GameObject& o) {
  float lo = 1.0f, hi = 0.0f;
  auto visit = [&](const hs::GameObject& g, auto&& self) -> void {
    if (const auto* mesh = g.getComponent<hs::MeshRenderer>()) {
      lo = std::min(lo, grey(mesh->color()));
      hi = std::max(hi, grey(mesh->color()));
    }
    for (const auto& child : g.children()) self(*child, self);
  };
  visit(o, visit);
  return {lo, hi};
}

class MarkerLooksTest : public MissionFixture {};

TEST_F(MarkerLooksTest, TheLandingSpotAndTheObstaclesShowAPatternInGreyAndDifferInShape) {
  startMission(1);
  hs::GameObject* landing = at("/CirclePointer");
  ASSERT_NE(landing, nullptr);
  std::vector<hs::GameObject*> poles = {hs::DataLoader::instantiatePrefab("prefabs/site/FailedPole")};
  ASSERT_NE(poles[0], nullptr);
  auto [landingLo, landingHi] = greyRange(*landing);
  EXPECT_GT(landingHi - landingLo, 0.3f) << "a light cross on the disc";
  glm::vec3 disc = landing->getComponent<hs::MeshRenderer>()->size;
  EXPECT_LT(disc.y * 10.0f, disc.x) << "flat";
  for (hs::GameObject* pole : poles) {
    auto [lo, hi] = greyRange(*pole);
    EXPECT_GT(hi - lo, 0.3f) << pole->path() << ": light bands on the post";
    int bands = 0;
    for (const auto& child : pole->children())
      if (const auto* mesh = child->getComponent<hs::MeshRenderer>(); mesh && grey(mesh->color()) > 0.8f) ++bands;
    EXPECT_GE(bands, 3) << pole->path() << ": banded all the way up";
    float height = 0.0f, width = 0.0f;
    for (const auto& child : pole->children())
      if (const auto* mesh = child->getComponent<hs::MeshRenderer>()) {
        height = std::max(height, mesh->size.y);
        width = std::max(width, mesh->size.x);
      }
    EXPECT_GT(height, 5.0f * width) << pole->path() << ": a tall post";
  }
}

}  // namespace
