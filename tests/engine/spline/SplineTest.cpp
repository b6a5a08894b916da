/*
 * Checks the spline curve and the helpers built on it: slices, the table that turns distance into
 * curve parameter, its component form, and a follower that rides the curve. The curve helper loads
 * a scene with one spline and returns the component in it. Most curves are straight lines along x,
 * so a point's x can be read directly as the distance travelled.
 */
#include <gtest/gtest.h>

#include "engine/core/Describe.h"
#include "engine/spline/ArcLengthTable.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineReparam.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class SplineTest : public EngineFixture {
protected:
  Spline& curve(json points, bool closed = false, glm::vec3 at = {0, 0, 0}) {
    loadJson("Splines", {{"objects",
                          {{{"name", "Curve"},
                            {"position", {at.x, at.y, at.z}},
                            {"components", {{{"type", "Spline"}, {"controlPoints", points}, {"closed", closed}}}}}}}});
    return *SceneManager::findByPath("/Curve")->getComponent<Spline>();
  }
};

TEST_F(SplineTest, PassesThroughItsControlPointsInWorldSpace) {
  Spline& s = curve({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {8, 2, 4}}, false, {1, 0, 0});
  for (int i = 0; i < 4; ++i) {
    // Control points are local to the object while point answers in world space, so the object's
    // offset of 1 on x is added.
    glm::vec3 expected = s.controlPoint(i) + glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::distance(s.point(s.controlPointParameter(i)), expected), 0.0f, 1e-4f) << i;
  }
  EXPECT_NEAR(glm::distance(s.point(-1.0f), s.point(0.0f)), 0.0f, 1e-6f);  // open curves clamp
  EXPECT_NEAR(glm::length(s.direction(0.0f) - glm::vec3(1, 0, 0)), 0.0f, 0.05f);
}

TEST_F(SplineTest, ClosedCurvesWrapAndControlPointsAreChecked) {
  Spline& s = curve({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
  // Closing the curve adds a segment from the last point back to the first, so four points give
  // four segments.
  EXPECT_EQ(s.segmentCount(), 4);
  EXPECT_NEAR(glm::distance(s.point(1.0f), glm::vec3(0, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(s.point(1.25f), s.point(0.25f)), 0.0f, 1e-4f);
  int before = s.version();
  EXPECT_TRUE(s.setControlPoint(1, {5, 0, 0}));
  EXPECT_EQ(s.version(), before + 1);
  // Index 4 is one past the last point: the write is refused and logged, and the read of -1 below
  // gives zero.
  EXPECT_FALSE(s.setControlPoint(4, {0, 0, 0}));
  EXPECT_EQ(s.controlPoint(-1), glm::vec3(0.0f));
  EXPECT_TRUE(Log::contains("has no control point 4 to set"));
}

TEST_F(SplineTest, SlicesKeepTheEndsAndTheControlPointsBetween) {
  Spline& s = curve({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}});
  // The control points sit at 0, 0.25, 0.5, 0.75 and 1. A slice holds its two ends plus the
  // control points strictly between: 0.1 to 0.9 gives 2 + 3 = 5, and 0.3 to 0.4 just 2. A reversed
  // range comes back in ascending order.
  struct Case {
    float from, to;
    size_t count;
  } cases[] = {{0.0f, 0.5f, 3}, {0.1f, 0.9f, 5}, {0.5f, 0.0f, 3}, {0.3f, 0.4f, 2}, {0.0f, 1.0f, 5}};
  for (const Case& c : cases) {
    auto points = s.slice(c.from, c.to);
    ASSERT_EQ(points.size(), c.count) << c.from << ".." << c.to;
    EXPECT_NEAR(points.front().x, 8.0f * std::min(c.from, c.to), 1e-3f);
    EXPECT_NEAR(points.back().x, 8.0f * std::max(c.from, c.to), 1e-3f);
  }
}

TEST_F(SplineTest, ArcLengthGivesAnEvenPaceWhereTheParameterDoesNot) {
  // The uneven spacing, 1 unit and then 9, is what pulls parameter and distance apart.
  Spline& s = curve({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
  ArcLengthTable table;
  table.build(s, 256);
  EXPECT_NEAR(table.length(), 10.0f, 0.01f);
  for (float d : {0.0f, 0.5f, 2.5f, 5.0f, 9.0f, 10.0f}) {
    float t = table.parameterAt(d);
    EXPECT_NEAR(s.point(t).x, d, 0.02f) << d;
    EXPECT_NEAR(table.distanceAt(t), d, 0.02f) << d;
  }
  EXPECT_EQ(table.parameterAt(-3.0f), 0.0f);
  EXPECT_NEAR(table.parameterAt(30.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(s.point(0.5f).x, 1.0f, 1e-4f);  // half the parameter is one unit along
}

TEST_F(SplineTest, TheReparameterisationFollowsChangesToTheSpline) {
  Spline& s = curve({{0, 0, 0}, {10, 0, 0}});
  SplineReparam& r = *SceneManager::findByPath("/Curve")->addComponent<SplineReparam>();
  r.spline = &s;
  EXPECT_NEAR(r.length(), 10.0f, 0.01f);
  s.setControlPoint(1, {20, 0, 0});
  // Nothing is rebuilt by hand after the edit; the component has to notice the change by itself.
  EXPECT_NEAR(r.length(), 20.0f, 0.01f);
  EXPECT_NEAR(s.point(r.parameterAt(15.0f)).x, 15.0f, 0.05f);
}

TEST_F(SplineTest, AFollowerLoopsAClosedCurveAtItsSpeed) {
  Spline& s = curve({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
  // The spline from the first scene is still used below, and the rider finds it by path, so this
  // load must leave that scene in place.
  loadJson(
      "Riders",
      {{"objects",
        {{{"name", "Rider"}, {"components", {{{"type", "SplineFollower"}, {"spline", "/Curve"}, {"speed", 8.0}}}}}}}});
  GameObject* rider = SceneManager::findByPath("/Rider");
  auto& f = *rider->getComponent<SplineFollower>();
  ArcLengthTable table;
  table.build(s, 128);
  float lap = table.length();
  double seconds = lap / 8.0;
  // Adding 0.5 rounds to the nearest frame. The error is at most half a frame, about 0.07 units at
  // speed 8, well within the 0.3 allowed.
  frames(static_cast<int>(seconds * 60.0 + 0.5));
  EXPECT_NEAR(glm::distance(rider->transform().position(), s.point(0.0f)), 0.0f, 0.3f);
  // The offset wraps at the end of a lap, so it may stand just past 0 or just short of 1.
  EXPECT_TRUE(f.offset < 0.03f || f.offset > 0.97f);
  glm::vec3 ahead = s.direction(f.offset);
  EXPECT_NEAR(glm::dot(rider->transform().forward(), ahead), 1.0f, 0.02f);  // it faces along the curve
}

}  // namespace
}  // namespace hs::test
