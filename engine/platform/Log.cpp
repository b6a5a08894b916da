#include "engine/platform/Log.h"

#include <cstdio>

namespace hs {
namespace {

constexpr size_t kMaxLines = 20000;

struct LogState {
  std::vector<LogLine> pending;
  std::vector<LogLine> history;
  bool echo = true;
};

LogState& state() {
  static LogState s;
  return s;
}

void keepBounded(std::vector<LogLine>& lines) {
  if (lines.size() > kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  LogLine line{level, std::string(text)};
  if (s.echo)
    std::fprintf(stderr, "[%s] %s\n", level == LogLevel::Error ? "error" : "info", line.text.c_str());
  s.pending.push_back(line);
  s.history.push_back(std::move(line));
  keepBounded(s.pending);
  keepBounded(s.history);
}

std::vector<LogLine> Log::drain() {
  std::vector<LogLine> out;
  out.swap(state().pending);
  return out;
}

const std::vector<LogLine>& Log::history() { return state().history; }

bool Log::contains(std::string_view text) {
  for (const auto& line : state().history)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

void Log::clearHistory() {
  state().history.clear();
  state().pending.clear();
}

void Log::setEcho(bool toStderr) { state().echo = toStderr; }

}  // namespace hs
