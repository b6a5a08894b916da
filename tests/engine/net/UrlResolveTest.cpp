#include <gtest/gtest.h>

#include "engine/net/UrlResolve.h"

namespace hs {
namespace {

TEST(UrlResolveTest, ReferencesAreReadAgainstTheirBase) {
  struct Case {
    const char* base;
    const char* reference;
    const char* expected;
  } cases[] = {
      {"http://127.0.0.1:8080/lists/a.json", "icons/x.png", "http://127.0.0.1:8080/lists/icons/x.png"},
      {"http://127.0.0.1:8080/lists/a.json", "/x.png", "http://127.0.0.1:8080/x.png"},
      {"http://127.0.0.1:8080/lists/a.json", "../x.png?v=2", "http://127.0.0.1:8080/x.png?v=2"},
      {"http://127.0.0.1:8080/lists/a.json", "https://cdn.example/x.png", "https://cdn.example/x.png"},
      {"file:///srv/assets/", "promo/a.json", "file:///srv/assets/promo/a.json"},
      {"file:///srv/assets/promo/a.json", "icons/x.png", "file:///srv/assets/promo/icons/x.png"},
      {"not a url", "x.png", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveUrl(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
}

TEST(UrlResolveTest, FileUrlsEncodeWhatWouldEndThePath) {
  EXPECT_EQ(fileUrlForPath("/home/a b/#1?/x.json"), "file:///home/a%20b/%231%3F/x.json");
  EXPECT_EQ(urlScheme(fileUrlForPath("/tmp/x")), "file");
  EXPECT_EQ(urlScheme("HTTPS://127.0.0.1/"), "https");
  EXPECT_EQ(urlScheme("no scheme"), "");
}

}  // namespace
}  // namespace hs
