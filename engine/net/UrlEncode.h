#pragma once
#include <string>
#include <string_view>

namespace hs {

// Percent-encodes everything except the unreserved characters of RFC 3986
// (letters, digits, "-._~"), so a value put into a query can never end it,
// start another parameter, a fragment, or change the address's host.
std::string urlEncode(std::string_view text);

}  // namespace hs
