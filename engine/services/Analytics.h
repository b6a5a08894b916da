#pragma once
#include <string>
#include <utility>
#include <vector>

namespace hs {

// The game's analytics: progression events (a level started, completed or
// failed). Each event is a log line and, once initialized, one JSON line in
// <data folder>/analytics.jsonl. Nothing leaves the machine.
class Analytics {
public:
  enum class ProgressionStatus { Start, Complete, Fail };

  // The first call wins; later calls change nothing.
  static void initialize(const std::string& dataFolder);
  static bool initialized();
  // Never throws; a file that cannot be written is reported in the log.
  static void progression(ProgressionStatus status, const std::string& name);
  // The latest events, oldest first (bounded).
  static std::vector<std::pair<ProgressionStatus, std::string>> recent();
  static const char* statusName(ProgressionStatus status);  // "start", "complete", "fail"
  static void reset();                                      // forgets the folder and the events (tests)
};

}  // namespace hs
