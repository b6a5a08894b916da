#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's log: two levels, single lines. Lines go to stderr (unless
// muted) and to a buffer that the console drains with `log`. The stderr echo
// is buffered: errors and full buffers go out at once, the rest when the
// engine ends a frame (flush) or the process exits.
class Log {
public:
  static void info(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Lines written since the last drain, oldest first.
  static std::vector<LogLine> drain();
  // Every line kept since start (bounded), for tests that look back.
  static const std::vector<LogLine>& history();
  static bool contains(std::string_view text);
  static void clearHistory();
  static void setEcho(bool toStderr);
  // Writes the echoed lines still waiting to stderr.
  static void flush();
};

}  // namespace hs
