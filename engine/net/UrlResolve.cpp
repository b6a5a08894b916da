#include "engine/net/UrlResolve.h"

#include <curl/curl.h>
#include <memory>

#include "engine/net/UrlEncode.h"

namespace hs {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Parsed with the schemes curl does not fetch too, so that resolving stays a
// question of syntax; what may be fetched is decided where it is fetched.
UrlHandle parse(const std::string& url) {
  UrlHandle handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return nullptr;
  return handle;
}

std::string part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
  std::unique_ptr<char, PartDeleter> owned(raw);
  return raw;
}

}  // namespace

std::string resolveUrl(const std::string& base, const std::string& reference) {
  UrlHandle url = parse(base);
  if (!url || reference.empty()) return url ? part(url.get(), CURLUPART_URL) : std::string();
  // Setting a URL on a handle that holds one reads it relative to the old one.
  if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
  return part(url.get(), CURLUPART_URL);
}

std::string fileUrlForPath(const std::string& absolutePath) {
  std::string url = "file://";
  size_t start = 0;
  while (start <= absolutePath.size()) {
    size_t slash = absolutePath.find('/', start);
    size_t end = slash == std::string::npos ? absolutePath.size() : slash;
    url += urlEncode(std::string_view(absolutePath).substr(start, end - start));
    if (slash == std::string::npos) break;
    url += '/';
    start = slash + 1;
  }
  return url;
}

std::string urlScheme(const std::string& url) {
  UrlHandle parsed = parse(url);
  return parsed ? part(parsed.get(), CURLUPART_SCHEME) : std::string();
}

}  // namespace hs
