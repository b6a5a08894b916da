/*
 * Records progression events in three places: the log, a short in-memory list and a JSON-lines
 * file. The static methods share one process-wide state, and progression feeds all three, but the
 * file only after initialize has set its path. Earlier events stay in the log and the list and are
 * not written later.
 */
#include "engine/services/Analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace hs {
namespace {

constexpr size_t kRecentEvents = 64;

struct AnalyticsState {
  bool initialized = false;
  std::filesystem::path file;
  std::vector<std::pair<Analytics::ProgressionStatus, std::string>> recent;
};

// Built on the first call, so it is ready whichever method is used first.
AnalyticsState& state() {
  static AnalyticsState s;
  return s;
}

long long unixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Opens and closes the file for each event. A failed open also leaves the stream false, so the
// second test reports it as well as a failed write.
void append(const std::filesystem::path& file, const std::string& line) {
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  if (!out) Log::error("Analytics could not write " + file.string());
}

}  // namespace

void Analytics::initialize(const std::string& dataFolder) {
  auto& st = state();
  if (st.initialized) return;
  st.initialized = true;
  st.file = std::filesystem::path(dataFolder) / "analytics.jsonl";
  Log::info("Analytics initialized");
}

bool Analytics::initialized() { return state().initialized; }

void Analytics::progression(ProgressionStatus status, const std::string& name) {
  auto& st = state();
  Log::info(std::string("Analytics progression ") + statusName(status) + ": " + name);
  st.recent.emplace_back(status, name);
  // The 65th event pushes out the oldest, keeping the list at 64.
  if (st.recent.size() > kRecentEvents) st.recent.erase(st.recent.begin());
  if (!st.initialized) return;
  nlohmann::ordered_json event = {
      {"event", "progression"}, {"status", statusName(status)}, {"name", name}, {"time", unixSeconds()}};
  // A name that is not valid UTF-8 is written with replacement characters rather than thrown on.
  append(st.file, event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Returns a copy, which later events or a reset leave unchanged.
std::vector<std::pair<Analytics::ProgressionStatus, std::string>> Analytics::recent() { return state().recent; }

const char* Analytics::statusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}

void Analytics::reset() { state() = AnalyticsState{}; }

}  // namespace hs
