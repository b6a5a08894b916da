/*
 * Spawns effects from prefab references into an empty scene, then advances engine time to see
 * which objects remain. It also covers the null result for a reference that names no usable
 * template.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/services/Effects.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

class EffectSpawnTest : public EngineFixture {};

TEST_F(EffectSpawnTest, AnEffectAppearsWhereAskedAndGoesAfterItsLifetime) {
  loadJson("Site", {{"objects", nlohmann::json::array()}});
  glm::quat turn = Transform::fromEuler({-90, 0, 0});
  GameObject* sparks = Effects::spawn(PrefabRef{"prefabs/site/Sparks"}, {3, 1, 2}, turn, 2.0f);
  ASSERT_NE(sparks, nullptr);
  // The Ref turns false once its object is destroyed, which the raw pointer could not show.
  Ref<GameObject> alive = sparks;
  EXPECT_NEAR(glm::distance(sparks->transform().position(), glm::vec3(3, 1, 2)), 0.0f, 1e-5f);
  // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(sparks->transform().rotation(), turn)), 1.0f, 1e-5f);
  EXPECT_TRUE(sparks->getComponent<ParticleSystem>()->isPlaying());
  // The two steps reach 1.9 s and 2.1 s, either side of the 2 s lifetime.
  step(1.9);
  EXPECT_TRUE(alive);
  step(0.2);
  EXPECT_FALSE(alive);
  GameObject* heap = Effects::spawn(PrefabRef{"prefabs/site/StoneHeap"}, {0, 0, 0});
  step(5);
  EXPECT_NE(heap, nullptr);
  EXPECT_NE(SceneManager::findByPath("/StoneHeap"), nullptr);  // no lifetime: it stays
}

TEST_F(EffectSpawnTest, AMissingTemplateIsLoggedAndSpawnsNothing) {
  loadJson("Site", {{"objects", nlohmann::json::array()}});
  EXPECT_EQ(Effects::spawn(PrefabRef{}, {0, 0, 0}), nullptr);
  EXPECT_TRUE(Log::contains("No effect template to spawn"));
  EXPECT_EQ(Effects::spawn(PrefabRef{"prefabs/site/NoSuchEffect"}, {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace hs::test
