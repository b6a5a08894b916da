/*
 * Builds the store page's address; an identifier "a&b" goes in as "a%26b".
 */
#include "game/promo/StoreAddress.h"

#include "engine/net/UrlEncode.h"

std::string appDetailsUrl(const std::string& appId) {
  return "https://play.google.com/store/apps/details?id=" + hs::urlEncode(appId);
}
