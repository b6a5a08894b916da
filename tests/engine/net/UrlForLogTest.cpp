#include <gtest/gtest.h>

#include "engine/net/UrlForLog.h"

namespace hs {
namespace {

TEST(UrlForLogTest, KeepsOnlySchemeHostPortAndPath) {
  struct Case {
    const char* url;
    const char* logged;
  } cases[] = {
      {"http://127.0.0.1:8080/promo/list.json?key=abc&user=7", "http://127.0.0.1:8080/promo/list.json"},
      {"https://user:pass@example.com/a/b#token", "https://example.com/a/b"},
      {"https://example.com", "https://example.com/"},
      {"file:///tmp/cache/icon.png?x=1", "file:///tmp/cache/icon.png"},
      {"ftp://[::1]:21/x?y", "ftp://[::1]:21/x"},
      {"not a url ?secret=1", "(unparsable URL)"},
  };
  for (const auto& c : cases) EXPECT_EQ(urlForLog(c.url), c.logged) << c.url;
}

}  // namespace
}  // namespace hs
