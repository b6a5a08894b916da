#include "engine/platform/Log.h"

#include <unistd.h>

namespace hs {
namespace {

constexpr size_t kMaxLines = 20000;
// Echoed lines wait here and go out in one write: a component that logs a
// line every frame would otherwise pay a system call for each.
constexpr size_t kFlushBytes = 16 * 1024;

struct LogState {
  std::vector<LogLine> pending;
  std::vector<LogLine> history;
  std::string echoed;
  bool echo = true;

  ~LogState() { flushEcho(); }

  void flushEcho() {
    const char* p = echoed.data();
    size_t left = echoed.size();
    while (left > 0) {
      ssize_t n = ::write(STDERR_FILENO, p, left);
      if (n <= 0) break;  // a closed or broken stderr loses the echo, never the log
      p += n;
      left -= static_cast<size_t>(n);
    }
    echoed.clear();
  }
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
  if (s.echo) {
    s.echoed.append(level == LogLevel::Error ? "[error] " : "[info] ");
    s.echoed.append(text);
    s.echoed.push_back('\n');
    // Errors go out at once: they are rare and matter most when what follows is a crash.
    if (level == LogLevel::Error || s.echoed.size() >= kFlushBytes) s.flushEcho();
  }
  LogLine line{level, std::string(text)};
  s.pending.push_back(line);
  s.history.push_back(std::move(line));
  keepBounded(s.pending);
  keepBounded(s.history);
}

void Log::flush() { state().flushEcho(); }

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

void Log::setEcho(bool toStderr) {
  auto& s = state();
  if (!toStderr) s.flushEcho();
  s.echo = toStderr;
}

}  // namespace hs
