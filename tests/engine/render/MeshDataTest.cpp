/*
 * Checks the built-in shapes by their geometry alone, with no window or graphics context. Each
 * solid shape is measured three ways: its bounds must fill the unit box, its normals must have
 * length one, and its signed volume must match the formula for the shape, which also proves the
 * winding. The flat plane, the stretched capsule and the fallback for unknown names break that
 * pattern and have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshData.h"

namespace {

using hs::MeshData;
constexpr float kPi = 3.14159265f;

// Signed volume by the divergence theorem: positive only when every
// triangle winds counter-clockwise seen from outside.
float volume(const MeshData& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              c = m.vertices[m.indices[i + 2]].position;
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. A flipped
    // triangle is subtracted instead of added: in a unit box of 12 equal shares, one flipped gives
    // 1 - 2/12 = 0.83, far outside the tolerance.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

struct ShapeCase {
  const char* shape;
  float volume;
  // Flat facets cut inside a curved surface, so the round shapes fall a little short of the exact
  // volume and need more room than the box.
  float tolerance;
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

// The expected volumes are those of shapes of radius 0.5 and height 1: cylinder pi/4, cone a third
// of that, sphere pi/6. The capsule shares the sphere's, because at equal width and height no
// straight part is left.
TEST_P(PrimitiveShapes, FillTheUnitBoxFaceOutwardAndHaveTheirVolume) {
  const ShapeCase& c = GetParam();
  MeshData m = MeshData::primitive(c.shape);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  // Fatal on purpose: volume() below looks vertices up by these indices without checking them.
  for (size_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
  EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
  EXPECT_NEAR(lo.y, -0.5f, 1e-4f);
  EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
  EXPECT_NEAR(lo.z, -0.5f, 2e-3f);  // round shapes: 24 segments land on z = +-0.5 only approximately
  EXPECT_NEAR(hi.z, 0.5f, 2e-3f);
  EXPECT_NEAR(volume(m), c.volume, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapes,
                         ::testing::Values(ShapeCase{"box", 1.0f, 1e-5f}, ShapeCase{"sphere", kPi / 6, 0.02f},
                                           ShapeCase{"cylinder", kPi / 4, 0.01f}, ShapeCase{"cone", kPi / 12, 0.005f},
                                           ShapeCase{"capsule", kPi / 6, 0.02f}),
                         [](const auto& info) { return std::string(info.param.shape); });

TEST(MeshData, APlaneIsOneUpwardSquareAtZeroHeight) {
  MeshData m = MeshData::primitive("plane");
  for (const auto& v : m.vertices) {
    EXPECT_EQ(v.position.y, 0.0f);
    EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  }
  // Counter-clockwise seen from above.
  glm::vec3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
            c = m.vertices[m.indices[2]].position;
  EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
}

TEST(MeshData, ALongCapsuleKeepsRoundEndsWhenScaledToItsSize) {
  glm::vec3 size(1, 3, 1);
  // The mesh still comes back in unit size, but it needs the final size to shape its ends. At a
  // height of 3, each round end of 0.5 must take up just 1/6 of the unit height to come out round
  // once scaled.
  MeshData m = MeshData::primitive("capsule", size);
  // Scaled to its size, the top end is a half sphere of radius 0.5: every
  // vertex above the straight part lies 0.5 from the end's centre.
  float centreY = 1.5f - 0.5f;
  int checked = 0;
  for (const auto& v : m.vertices) {
    glm::vec3 p = v.position * size;
    // The slack leaves out the ring where the straight part meets the end.
    if (p.y <= centreY + 1e-4f) continue;
    EXPECT_NEAR(glm::length(p - glm::vec3(0, centreY, 0)), 0.5f, 1e-3f);
    ++checked;
  }
  // Guards against a loop that skipped everything: more than one ring of 24 vertices must have
  // been checked.
  EXPECT_GT(checked, 24);
  EXPECT_EQ(MeshData::capsuleAspect(size), 3.0f);
  EXPECT_EQ(MeshData::capsuleAspect({2, 1, 2}), 1.0f);  // wider than tall: a sphere
}

TEST(MeshData, AnUnknownShapeIsABox) {
  EXPECT_FALSE(MeshData::knownShape("teapot"));
  EXPECT_EQ(MeshData::primitive("teapot").vertices.size(), MeshData::primitive("box").vertices.size());
}

}  // namespace
