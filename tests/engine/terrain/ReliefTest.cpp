#include <gtest/gtest.h>

#include <cmath>

#include "engine/terrain/Relief.h"

namespace hs::test {
namespace {

Relief country() { return Relief::from({400, 20, 400}, {{"flatX", 100}, {"flatZ", 60}, {"margin", 80}, {"seed", 3}}); }

// The working area is flat at 0; beyond the margin the hills stand between
// 0.55 of the height and the height, and nowhere does it go over.
TEST(Relief, FlatOverTheWorkingAreaAndHillsBeyond) {
  Relief r = country();
  for (float x = -100; x <= 100; x += 12.5f)
    for (float z = -60; z <= 60; z += 10) ASSERT_EQ(r.heightAt(x, z), 0.0f) << x << ", " << z;
  float lowest = 1e9f, highest = 0;
  for (float x = -200; x <= 200; x += 5)
    for (float z : {-200.0f, -140.0f, 140.0f, 200.0f}) {
      float h = r.heightAt(x, z);
      lowest = std::min(lowest, h);
      highest = std::max(highest, h);
    }
  EXPECT_GE(lowest, 0.55f * 20 - 1e-3f);
  EXPECT_LE(highest, 20.0f);
  EXPECT_GT(highest - lowest, 2.0f) << "hills, not a wall";
}

// Leaving the working area the ground rises gently and nowhere is there a
// cliff: slopes under one in three for the first ten metres, under one in
// one anywhere.
TEST(Relief, SlopesAreGentleNearTheSiteAndNeverCliffs) {
  Relief r = country();
  float steepest = 0, nearSite = 0;
  for (float x = -200; x < 200; x += 1.0f)
    for (float z = -200; z < 200; z += 3.0f) {
      float slope = std::max(std::abs(r.heightAt(x + 0.5f, z) - r.heightAt(x - 0.5f, z)),
                             std::abs(r.heightAt(x, z + 0.5f) - r.heightAt(x, z - 0.5f)));
      steepest = std::max(steepest, slope);
      if (r.outside(x, z) < 10.0f) nearSite = std::max(nearSite, slope);
    }
  EXPECT_LT(steepest, 1.0f);
  EXPECT_LT(nearSite, 0.33f);
  for (float x = -90; x < 90; x += 10) EXPECT_LT(r.heightAt(x, 65.0f), 0.25f) << "five metres out";
}

TEST(Relief, TheSeedChangesTheHillsNotTheFlat) {
  Relief a = country(), b = Relief::from({400, 20, 400}, {{"flatX", 100}, {"flatZ", 60}, {"margin", 80}, {"seed", 4}});
  float differ = 0;
  for (float x = -200; x <= 200; x += 20) differ += std::abs(a.heightAt(x, 190) - b.heightAt(x, 190));
  EXPECT_GT(differ, 5.0f);
  EXPECT_EQ(b.heightAt(50, 50), 0.0f);
}

}  // namespace
}  // namespace hs::test
