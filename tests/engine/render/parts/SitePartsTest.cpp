#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/parts/PartPieces.h"
#include "engine/render/parts/PartShapes.h"
#include "engine/terrain/Relief.h"
#include "tests/engine/render/parts/MeshProbe.h"

namespace hs::test {
namespace {

// How often a row of rays along `step` from `from` toward `dir` changes
// between hitting near (closer than `near`) and far or nothing.
int changes(const MeshData& m, glm::vec3 size, glm::vec3 from, glm::vec3 step, int samples, glm::vec3 dir, float near) {
  int count = 0;
  bool was = false;
  for (int i = 0; i < samples; ++i) {
    float d = rayHit(m, size, from + step * static_cast<float>(i), dir);
    bool isNear = d > 0.0f && d < near;
    if (i > 0 && isNear != was) ++count;
    was = isNear;
  }
  return count;
}

// Seen along the long side, the corrugation rises once per rib.
TEST(SiteParts, AContainersSidesAreRibbedAndItsDoorsBarred) {
  glm::vec3 size(6.0f, 2.6f, 2.4f);
  MeshData m = PartShapes::build("container", size, {{"ribs", 20}});
  int ribs = changes(m, size, {-2.7f, 0, 3.0f}, {5.4f / 600.0f, 0, 0}, 601, {0, 0, -1}, 3.0f - 1.2f + 0.02f) / 2;
  EXPECT_NEAR(ribs, 19, 1) << "the ribs between the corner posts";
  // The locking bars stand proud of the door end at +x, and not at the blind end.
  auto endDepth = [&](float sign, float z) { return rayHit(m, size, {sign * 4.0f, 0.3f, z}, {-sign, 0, 0}); };
  float bar = 0.75f * (1.2f - 0.14f), gap = 0.5f * bar;
  EXPECT_LT(endDepth(1, bar), endDepth(1, gap) - 0.01f);
  EXPECT_NEAR(endDepth(-1, bar), endDepth(-1, gap), 1e-4f);
}

// A fence reads as posts and mesh, not a wall: rays across it meet a post at
// every post, a wire at every wire and mostly nothing between; each post
// stands on its plate, no bay is longer than asked, and the rails run end to end.
TEST(SiteParts, AFenceIsPostsOnFeetWithMeshPanelsOneSeesThrough) {
  struct Case {
    float length, pitch;
  };
  for (Case c : {Case{10.0f, 3.5f}, Case{196.0f, 3.5f}, Case{2.0f, 3.5f}, Case{12.0f, 1.0f}}) {
    glm::vec3 size(c.length, 1.8f, 0.3f);
    PartParams p{{"pitch", c.pitch}, {"wire", 0.25f}};
    MeshData m = PartShapes::build("fence", size, p);
    parts::FenceLayout f = parts::fenceLayout(size, p);
    ASSERT_GE(f.posts.size(), 2u);
    EXPECT_NEAR(f.posts.front(), -0.5f * c.length + 0.5f * f.post, 1e-4f);
    EXPECT_NEAR(f.posts.back(), 0.5f * c.length - 0.5f * f.post, 1e-4f);
    for (size_t i = 1; i < f.posts.size(); ++i) EXPECT_LE(f.posts[i] - f.posts[i - 1], c.pitch + 1e-3f);
    float mid = f.rails[1] + 0.1f, low = -0.9f + 0.5f * f.foot;
    for (float x : f.posts) {
      EXPECT_GT(rayHit(m, size, {x, mid, 1.0f}, {0, 0, -1}), 0.0f) << "post at " << x;
      EXPECT_GT(rayHit(m, size, {x, low, 1.0f}, {0, 0, -1}), 0.0f) << "foot at " << x;
    }
    int seen = 0, through = 0;
    for (float x : f.wires) {
      seen += rayHit(m, size, {x, mid, 1.0f}, {0, 0, -1}) > 0.0f;
      seen += rayHit(m, size, {x, mid, -1.0f}, {0, 0, 1}) > 0.0f;  // from behind too
      through += rayHit(m, size, {x + 0.06f, mid, 1.0f}, {0, 0, -1}) < 0.0f;
    }
    EXPECT_EQ(seen, 2 * static_cast<int>(f.wires.size())) << c.length;
    EXPECT_EQ(through, static_cast<int>(f.wires.size())) << "between the wires one sees through: " << c.length;
    for (float y : f.rails) EXPECT_GT(rayHit(m, size, {0.5f * c.length + 1.0f, y, 0.0f}, {-1, 0, 0}), 0.0f) << y;
  }
}

// Every pane sits in a frame of the cabin's, in front of its wall, and
// the frame stands proud of the glass.
TEST(SiteParts, ACabinsGlassSitsInItsWindowFrames) {
  glm::vec3 size(6.0f, 2.6f, 2.4f);
  PartParams p{{"windows", 2}};
  MeshData body = PartShapes::build("cabin", size, p), glass = PartShapes::build("cabinGlass", size, p);
  std::vector<parts::CabinOpening> openings = parts::cabinOpenings(size, p);
  ASSERT_EQ(openings.size(), 3u);
  EXPECT_TRUE(openings.front().door);
  int panes = 0;
  for (const auto& o : openings) {
    glm::vec3 from(o.centre.x, o.centre.y, 3.0f), in(0, 0, -1);
    float toGlass = rayHit(glass, size, from, in), toWall = rayHit(body, size, from, in);
    if (o.door) {
      EXPECT_LT(toGlass, 0.0f) << "no glass in the door";
      continue;
    }
    ++panes;
    ASSERT_GT(toGlass, 0.0f);
    EXPECT_LT(toGlass, toWall) << "the pane is not behind the wall";
    glm::vec3 onFrame = from + glm::vec3(o.half.x, 0, 0);
    EXPECT_LT(rayHit(body, size, onFrame, in), toGlass) << "the frame is proud of the pane";
  }
  EXPECT_EQ(panes, 2);
}

// Pipes lie in a pyramid and are open: a ray down a bore misses, one
// through the wall hits.
TEST(SiteParts, StackedPipesAreHollowAndRowsStepIn) {
  glm::vec3 size(3.0f, 2.0f, 6.0f);
  MeshData m = PartShapes::build("pipeStack", size, {{"pipes", 3}});
  float r = 0.5f, bearer = 0.12f;
  struct Bore {
    float x, y;
  };
  for (Bore b :
       {Bore{-1.0f, -1.0f + bearer + r}, Bore{0.0f, -1.0f + bearer + r}, Bore{-0.5f, -1.0f + bearer + r * 2.732f}}) {
    EXPECT_LT(rayHit(m, size, {b.x, b.y, 4.0f}, {0, 0, -1}), 0.0f) << "bore at " << b.x << ", " << b.y;
    EXPECT_NEAR(rayHit(m, size, {b.x + 0.95f * r, b.y, 4.0f}, {0, 0, -1}), 1.0f, 1e-3f) << "wall at " << b.x;
  }
  EXPECT_LT(rayHit(m, size, {1.0f, -1.0f + bearer + r * 2.732f, 4.0f}, {0, 0, -1}), 0.0f)
      << "the top row is one shorter";
}

// A stack of rails: the top of each layer where its layer says, and the
// rail's web thinner than its head.
TEST(SiteParts, AStackOfRailsHasItsLayersAndTheRailProfile) {
  glm::vec3 size(1.6f, 0.6f, 12.0f);
  MeshData m = PartShapes::build("barStack", size, {{"bars", 4}, {"layers", 2}, {"profile", 1}});
  float top = rayHit(m, size, {-0.6f, 2.0f, 0}, {0, -1, 0});
  EXPECT_NEAR(2.0f - top, 0.3f, 1e-3f) << "the stack's top";
  float t = parts::stackLayerHeight(size, 2, 0.1f, 0.03f), y0 = -0.3f + 0.1f + t + 0.03f;  // the upper layer's foot
  float head = rayHit(m, size, {-2.0f, y0 + t - 0.02f, 0}, {1, 0, 0}),
        web = rayHit(m, size, {-2.0f, y0 + 0.5f * t, 0}, {1, 0, 0});
  EXPECT_GT(web, head + 0.05f);
}

// Layers of sleepers cross: the top layer runs along z, so a ray down
// between two of its sleepers lands on the layer under it.
TEST(SiteParts, SleeperLayersCrossEachOther) {
  glm::vec3 size(2.6f, 1.0f, 2.0f);
  MeshData m = PartShapes::build("sleeperStack", size, {{"layers", 4}, {"sleepers", 4}});
  float pitch = 2.6f / 4.0f;
  EXPECT_NEAR(rayHit(m, size, {-1.3f + pitch * 0.5f, 2.0f, 0.3f}, {0, -1, 0}), 1.5f, 1e-3f) << "on a sleeper";
  EXPECT_NEAR(rayHit(m, size, {-1.3f + pitch, 2.0f, 0.25f}, {0, -1, 0}), 1.75f, 1e-3f) << "between: the layer under";
  EXPECT_LT(changes(m, size, {-1.2f, 2.0f, 0.25f}, {2.4f / 200.0f, 0, 0}, 201, {0, -1, 0}, 1.6f), 8);
}

// A trunk flares at its root and tapers up; crowns of two seeds differ,
// a conifer's tiers narrow toward the top.
TEST(SiteParts, TreesTaperAndCrownsDiffer) {
  glm::vec3 trunk(0.5f, 3.0f, 0.5f);
  MeshData t = PartShapes::build("trunk", trunk);
  auto width = [&](const MeshData& m, glm::vec3 s, float y) { return 1.0f - rayHit(m, s, {1.0f, y, 0}, {-1, 0, 0}); };
  EXPECT_GT(width(t, trunk, -1.45f), width(t, trunk, 1.4f) * 1.5f);
  glm::vec3 crown(3.6f, 4.0f, 3.6f);
  Bounds a = bounds(PartShapes::build("crown", crown, {{"seed", 1}})),
         b = bounds(PartShapes::build("crown", crown, {{"seed", 4}}));
  EXPECT_GT(glm::length(a.lo - b.lo) + glm::length(a.hi - b.hi), 0.01f);
  glm::vec3 fir(3.0f, 4.5f, 3.0f);
  MeshData c = PartShapes::build("conifer", fir, {{"tiers", 4}});
  float low = 2.0f - rayHit(c, fir, {2.0f, -1.9f, 0}, {-1, 0, 0}),
        high = 2.0f - rayHit(c, fir, {2.0f, 1.0f, 0}, {-1, 0, 0});
  EXPECT_GT(low, high + 0.3f);
}

// A laid track: along its line a sleeper every pitch, and both rails
// running the whole length on top of them at the gauge.
TEST(BuiltWork, ATrackHasSleepersAlongItsLineAndRailsOnTop) {
  glm::vec3 size(2.4f, 0.26f, 13.0f);
  PartParams p{{"gauge", 1.44f}, {"pitch", 0.65f}};
  MeshData m = PartShapes::build("trackPanel", size, p);
  parts::TrackLayout t = parts::trackLayout(size, p);
  EXPECT_EQ(t.sleepers, 20);
  float sleeperTop = 2.0f - (-0.13f + t.sleeperHeight);
  // Down the middle between the rails: sleeper tops, the ground between them.
  int seen = changes(m, size, {0, 2.0f, -6.45f}, {0, 0, 12.9f / 1000.0f}, 1001, {0, -1, 0}, sleeperTop + 1e-3f) / 2;
  EXPECT_EQ(seen, t.sleepers);
  for (int i = 0; i < t.sleepers; ++i) {
    float z = -6.5f + t.pitch * (static_cast<float>(i) + 0.5f);
    EXPECT_NEAR(rayHit(m, size, {0.3f, 2.0f, z}, {0, -1, 0}), sleeperTop, 1e-3f) << "sleeper " << i;
  }
  for (float x : {-0.72f, 0.72f})
    for (float z = -6.4f; z < 6.4f; z += 0.37f) EXPECT_NEAR(rayHit(m, size, {x, 2.0f, z}, {0, -1, 0}), 1.87f, 1e-3f);
  // Built in two materials, the halves make the whole.
  p["parts"] = 1;
  MeshData sleepers = PartShapes::build("trackPanel", size, p);
  p["parts"] = 2;
  MeshData rails = PartShapes::build("trackPanel", size, p);
  EXPECT_LT(rayHit(rails, size, {0, 2.0f, -6.5f + 0.5f * t.pitch}, {0, -1, 0}), 0.0f) << "no sleepers with the rails";
  EXPECT_NEAR(rayHit(sleepers, size, {0.72f, 2.0f, -6.5f + 0.5f * t.pitch}, {0, -1, 0}), sleeperTop, 1e-3f)
      << "nor rails";
  EXPECT_NEAR(volume(sleepers, size) + volume(rails, size), volume(m, size), 1e-3f);
}

// Paving units laid side by side read as one surface with raised edges;
// a ballast bed slopes to its sides.
TEST(BuiltWork, PavingHasItsEdgesAndBallastItsShoulders) {
  glm::vec3 strip(4.0f, 0.08f, 0.5f);
  MeshData paved = PartShapes::build("pavedStrip", strip);
  float middle = rayHit(paved, strip, {0, 1, 0}, {0, -1, 0}), edge = rayHit(paved, strip, {1.95f, 1, 0}, {0, -1, 0});
  EXPECT_NEAR(edge, 1.0f - 0.04f, 1e-3f);
  EXPECT_GT(middle, edge + 0.01f);
  EXPECT_NEAR(rayHit(paved, strip, {0, 0, -1.0f}, {0, 0, 1}), 0.75f, 1e-3f) << "no gap to the next unit";
  glm::vec3 bed(3.6f, 0.3f, 20.0f);
  MeshData b = PartShapes::build("ballast", bed);
  EXPECT_NEAR(rayHit(b, bed, {0, 1, 0}, {0, -1, 0}), 0.85f, 1e-3f);
  EXPECT_GT(rayHit(b, bed, {1.5f, 1, 0}, {0, -1, 0}), 0.95f) << "the shoulder is lower than the top";
}

// Formwork is open where the slab goes, the rebar a grid at its spacing,
// and a cast wall shows its tie cones.
TEST(BuiltWork, FormworkRebarAndWallShowHowTheyAreMade) {
  glm::vec3 form(8.0f, 0.3f, 8.0f);
  MeshData f = PartShapes::build("formwork", form);
  EXPECT_NEAR(rayHit(f, form, {3.98f, 1, 0}, {0, -1, 0}), 0.85f, 1e-3f) << "the board wall";
  EXPECT_NEAR(rayHit(f, form, {0, 1, 0}, {0, -1, 0}), 1.075f, 1e-3f) << "the deck, open above";
  glm::vec3 mat(7.0f, 0.05f, 7.0f);
  MeshData r = PartShapes::build("rebarMesh", mat, {{"spacing", 0.5f}});
  EXPECT_EQ(changes(r, mat, {-3.49f, 1, 0.1f}, {6.98f / 2000.0f, 0, 0}, 2001, {0, -1, 0}, 1.1f) / 2, 14)
      << "bars along z";
  glm::vec3 wall(3.0f, 2.0f, 0.3f);
  MeshData w = PartShapes::build("castWall", wall, {{"ties", 0.75f}});
  float tie = rayHit(w, wall, {-1.5f + 3.0f / 8.0f, -1.0f + 2.0f / 4.0f, 1.0f}, {0, 0, -1});
  float plain = rayHit(w, wall, {0, 0, 1.0f}, {0, 0, -1});
  EXPECT_NEAR(tie, 0.85f, 1e-3f);
  EXPECT_NEAR(plain, 0.85f + 0.015f, 1e-3f);
}

// The relief's mesh stands at the relief's height wherever it is drawn,
// and leaves the working area open for the level's own ground.
TEST(Ground, AReliefMeshHasTheReliefsHeightsAndAnOpenMiddle) {
  glm::vec3 size(400, 24, 400);
  PartParams p{{"flatX", 100}, {"flatZ", 80}, {"margin", 50}, {"seed", 3}, {"cells", 80}};
  MeshData m = PartShapes::build("relief", size, p);
  Relief r = Relief::from(size, p);
  struct Spot {
    float x, z;
  };
  for (Spot s : {Spot{0, 150}, Spot{-170, 20}, Spot{133, -181}, Spot{190, 190}, Spot{-120, -95}}) {
    float d = rayHit(m, size, {s.x, 100, s.z}, {0, -1, 0});
    ASSERT_GT(d, 0.0f) << s.x << ", " << s.z;
    EXPECT_NEAR(100 - d, r.heightAt(s.x, s.z) - 12.0f, 0.25f) << s.x << ", " << s.z;
  }
  EXPECT_LT(rayHit(m, size, {0, 100, 0}, {0, -1, 0}), 0.0f);
  EXPECT_LT(rayHit(m, size, {90, 100, -70}, {0, -1, 0}), 0.0f);
}

}  // namespace
}  // namespace hs::test
