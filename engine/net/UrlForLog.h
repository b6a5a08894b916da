#pragma once
#include <string>

namespace hs {

// The form of a URL that is safe to put in the log: scheme, host, port and
// path only. Query strings, fragments and user:password parts often carry
// keys or tokens, so they never reach a log line.
std::string urlForLog(const std::string& url);

}  // namespace hs
