#pragma once
#include <string>

// The store's web page for an app's details. The identifier comes from a
// downloaded list, so it is encoded: whatever it holds stays the value of
// "id" and cannot change the page's scheme, host or path.
std::string appDetailsUrl(const std::string& appId);
