#pragma once
#include <string>

namespace hs {

// The absolute address of `reference` read relative to `base`, as a browser
// reads a link ("icons/a.png" beside "http://host/list.json"); an absolute
// reference comes back as it is. "" when either does not parse.
std::string resolveUrl(const std::string& base, const std::string& reference);

// "file:///..." for an absolute local path, with each path byte that is not
// plain percent-encoded (a space, '#', '?').
std::string fileUrlForPath(const std::string& absolutePath);

// The scheme in lower case ("http", "file"), or "" when the URL does not parse.
std::string urlScheme(const std::string& url);

}  // namespace hs
