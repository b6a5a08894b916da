#include "engine/net/UrlForLog.h"

#include <curl/curl.h>
#include <memory>

namespace hs {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};

// An absent part (no port, no host in file:) reads as empty.
std::string part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
  std::unique_ptr<char, PartDeleter> owned(raw);
  return raw;
}

}  // namespace

std::string urlForLog(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  // Nothing of a URL that does not parse is trusted to be free of secrets.
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return "(unparsable URL)";
  std::string text = part(parsed.get(), CURLUPART_SCHEME) + "://" + part(parsed.get(), CURLUPART_HOST);
  std::string port = part(parsed.get(), CURLUPART_PORT);
  if (!port.empty()) text += ":" + port;
  return text + part(parsed.get(), CURLUPART_PATH);
}

}  // namespace hs
