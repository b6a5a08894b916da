#pragma once
#include <optional>
#include <string>

// Each finished level's best time, in whole seconds of its clock used, kept
// in the settings store under "Best" + mode name + level number
// ("BestSecondMode4"): keys of our own beside the saved progress.
namespace BestTimes {

std::string key(const std::string& mode, int level);
// Keeps the seconds when they beat the stored time (or none is stored yet).
void record(const std::string& mode, int level, int seconds);
std::optional<int> best(const std::string& mode, int level);

}  // namespace BestTimes
