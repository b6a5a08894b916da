#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/parts/PartShapes.h"
#include "engine/render/parts/TrackPath.h"
#include "tests/engine/render/parts/MeshProbe.h"

namespace {

using hs::MeshData;
using hs::PartParams;
using hs::PartShapes;
using namespace hs::test;

struct PartCase {
  const char* shape;
  glm::vec3 size;
  float minFill;  // the part's volume at least this share of its box
  float maxFill;
  float reach = 0.44f;  // at least this far out on every side (a frame sits inside its track)
};

class PartShapeFit : public ::testing::TestWithParam<PartCase> {};

// Every part keeps the primitives' contract: inside the unit box, touching
// it on every side, unit normals, outward-facing, and solid where it claims.
TEST_P(PartShapeFit, FillsItsBoxFacesOutwardAndHasPlausibleVolume) {
  const PartCase& c = GetParam();
  ASSERT_TRUE(PartShapes::known(c.shape));
  MeshData m = PartShapes::build(c.shape, c.size);
  ASSERT_FALSE(m.indices.empty());
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const auto& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  Bounds b = bounds(m);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(b.lo[axis], -0.5f - 0.02f) << c.shape << " axis " << axis;
    EXPECT_LE(b.hi[axis], 0.5f + 0.02f) << c.shape << " axis " << axis;
    EXPECT_LT(b.lo[axis], -c.reach) << c.shape << " axis " << axis;
    EXPECT_GT(b.hi[axis], c.reach) << c.shape << " axis " << axis;
  }
  float box = c.size.x * c.size.y * c.size.z;
  float v = volume(m, c.size);
  EXPECT_GT(v, c.minFill * box) << c.shape;
  EXPECT_LT(v, c.maxFill * box) << c.shape;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PartShapeFit,
    ::testing::Values(
        PartCase{"roundedBox", {2.4f, 1.0f, 3.0f}, 0.85f, 1.0f},
        PartCase{"counterweight", {2.6f, 1.0f, 0.5f}, 0.75f, 1.0f},
        PartCase{"cabFrame", {1.2f, 1.6f, 1.4f}, 0.3f, 0.8f}, PartCase{"tyre", {1.1f, 0.45f, 1.1f}, 0.25f, 0.75f},
        PartCase{"rim", {0.7f, 0.47f, 0.7f}, 0.3f, 0.8f}, PartCase{"sprocket", {0.8f, 0.2f, 0.8f}, 0.3f, 0.8f},
        PartCase{"rollerDrum", {1.5f, 2.0f, 1.5f}, 0.6f, 0.8f}, PartCase{"track", {0.6f, 0.8f, 4.0f}, 0.03f, 0.5f},
        PartCase{"trackFrame", {0.6f, 0.8f, 4.0f}, 0.05f, 0.6f, 0.38f},
        PartCase{"lattice", {1.0f, 1.0f, 8.0f}, 0.02f, 0.3f}, PartCase{"ladder", {0.5f, 3.0f, 0.05f}, 0.05f, 0.6f},
        PartCase{"railing", {4.0f, 1.0f, 0.05f}, 0.05f, 0.6f}, PartCase{"bucket", {1.0f, 0.9f, 1.0f}, 0.05f, 0.5f},
        PartCase{"forks", {1.0f, 1.2f, 1.3f}, 0.01f, 0.3f}, PartCase{"lamp", {0.3f, 0.2f, 0.15f}, 0.6f, 1.0f},
        PartCase{"drum", {2.0f, 2.0f, 3.5f}, 0.3f, 0.75f}, PartCase{"cutterHead", {1.2f, 1.4f, 1.2f}, 0.15f, 0.65f},
        PartCase{"container", {6.0f, 2.6f, 2.4f}, 0.9f, 1.3f}, PartCase{"cabin", {6.0f, 2.6f, 2.4f}, 0.8f, 1.3f},
        PartCase{"barrier", {3.0f, 1.0f, 0.4f}, 0.08f, 0.6f}, PartCase{"lampPost", {0.3f, 7.0f, 1.2f}, 0.02f, 0.3f},
        PartCase{"pipeStack", {3.0f, 2.0f, 6.0f}, 0.1f, 0.6f}, PartCase{"barStack", {1.6f, 0.6f, 12.0f}, 0.3f, 0.9f},
        PartCase{"sleeperStack", {2.6f, 1.0f, 2.0f}, 0.5f, 0.95f},
        PartCase{"palletStack", {1.6f, 0.9f, 1.2f}, 0.1f, 0.6f}, PartCase{"trunk", {0.5f, 3.0f, 0.5f}, 0.2f, 0.7f},
        PartCase{"crown", {3.6f, 4.0f, 3.6f}, 0.25f, 1.2f, 0.36f}, PartCase{"conifer", {3.0f, 4.5f, 3.0f}, 0.15f, 0.6f},
        PartCase{"trackPanel", {2.4f, 0.26f, 12.0f}, 0.1f, 0.6f}, PartCase{"rail", {0.13f, 0.14f, 2.0f}, 0.3f, 0.8f},
        PartCase{"sleeper", {2.6f, 0.12f, 0.25f}, 0.6f, 1.0f}, PartCase{"ballast", {3.6f, 0.3f, 20.0f}, 0.75f, 0.9f},
        PartCase{"pavedStrip", {4.0f, 0.08f, 0.5f}, 0.75f, 0.95f},
        PartCase{"formwork", {8.0f, 0.3f, 8.0f}, 0.25f, 0.4f}, PartCase{"rebarMesh", {7.0f, 0.05f, 7.0f}, 0.02f, 0.3f},
        PartCase{"castWall", {3.0f, 2.0f, 0.3f}, 0.8f, 1.0f}, PartCase{"cableTray", {0.4f, 0.25f, 6.0f}, 0.05f, 0.6f},
        PartCase{"stairs", {1.6f, 1.8f, 3.0f}, 0.45f, 0.75f}, PartCase{"portal", {14.0f, 9.0f, 1.0f}, 0.4f, 0.85f}),
    [](const auto& info) { return std::string(info.param.shape); });

TEST(PartShapes, AnUnknownShapeIsNotAPartAndBuildsABox) {
  EXPECT_FALSE(PartShapes::known("box"));
  EXPECT_FALSE(PartShapes::known("spaceship"));
  EXPECT_NEAR(volume(PartShapes::build("spaceship", glm::vec3(1.0f)), glm::vec3(1.0f)), 1.0f, 1e-4f);
}

// A rounded box's corners are cut by its radius: nothing reaches the
// corner of its box, while the middle of each face still does.
TEST(PartShapes, ARoundedBoxIsRoundedByItsRadius) {
  glm::vec3 size(2.0f, 1.0f, 1.0f);
  MeshData m = PartShapes::build("roundedBox", size, {{"radius", 0.2f}});
  float nearest = 1e9f;
  for (const auto& v : m.vertices) nearest = std::min(nearest, glm::length(v.position * size - 0.5f * size));
  // The corner of a sphere-rounded box lies (sqrt 3 - 1) radii from the box's corner.
  EXPECT_NEAR(nearest, (std::sqrt(3.0f) - 1.0f) * 0.2f, 0.01f);
  MeshData sharp = PartShapes::build("roundedBox", size, {{"radius", 0.0f}});
  EXPECT_NEAR(volume(sharp, size), 2.0f, 1e-4f);
  EXPECT_LT(volume(m, size), 2.0f);
}

// Tread: seen from outside, the running face rises and falls round the
// circumference once per lug, and the rim's hole is open in the middle.
TEST(PartShapes, ATyreHasItsTreadLugsAndAHoleForTheRim) {
  glm::vec3 size(1.0f, 0.4f, 1.0f);
  MeshData m = PartShapes::build("tyre", size, {{"treads", 12}, {"rim", 0.6f}, {"depth", 0.04f}});
  const int samples = 240;
  int rises = 0;
  bool wasHigh = false;
  for (int i = 0; i <= samples; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / samples;
    glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
    float hit = rayHit(m, size, out * 1.0f + glm::vec3(0, -0.09f, 0), -out);
    ASSERT_GT(hit, 0.0f);
    bool high = 1.0f - hit > 0.48f;  // the lugs' faces stand 4 cm over the casing's 0.46 m
    if (high && !wasHigh && i > 0) ++rises;
    wasHigh = high;
  }
  EXPECT_EQ(rises, 12);
  EXPECT_LT(rayHit(m, size, {0, 1, 0}, {0, -1, 0}), 0.0f);     // straight down the axis: the hole
  EXPECT_GT(rayHit(m, size, {0.4f, 1, 0}, {0, -1, 0}), 0.0f);  // through the casing: rubber
}

// Links lie on the loop, and running the track moves every link along the
// loop by the distance run: the mesh at a phase is the rest mesh carried
// along the path.
TEST(PartShapes, ATracksLinksFollowTheTrackAsItRuns) {
  glm::vec3 size(0.6f, 0.8f, 4.0f);
  hs::TrackPath path = hs::TrackPath::fitting(size, 0.065f);
  MeshData rest = PartShapes::build("track", size, {{"pitch", 0.25f}}, 0.0f);
  for (const auto& v : rest.vertices) {
    glm::vec3 p = v.position * size;
    EXPECT_LT(path.distance({p.y, p.z}), 0.075f);  // plate and grouser about the link's middle
  }
  float links = PartShapes::phase("track", size, {{"pitch", 0.25f}}, path.length());
  EXPECT_NEAR(links, std::round(path.length() / 0.25f), 1e-3f);
  float pitch = path.length() / links;
  // Every vertex's spot on the path, carried a quarter link on.
  MeshData moved = PartShapes::build("track", size, {{"pitch", 0.25f}}, 0.25f);
  ASSERT_EQ(moved.vertices.size(), rest.vertices.size());
  // Compare link middles: every 48 vertices (two boxes) are one link.
  const size_t perLink = 48;
  for (size_t first = 0; first + perLink <= rest.vertices.size(); first += perLink) {
    glm::vec3 a(0.0f), b(0.0f);
    for (size_t i = first; i < first + 24; ++i) {  // the plate's box
      a += rest.vertices[i].position * size / 24.0f;
      b += moved.vertices[i].position * size / 24.0f;
    }
    int k = static_cast<int>(first / perLink);
    glm::vec2 expectRest = path.point(pitch * static_cast<float>(k));
    glm::vec2 expectMoved = path.point(pitch * (static_cast<float>(k) + 0.25f));
    EXPECT_NEAR(a.y, expectRest.x, 1e-3f);
    EXPECT_NEAR(a.z, expectRest.y, 1e-3f);
    EXPECT_NEAR(b.y, expectMoved.x, 1e-3f);
    EXPECT_NEAR(b.z, expectMoved.y, 1e-3f);
  }
  // A whole link on is the same track again.
  MeshData whole = PartShapes::build("track", size, {{"pitch", 0.25f}}, 1.0f);
  Bounds r = bounds(rest), w = bounds(whole);
  EXPECT_NEAR(glm::length(r.lo - w.lo) + glm::length(r.hi - w.hi), 0.0f, 1e-4f);
}

TEST(TrackPath, RunsTopForwardRoundTheFrontAndBackUnderneath) {
  hs::TrackPath p{2.0f, 0.5f};
  EXPECT_NEAR(p.length(), 4.0f + 3.14159265f, 1e-4f);
  EXPECT_NEAR(p.point(0.0f).x, 0.5f, 1e-5f);
  EXPECT_NEAR(p.point(0.0f).y, -1.0f, 1e-5f);
  EXPECT_GT(p.tangent(0.5f).y, 0.99f);                    // the top run goes to +z
  glm::vec2 front = p.point(2.0f + 3.14159265f * 0.25f);  // half way round the front
  EXPECT_NEAR(front.y, 1.5f, 1e-4f);
  EXPECT_LT(p.tangent(3.0f + 3.14159265f * 0.5f).y, -0.99f);         // the bottom run comes back
  EXPECT_GT(p.outward(3.0f + 3.14159265f * 0.5f).x * -1.0f, 0.99f);  // and faces down
  for (float s = 0.0f; s < p.length(); s += 0.1f) EXPECT_NEAR(p.distance(p.point(s)), 0.0f, 1e-4f);
}

// A lattice boom is open: most of a line through its side misses steel,
// yet its four chords run its whole length.
TEST(PartShapes, ALatticeBoomHasChordsEndToEndAndBaysBetween) {
  glm::vec3 size(1.0f, 1.0f, 6.0f);
  MeshData m = PartShapes::build("lattice", size, {{"bays", 6}});
  Bounds b = bounds(m);
  EXPECT_NEAR(b.lo.z, -0.5f, 1e-4f);
  EXPECT_NEAR(b.hi.z, 0.5f, 1e-4f);
  float v = volume(m, size);
  EXPECT_GT(v, 4 * 0.14f * 0.14f * 6.0f * 0.99f);  // at least the chords
  EXPECT_LT(v, 0.2f * 6.0f);
  EXPECT_LT(volume(PartShapes::build("lattice", size, {{"bays", 2}}), size), v);  // fewer bays, less lacing
  // A mast: the same boom stood up the y axis.
  glm::vec3 upright(1.0f, 6.0f, 1.0f);
  MeshData mast = PartShapes::build("lattice", upright, {{"bays", 6}, {"axis", 1}});
  EXPECT_NEAR(volume(mast, upright), v, 1e-3f);
  EXPECT_NEAR(bounds(mast).hi.y, 0.5f, 1e-4f);
}

// The lining is seen from inside: a ray from the tube's middle meets it in
// every direction of the upper half, every face turns toward the middle,
// and from above the crown nothing faces a camera looking down into it.
TEST(PartShapes, ATunnelLiningClosesRoundItsInsideAndOpensToACameraAbove) {
  glm::vec3 size(9.0f, 7.0f, 12.0f);
  MeshData m = PartShapes::build("tunnelLining", size, {{"spring", 0.4f}, {"ring", 1.5f}, {"rib", 0.1f}});
  ASSERT_FALSE(m.indices.empty());
  Bounds b = bounds(m);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LT(b.lo[axis], -0.49f);
    EXPECT_GT(b.hi[axis], 0.49f);
  }
  glm::vec3 middle(0.0f, -0.5f, 0.3f);  // metres: a machine's height above the floor's middle
  for (int i = 0; i <= 18; ++i) {
    float a = 3.14159265f * static_cast<float>(i) / 18.0f;
    EXPECT_GT(rayHit(m, size, middle, {std::cos(a), std::sin(a), 0.0f}), 0.0f) << "angle " << i;
  }
  glm::vec3 springCentre(0.0f, -3.5f + 0.4f * 7.0f, 0.0f);
  int facingDown = 0, jointSidesOverCrown = 0, jointSidesOnWalls = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 p0 = m.vertices[m.indices[i]].position * size, p1 = m.vertices[m.indices[i + 1]].position * size,
              p2 = m.vertices[m.indices[i + 2]].position * size;
    // Winding in the game's scaled-back metres: counter-clockwise faces are front faces.
    glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    glm::vec3 c = (p0 + p1 + p2) / 3.0f, toMiddle = springCentre - c;
    toMiddle.z = 0.0f;
    if (std::abs(n.z) < 0.5f * glm::length(n)) {
      EXPECT_GT(glm::dot(n, toMiddle), 0.0f);
    }
    if (n.y > 0.0f && c.y > springCentre.y + 0.5f) ++facingDown;  // up-facing triangles over the crown's haunches
    // A joint's sides face along the tube: over the crown a camera above would see them as arcs.
    bool alongTube = std::abs(n.z) > 0.5f * glm::length(n);
    if (alongTube && c.y > 2.5f) ++jointSidesOverCrown;
    if (alongTube && c.y < springCentre.y) ++jointSidesOnWalls;
  }
  EXPECT_EQ(facingDown, 0);
  EXPECT_EQ(jointSidesOverCrown, 0);
  EXPECT_GT(jointSidesOnWalls, 0) << "the joints still stand proud on the walls";
  // The ring joints are extra faces standing proud of the skin.
  MeshData plain = PartShapes::build("tunnelLining", size, {{"rib", 0.0f}});
  EXPECT_LT(plain.indices.size(), m.indices.size());
}

// A stair flight climbs toward +z: a ray down hits higher steps further on.
TEST(PartShapes, StairsRiseStepByStepTowardTheirFarEnd) {
  glm::vec3 size(1.6f, 1.8f, 3.0f);
  MeshData m = PartShapes::build("stairs", size, {{"steps", 10}});
  float previous = -1.0f;
  for (int i = 0; i < 10; ++i) {
    float z = -1.5f + 0.3f * (static_cast<float>(i) + 0.5f);
    float height = 2.0f - rayHit(m, size, {0.0f, 2.0f, z}, {0, -1, 0}) + 0.9f;  // metres above the foot
    EXPECT_NEAR(height, 0.18f * static_cast<float>(i + 1), 0.01f) << "step " << i;
    EXPECT_GT(height, previous);
    previous = height;
  }
}

// The tunnel mouth is open under its arch and solid round it.
TEST(PartShapes, APortalIsOpenUnderItsArch) {
  glm::vec3 size(14.0f, 9.0f, 1.0f);
  MeshData m = PartShapes::build("portal", size, {{"opening", 0.6f}, {"spring", 0.35f}, {"crown", 0.8f}});
  auto through = [&](float x, float y) { return rayHit(m, size, {x, y, -2.0f}, {0, 0, 1}) > 0.0f; };
  EXPECT_FALSE(through(0.0f, -4.0f));  // the roadway
  EXPECT_FALSE(through(0.0f, 2.5f));   // just under the crown (at 2.7 m above the middle)
  EXPECT_FALSE(through(3.5f, -2.0f));  // between the walls, below the springing
  EXPECT_TRUE(through(0.0f, 3.6f));    // over the crown
  EXPECT_TRUE(through(5.5f, -2.0f));   // the wall beside the opening
  EXPECT_TRUE(through(-6.5f, 0.0f));
}

}  // namespace
