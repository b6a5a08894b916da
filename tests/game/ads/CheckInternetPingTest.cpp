/*
 * Checks the connectivity test that stands before an ad, by simulating ping answers and stepping
 * the clock. A check starts a ping, stays busy until an answer or the time budget ends it, and
 * then reports once through its callback. A second check is dropped while one is busy, but a ping
 * to a given address goes its own way. The tests step past the budget wherever a report is
 * expected without an answer.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/ads/CheckInternetPing_GP.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

class CheckInternetPingTest : public AdsFixture {
protected:
  void SetUp() override {
    AdsFixture::SetUp();
    loadAds();
    checker = CheckInternetPing_GP::instance;
    ASSERT_NE(checker, nullptr);
  }

  // The optional tells "not reported yet" from a reported no. The callback keeps a reference to it
  // and the pointer to the counter, so both must outlive the check.
  CheckInternetPing_GP::Callback record(std::optional<bool>& out, int* calls = nullptr) {
    return [&out, calls](bool reached, const hs::Ping&) {
      out = reached;
      if (calls) ++*calls;
    };
  }

  CheckInternetPing_GP* checker = nullptr;
};

TEST_F(CheckInternetPingTest, AFastAnswerWithinTheBudgetIsTheOnlyYes) {
  // The limit is exclusive: 119 ms still counts as reached and 120 ms does not. A late answer and
  // no answer give the same no.
  const std::pair<int, bool> answers[] = {{5, true}, {80, true}, {119, true}, {120, false}, {150, false}, {-1, false}};
  for (auto [ms, expected] : answers) {
    pingAnswersAfter(ms);
    std::optional<bool> reached;
    checker->CheckInternetConnection(record(reached));
    step(1.5);
    ASSERT_TRUE(reached) << ms;
    EXPECT_EQ(*reached, expected) << ms;
    EXPECT_FALSE(checker->busy);
    EXPECT_EQ(checker->tempTime, 0.0f);
  }
}

TEST_F(CheckInternetPingTest, NoAnswerIsReportedWhenTheBudgetRunsOut) {
  pingAnswersAfter(-1);
  std::optional<bool> reached;
  checker->CheckInternetConnection(record(reached));
  // The default budget lies between the two steps: nothing is reported after 0.9 seconds, and the
  // no has arrived after 1.1.
  step(0.9);
  EXPECT_FALSE(reached);
  EXPECT_TRUE(checker->busy);
  step(0.2);
  ASSERT_TRUE(reached);
  EXPECT_FALSE(*reached);
}

TEST_F(CheckInternetPingTest, ASecondCheckWhileOneRunsIsDroppedForGood) {
  // At 300 ms the first check is surely still waiting when the second is asked for. The dropped
  // call is not queued, so its counter stays at 0 even after 3 seconds.
  pingAnswersAfter(300);
  std::optional<bool> first, second;
  int firstCalls = 0, secondCalls = 0;
  int pings = hs::Ping::created();
  checker->CheckInternetConnection(record(first, &firstCalls));
  checker->CheckInternetConnection(record(second, &secondCalls));
  step(3.0);
  EXPECT_EQ(hs::Ping::created(), pings + 1);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
  // Once idle again a new check is taken.
  checker->CheckInternetConnection(record(second, &secondCalls));
  step(1.0);
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(CheckInternetPingTest, APingToAGivenAddressIsNotHeldBackByARunningCheck) {
  std::string asked;
  hs::Ping::simulate([&asked](const std::string& ip) {
    asked += ip + " ";
    return 30;
  });
  std::optional<bool> check, direct;
  checker->CheckInternetConnection(record(check));
  checker->CheckPing("10.1.2.3", record(direct));
  step(0.5);
  EXPECT_EQ(asked, "127.0.0.1 10.1.2.3 ");
  EXPECT_TRUE(check.value_or(false));
  EXPECT_TRUE(direct.value_or(false));
}

TEST_F(CheckInternetPingTest, TheAddressAndTheBudgetAreConfiguration) {
  hs::Config::set("ads.ping_address", "192.0.2.7");
  hs::Config::set("ads.ping_budget", "0.25");
  std::string asked;
  hs::Ping::simulate([&asked](const std::string& ip) {
    asked = ip;
    return -1;
  });
  // The configuration survives an engine reset, and the newly loaded checker picks up the new
  // address and budget.
  hs::Engine::get().reset();  // a new run with this configuration
  loadAds();
  std::optional<bool> reached;
  CheckInternetPing_GP::instance->CheckInternetConnection(record(reached));
  step(0.2);
  EXPECT_FALSE(reached);
  step(0.1);
  // Tests only that a report has come, not that it was a yes: 0.2 seconds is inside the budget of
  // 0.25 and 0.3 is past it.
  EXPECT_TRUE(reached);
  EXPECT_EQ(asked, "192.0.2.7");
}

TEST_F(CheckInternetPingTest, TheFirstCheckerStaysTheInstanceAcrossScenes) {
  CheckInternetPing_GP* first = checker;
  // Loads a second set of ad objects beside the first, then changes the scene; neither may replace
  // the checker that came first.
  loadJson("Later", {{"objects", {{{"name", "AdsManager"}, {"prefab", "prefabs/AdsManager"}}}}});
  frames(1);
  EXPECT_EQ(CheckInternetPing_GP::instance, first);
  ASSERT_TRUE(hs::SceneManager::loadScene("GameEnv"));
  frames(1);
  EXPECT_EQ(CheckInternetPing_GP::instance, first);
}

}  // namespace
