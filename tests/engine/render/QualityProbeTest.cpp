// The starting quality picked from measured world costs.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/QualityProbe.h"

namespace {

// One made-up machine: what each level costs on it, and both the choice and the route to it that
// are expected against a budget of 10 ms.
struct Curve {
  const char* name;
  std::array<double, 6> ms;  // the world's cost at levels 0..5
  int picked;
  std::vector<int> tried;  // the levels measured, in order
};

// Measuring starts at level 3. If that fits, it climbs until a level does not; if not, it steps
// down to the first that does, or ends at 0. In TheMiddleFits, 12 ms at level 3 is over 10 and 9
// ms at level 2 is inside, so it stops there. NothingFits still yields level 0.
const Curve kCurves[] = {
    {"EveryLevelFits", {1, 2, 3, 4, 5, 6}, 5, {3, 4, 5}},
    {"NothingFits", {20, 25, 30, 40, 50, 70}, 0, {3, 2, 1, 0}},
    {"TheMiddleFits", {5, 8, 9, 12, 15, 20}, 2, {3, 2}},
    {"TheFirstTryIsTheHighestThatFits", {1, 2, 3, 4, 11, 12}, 3, {3, 4}},
    {"OnlyTheLowestFits", {7, 11, 12, 14, 16, 30}, 0, {3, 2, 1, 0}},
};

class QualityProbeCurve : public ::testing::TestWithParam<Curve> {};

TEST_P(QualityProbeCurve, PicksTheHighestLevelInsideTheBudgetMeasuringFewLevels) {
  const Curve& c = GetParam();
  std::vector<int> tried;
  int level = hs::QualityProbe::pick(
      [&](int l) {
        tried.push_back(l);
        return c.ms[static_cast<size_t>(l)];
      },
      10.0);
  EXPECT_EQ(level, c.picked);
  // The route matters as well as the answer: measuring a level costs time at start-up, so none may
  // be tried twice or needlessly.
  EXPECT_EQ(tried, c.tried);
}

INSTANTIATE_TEST_SUITE_P(Costs, QualityProbeCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QualityProbeTest, TheMissionShareOfTheFrameBudgetIsWhatALevelMustFit) {
  // Just inside and just outside a 60 Hz frame shared with a whole mission.
  double budget = hs::QualityProbe::kFrameBudgetMs / hs::QualityProbe::kMissionOverMenu;
  // Level 3, tried first, is 1 percent over the budget and level 2 is 1 percent under it, so the
  // answer is 2 only if pick's default budget is this very quotient.
  const double ms[] = {budget * 0.5, budget * 0.9, budget * 0.99, budget * 1.01, budget * 2, budget * 3};
  EXPECT_EQ(hs::QualityProbe::pick([&](int l) { return ms[l]; }), 2);
}

TEST(QualityProbeTest, SoftwareRasterisersAreKnownByName) {
  for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader", "Software Rasterizer"})
    EXPECT_TRUE(hs::QualityProbe::softwareRenderer(soft)) << soft;
  // The first of these names contains "LLVM", as llvmpipe's does, so that word alone must not mark
  // a renderer as software.
  for (const char* gpu : {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", "Mesa Intel(R) UHD Graphics 620",
                          "NVIDIA GeForce GTX 1060/PCIe/SSE2", "Mali-G52", ""})
    EXPECT_FALSE(hs::QualityProbe::softwareRenderer(gpu)) << gpu;
}

}  // namespace
