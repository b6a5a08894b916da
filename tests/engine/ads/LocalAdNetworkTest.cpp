/*
 * Sends loads to the local ad network and checks when it answers and with what. Tests set the
 * delay and fill rate in Config, make requests, then advance time and look at the recorded
 * answers. The last test stands apart: it builds an AdRequest and needs no engine fixture.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/AdRequest.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/Config.h"
#include "tests/support/EngineFixture.h"

namespace {

using hs::Config;
using hs::LocalAdNetwork;

class LocalAdNetworkTest : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Config::clear();
    LocalAdNetwork::reset();
  }
  void TearDown() override {
    LocalAdNetwork::reset();
    Config::clear();
    EngineFixture::TearDown();
  }

  // Held in an optional, so "no answer yet" stays distinct from an answer that was not filled.
  struct Answer {
    bool filled;
    std::string error;
  };
  // The callback writes to `out` by reference, so it must outlive the load. The returned id is
  // what cancel takes.
  int request(const std::string& unit, std::optional<Answer>& out) {
    return LocalAdNetwork::requestLoad(LocalAdNetwork::kFirst, unit, [&out](bool filled, const std::string& error) {
      out = Answer{filled, error};
    });
  }
};

TEST_F(LocalAdNetworkTest, AnswersAfterTheConfiguredDelayInRealTimeEvenWhenPaused) {
  Config::set("ads.first.load_delay", "0.5");
  Config::set("ads.first.fill_rate", "1");
  hs::Time::setTimeScale(0.0f);
  std::optional<Answer> answer;
  request("unit/a", answer);
  step(0.4);
  EXPECT_FALSE(answer);
  // 0.4 s fell short of the 0.5 s delay; 0.6 s is past it.
  step(0.2);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->filled);
  EXPECT_EQ(LocalAdNetwork::pendingLoads(), 0);
}

TEST_F(LocalAdNetworkTest, FillRateZeroAndAMissingUnitBothFailWithAReason) {
  Config::set("ads.first.load_delay", "0");
  Config::set("ads.first.fill_rate", "0");
  std::optional<Answer> empty, noUnit;
  request("unit/a", empty);
  // Raised before any frame has run, yet the first request must still end in "No fill": the rate
  // that counts is the one set when the request is made. At 1, the second can fail only for its
  // empty unit.
  Config::set("ads.first.fill_rate", "1");
  request("", noUnit);
  frames(1);
  ASSERT_TRUE(empty && noUnit);
  EXPECT_FALSE(empty->filled);
  EXPECT_EQ(empty->error, "No fill");
  EXPECT_FALSE(noUnit->filled);
  EXPECT_NE(noUnit->error.find("no ad unit"), std::string::npos);
  EXPECT_EQ(LocalAdNetwork::requestsMade(LocalAdNetwork::kFirst), 2);
  EXPECT_EQ(LocalAdNetwork::requestsMade(LocalAdNetwork::kSecond), 0);
}

TEST_F(LocalAdNetworkTest, WithoutAConfiguredFillRateNothingFills) {
  Config::set("ads.first.load_delay", "0");
  std::optional<Answer> answer;
  request("unit/a", answer);
  frames(1);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->filled);
}

TEST_F(LocalAdNetworkTest, ACancelledLoadNeverAnswers) {
  Config::set("ads.first.load_delay", "0.1");
  std::optional<Answer> cancelled, kept;
  int id = request("unit/a", cancelled);
  // Has the same delay as the cancelled load, so its answer proves that enough time has passed.
  request("unit/b", kept);
  LocalAdNetwork::cancel(id);
  step(0.5);
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(kept);
}

TEST_F(LocalAdNetworkTest, AFillRateBetweenTheEndsFillsSomeLoadsAndNotOthers) {
  Config::set("ads.first.load_delay", "0");
  Config::set("ads.first.fill_rate", "0.5");
  int filled = 0;
  // At a rate of 0.5 about 200 of 400 should fill, with a standard deviation of 10, so the bounds
  // of 100 and 300 lie ten deviations out.
  const int n = 400;
  for (int i = 0; i < n; ++i)
    LocalAdNetwork::requestLoad(LocalAdNetwork::kFirst, "unit", [&](bool f, const std::string&) { filled += f; });
  frames(1);
  // Far outside these bounds only with a broken draw (p < 1e-9 for a fair one).
  EXPECT_GT(filled, n / 4);
  EXPECT_LT(filled, 3 * n / 4);
}

TEST(AdRequest, CarriesOnlyWellFormedTestDeviceIdentifiers) {
  hs::Log::setEcho(false);
  const std::string id = "00112233445566778899AABBCCDDEEFF";
  auto request = hs::AdRequest::Builder()
                     .addTestDevice(id)
                     .addTestDevice(id)
                     .addTestDevice("00112233445566778899aabbccddeeff")
                     .addTestDevice("0011")
                     .build();
  // Four were added and one remains: the repeat, the lower-case form and the short one add no
  // entry.
  EXPECT_EQ(request.testDevices(), std::vector<std::string>{id});
  EXPECT_TRUE(request.isTestDevice(id));
}

}  // namespace
