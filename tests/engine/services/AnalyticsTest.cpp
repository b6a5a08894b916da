/*
 * Progression events are checked along three routes: a log line, a bounded list of recent events
 * and, once a folder has been set, one JSON object per line in that folder's analytics.jsonl.
 * Analytics and the log history are static state shared by the whole process, so the fixture
 * clears both before each test and resets Analytics again afterwards. Every test gets a fresh
 * temporary folder, which is deleted at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using Status = Analytics::ProgressionStatus;

// A file that is missing gives an empty list, because getline fails at once on a stream that did
// not open.
std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Matches the whole text of a log line, so a longer line that merely contains it is not counted.
int count(const std::string& text) {
  int n = 0;
  for (const auto& line : Log::history()) n += line.text == text;
  return n;
}

class AnalyticsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clearHistory();
    Analytics::reset();
    static int counter = 0;
    // The process id keeps test runs in parallel apart, the counter the tests within one process.
    dir = fs::temp_directory_path() / ("hs-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    Analytics::reset();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(AnalyticsTest, InitializesOnce) {
  Analytics::initialize(dir.string());
  // This second folder is never created, so the event below can only land in `dir` if the first
  // call still holds.
  Analytics::initialize((dir / "elsewhere").string());
  EXPECT_TRUE(Analytics::initialized());
  EXPECT_EQ(count("Analytics initialized"), 1);
  Analytics::progression(Status::Start, "FirstModeLevel 1");
  EXPECT_TRUE(fs::exists(dir / "analytics.jsonl")) << "the first folder stays";
}

TEST_F(AnalyticsTest, EachEventIsALogLineAndAJsonLine) {
  Analytics::initialize(dir.string());
  // Taken in whole seconds before the events, so a stamp in the same second still passes; the
  // upper bound leaves a slow run 60 seconds.
  auto before =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  Analytics::progression(Status::Start, "FirstModeLevel 3");
  Analytics::progression(Status::Fail, "FirstModeLevel 3");
  // An unescaped newline would split this record over two lines and make the count below 4 instead
  // of 3.
  Analytics::progression(Status::Complete, "Second \"quoted\"\nname");
  EXPECT_TRUE(Log::contains("Analytics progression start: FirstModeLevel 3"));
  EXPECT_TRUE(Log::contains("Analytics progression fail: FirstModeLevel 3"));
  EXPECT_TRUE(Log::contains("Analytics progression complete: Second"));

  auto written = lines(dir / "analytics.jsonl");
  ASSERT_EQ(written.size(), 3u);
  // Searching backwards from position 0 can only match at the very start, so this pins the order
  // of the keys, which the parsed comparison below would not notice.
  EXPECT_EQ(written[0].rfind(R"({"event":"progression","status":"start","name":"FirstModeLevel 3","time":)", 0), 0u)
      << written[0];
  const char* statuses[] = {"start", "fail", "complete"};
  for (size_t i = 0; i < written.size(); ++i) {
    auto event = nlohmann::json::parse(written[i]);
    EXPECT_EQ(event["event"], "progression");
    EXPECT_EQ(event["status"], statuses[i]);
    EXPECT_GE(event["time"].get<long long>(), before);
    EXPECT_LE(event["time"].get<long long>(), before + 60);
  }
  EXPECT_EQ(nlohmann::json::parse(written[2])["name"], "Second \"quoted\"\nname");

  auto recent = Analytics::recent();
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[1], std::make_pair(Status::Fail, std::string("FirstModeLevel 3")));
}

TEST_F(AnalyticsTest, BeforeInitializationNothingIsWritten) {
  Analytics::progression(Status::Start, "ThirdModeLevel 2");
  EXPECT_TRUE(Log::contains("Analytics progression start: ThirdModeLevel 2"));
  EXPECT_EQ(Analytics::recent().size(), 1u);
  Analytics::initialize(dir.string());
  // Initializing neither creates the file nor writes out the event that came before it.
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenIsLoggedNotThrown) {
  // Not even the parent of this folder exists, so opening a file in it fails; the event must still
  // reach the recent list.
  Analytics::initialize((dir / "missing" / "deeper").string());
  EXPECT_NO_THROW(Analytics::progression(Status::Complete, "FirstModeLevel 1"));
  bool logged = false;
  for (const auto& line : Log::history())
    logged |= line.level == LogLevel::Error && line.text.find("Analytics could not write") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(Analytics::recent().size(), 1u);
}

TEST_F(AnalyticsTest, RecentIsBounded) {
  // No folder is set, so these go to the log and the list only. The list has to drop the oldest
  // and keep the newest, "199", at its back.
  for (int i = 0; i < 200; ++i) Analytics::progression(Status::Start, std::to_string(i));
  auto recent = Analytics::recent();
  ASSERT_FALSE(recent.empty());
  EXPECT_LT(recent.size(), 200u);
  EXPECT_EQ(recent.back().second, "199");
}

}  // namespace
}  // namespace hs
