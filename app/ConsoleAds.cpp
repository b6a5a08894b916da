// Console commands for ads and remote switches: `ad` reads the ad layer and
// ends the ad on screen (finish, skip, fail), `remote` reads and overrides the
// remote configuration for the run.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Console.h"
#include "engine/ads/AdCard.h"
#include "engine/ads/Advertisement.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/services/RemoteConfig.h"
#include "game/ads/AdMob_GP.h"
#include "game/ads/Data_GP.h"

namespace hs {
namespace {

using nlohmann::json;

// Null stands for no card on screen, so both status and ad can embed the result directly.
json showingCard() {
  AdCard* card = AdCard::showing();
  if (!card) return nullptr;
  return {{"network", card->network()},
          {"unit", card->unitId()},
          {"kind", card->kind() == AdCard::Kind::Rewarded ? "rewarded" : "interstitial"},
          {"remaining", card->remaining()},
          {"earned", card->earned()}};
}

// Null while there is no banner view, as opposed to a view that exists but is not loaded or not
// visible.
json bannerState() {
  auto& b = AdMob_GP::bannerView;
  if (!b) return nullptr;
  return {{"loaded", b->isLoaded()},
          {"visible", b->isVisible()},
          {"size", b->size().name()},
          {"position", adPositionName(b->position())}};
}

json status() {
  // Each ad pointer is tested before isLoaded is asked, so an ad that was never created reads as
  // false instead of being dereferenced.
  return {{"showing", showingCard()},
          {"interstitialLoaded", AdMob_GP::interstitial && AdMob_GP::interstitial->isLoaded()},
          {"rewardedLoaded", AdMob_GP::rewardedAd && AdMob_GP::rewardedAd->IsLoaded()},
          {"banner", bannerState()},
          {"secondReady",
           {{"video", Advertisement::hasLoaded(Advertisement::kDefaultPlacement)},
            {"rewardedVideo", Advertisement::hasLoaded(Advertisement::kRewardedPlacement)}}},
          {"requests",
           {{"first", LocalAdNetwork::requestsMade(LocalAdNetwork::kFirst)},
            {"second", LocalAdNetwork::requestsMade(LocalAdNetwork::kSecond)}}},
          {"AdType", Data_GP::AdType}};
}

json ad(const Console::Args& args, const std::string&) {
  if (args.empty()) return status();
  // Any second word is refused before a card is touched, so a mistyped line ends nothing.
  if (args.size() != 1) throw std::runtime_error("usage: ad [finish|skip|fail|close]");
  AdCard* card = AdCard::showing();
  if (!card) throw std::runtime_error("no ad is showing");
  // Described before it is ended, because the calls below may take the card off the screen or
  // change what it reports.
  json was = showingCard();
  const std::string& how = args[0];
  if (how == "finish") card->Finish();
  else if (how == "skip") card->Skip();
  else if (how == "fail") card->Fail();
  else if (how == "close") card->Close();
  else throw std::runtime_error("usage: ad [finish|skip|fail|close]");
  // showing is read again here, so the answer tells whether a card is still up after the call,
  // next to the earlier state in ended.
  return {{"ended", was}, {"as", how}, {"showing", showingCard()}};
}

json remote(const Console::Args& args, const std::string&) {
  // A lone word other than clear is a usage error. The value goes through parseValue, so "remote
  // KEY 5" sets the number 5, and a value containing blanks arrives as three or more words and is
  // refused.
  if (args.size() == 1 && args[0] == "clear") RemoteConfig::clearOverrides();
  else if (args.size() == 2) RemoteConfig::setOverride(args[0], Console::parseValue(args[1]));
  else if (!args.empty()) throw std::runtime_error("usage: remote [KEY VALUE | clear]");
  // Built after the change, so the values already follow a clear or an override made by this same
  // command. Without arguments nothing changes and the current state is answered.
  json answer = {
      {"values", RemoteConfig::values()}, {"source", RemoteConfig::source()}, {"fetching", RemoteConfig::fetching()}};
  // Not "error": that word marks a failed command.
  if (!RemoteConfig::lastError().empty()) answer["fetchError"] = RemoteConfig::lastError();
  return answer;
}

// The lambda runs when this file's globals are initialized, so linking the file in is enough to
// add both commands.
const bool registered = [] {
  Console::addCommand("ad", "[finish|skip|fail|close]", ad);
  Console::addCommand("remote", "[KEY VALUE | clear]", remote);
  return true;
}();

}  // namespace
}  // namespace hs
