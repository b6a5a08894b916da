/*
 * Checks how a promotion slot copes with bad answers from the server: list downloads that fail,
 * and app identifiers full of characters that could alter the store address. The first test fills
 * the cache, serves a failing reply and expects an error line while the cached files and the shown
 * app stay as they were. The second clicks the play button and takes the opened address apart with
 * curl's URL parser. Both call newRun() for each case, so the log and the class-wide flags start
 * afresh.
 */
#include <cctype>
#include <curl/curl.h>
#include <memory>

#include "tests/game/promo/CrossPromoFixture.h"

namespace {

using hs::LogLevel;

TEST_F(CrossPromoFixture, FailedDownloadsLogAWwwErrorAndLeaveCacheAndDisplayAlone) {
  struct Case {
    const char* name;
    hs::test::LoopbackReply reply;
    const char* error;
  };
  // Version 2 is newer than the cached version 1, so a list that slipped through in the slow or
  // oversized case could replace the cached one.
  PromoList fresh = makeList(2, 2, "fresh", server.url("/icons/"));
  hs::test::LoopbackReply slow{200, fresh.text};
  // Ten times the 0.3 s timeout set below.
  slow.delay = std::chrono::milliseconds(3000);
  std::string padded = fresh.text;
  // Inserted before the closing brace, so the text stays valid JSON and only its size, over 8192
  // bytes against a limit of 4096, gives a reason to refuse it.
  padded.insert(padded.size() - 1, ", \"Padding\": \"" + std::string(8192, 'x') + "\"");
  Case cases[] = {{"server error", hs::test::LoopbackReply{503, "busy"}, "HTTP 503"},
                  {"timeout", slow, "Timeout"},
                  {"oversized", hs::test::LoopbackReply{200, padded}, "body larger than 4096 bytes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    newRun();
    hs::Config::set("promo.download.timeoutSeconds", "0.3");
    hs::Config::set("promo.download.maxBytes", "4096");
    PromoList cached = makeList(1, 2, "cached", server.url("/icons/"));
    cache(kGameLink2, cached);
    server.get("/lists/failing.json", c.reply);

    hs::GameObject* slot = openSlot(kGameLink2, listUrl("failing"));
    std::string shownId = slotOf(slot).id;
    ASSERT_TRUE(
        runUntil([&] { return loggedStartingWith(std::string("NativeAds: WWW error: ") + c.error, LogLevel::Error); }));
    // The checks below expect that nothing changed, so they wait until no download is running.
    settle();
    EXPECT_EQ(file(kGameLink2.descriptorFile), cached.text);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(file(iconFile(kGameLink2, i)), cached.icons[i]);
    EXPECT_TRUE(showsIcon(slot, cached));
    EXPECT_EQ(slotOf(slot).id, shownId);
  }
}

// Lets unique_ptr free the handle even when a failed ASSERT leaves the test early.
struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Returns the part still percent-encoded, because no decode flag is passed. An absent part gives
// "(none)", which the test uses to show that there is no user or fragment. The string belongs to
// curl, so it is copied before being freed.
std::string urlPart(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return "(none)";
  std::string text = raw;
  curl_free(raw);
  return text;
}

// Our own decoder: curl refuses to decode control characters.
std::string percentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Two hex digits must follow: "%41" becomes "A", while a cut-off "%4" is copied as it stands.
    // A plus sign is not turned into a space. The casts matter because isxdigit is undefined for
    // negative char values.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST_F(CrossPromoFixture, AHostileIdentifierStaysTheValueOfTheStoreAddressId) {
  // The samples hold characters with a meaning in addresses, such as @, #, &, slashes and line
  // breaks. "%2F" must come back as those three characters, so the percent sign itself has to be
  // encoded too.
  const std::string hostile[] = {
      "x@evil.example",  "x#@evil.example/",    "com.velquor.a&id=com.evil",          "//evil.example/path",
      "x/../../../evil", "javascript:alert(1)", "x\r\nLocation: http://evil.example", "%2F%2Fevil.example",
      "x y+z?q=1",       "\xc3\xa9v\xc3\xafl"};
  for (const std::string& id : hostile) {
    SCOPED_TRACE(id);
    newRun();
    hs::Application::reset();
    // Each round serves Version 1 again, so a descriptor cached by the round before would make the
    // new list look no newer.
    std::filesystem::remove(dataDir + "/" + kSelfPromo.descriptorFile);
    nlohmann::json doc = {
        {"Version", 1},
        {"AppsList-Android", {{{"AppTitle", "x"}, {"IconUrl", server.url("/icons/h0.png")}, {"Id", id}}}}};
    server.get("/lists/hostile.json", hs::test::LoopbackReply{200, doc.dump()});
    server.get("/icons/h0.png", hs::test::LoopbackReply{200, hs::test::pngBytes(2, 2, {9, 9, 9, 255})});
    hs::GameObject* slot = openSlot(kSelfPromo, listUrl("hostile"));
    ASSERT_TRUE(runUntil([&] { return slotOf(slot).id == id; }));
    ASSERT_TRUE(playButton(slot).click());

    ASSERT_EQ(hs::Application::openedUrls().size(), 1u);
    const std::string& opened = hs::Application::openedUrls()[0];
    std::unique_ptr<CURLU, UrlFree> url(curl_url());
    ASSERT_EQ(curl_url_set(url.get(), CURLUPART_URL, opened.c_str(), 0), CURLUE_OK) << opened;
    EXPECT_EQ(urlPart(url.get(), CURLUPART_SCHEME), "https");
    EXPECT_EQ(urlPart(url.get(), CURLUPART_HOST), "play.google.com");
    EXPECT_EQ(urlPart(url.get(), CURLUPART_USER), "(none)");
    EXPECT_EQ(urlPart(url.get(), CURLUPART_PATH), "/store/apps/details");
    EXPECT_EQ(urlPart(url.get(), CURLUPART_FRAGMENT), "(none)");
    // One parameter, whose value decodes back to the identifier exactly.
    std::string query = urlPart(url.get(), CURLUPART_QUERY);
    EXPECT_EQ(query.rfind("id=", 0), 0u) << query;
    // The search starts at 3, just past "id=". An identifier "a&id=b" has to arrive as
    // "a%26id%3Db"; a bare & would begin a second parameter.
    EXPECT_EQ(query.find_first_of("&#=", 3), std::string::npos) << query;
    EXPECT_EQ(percentDecoded(query), "id=" + id);
  }
}

}  // namespace
