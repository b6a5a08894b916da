/*
 * Decides whether a panel shows an interstitial, and from which network. WaitToAdLoad drops the
 * cases that need no check and asks the shared checker for a ping; the answer arrives in
 * InternetResponce, which goes on to the placement's own show method through AdsCall. Readiness is
 * tested before a show, so a panel opens without waiting for an ad to load. Standard exceptions
 * from the ad calls are logged in the show methods and go no further.
 */
#include "game/ads/Adscaller_GP.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/ads/Advertisement.h"
#include "engine/core/Describe.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdMob_GP.h"
#include "game/ads/AdsIds_GP.h"
#include "game/ads/CheckInternetPing_GP.h"
#include "game/state/PrefKeys.h"

namespace {

bool excluded() { return AdsIds_GP::isHuaweiDevice; }

void showFirstIfReady() {
  // A "no" from IsInterstitialReady also starts a load, so a miss here prepares an ad for a later
  // opening.
  if (AdMob_GP::IsInterstitialReady()) AdMob_GP::ShowInterstitial();
}

// True when the second network's interstitial was ready and is showing.
bool showSecondIfReady() {
  // The result tells ShowPauseAd whether it may still turn to the first network.
  if (!hs::Advertisement::IsReady()) return false;
  hs::Advertisement::Show();
  return true;
}

// The placement's own show paths write the whole error; the button paths its message.
void logError(const char* where, const std::exception& e) {
  int status = 0;
  // typeid on the reference gives the thrown type, such as std::runtime_error, not the base class.
  // The demangled name is allocated with malloc, so it must be released with free; on failure it
  // is null and the raw name is logged.
  std::unique_ptr<char, void (*)(void*)> type(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  hs::Log::error(std::string(where) + ": " + (type ? type.get() : typeid(e).name()) + ": " + e.what());
}

}  // namespace

void Adscaller_GP::WaitToAdLoad() {
  if (hs::Application::internetReachability() == hs::Application::Reachability::NotReachable) return;
  // The privacy notice is answered before any ad network is used: a menu that
  // opens with it unanswered shows no interstitial, not even once it is accepted.
  if (adLocation == AdLocation::MainMenu && hs::SettingsStore::getInt(PrefKeys::Privacy, 0) != 1) return;
  CheckInternetPing_GP* checker = CheckInternetPing_GP::instance;
  if (!checker) return;
  // The panel may be gone before the answer comes; then nothing is shown.
  hs::Ref<Adscaller_GP> self(this);
  // If the checker is busy it drops the request without calling back, and this opening of the
  // panel shows nothing.
  checker->CheckInternetConnection([self](bool reached, const hs::Ping& p) {
    if (self) self->InternetResponce(reached, p);
  });
}

void Adscaller_GP::InternetResponce(bool resp, const hs::Ping&) {
  // A false answer can mean a slow reply as well as none. It bypasses the placement's choice: even
  // a Pause panel then tries the first network only.
  if (resp) AdsCall();
  // A first-network interstitial that has already loaded can still show offline.
  else if (!excluded()) AdmobInterstitail();
}

void Adscaller_GP::AdsCall() {
  switch (adLocation) {
    case AdLocation::MainMenu:
      ShowMainMenuAd();
      break;
    case AdLocation::Selection:
    case AdLocation::GameEnd:
      ShowSelectionAd();
      break;
    case AdLocation::Pause:
      ShowPauseAd();
      break;
  }
}

void Adscaller_GP::ShowMainMenuAd() {
  try {
    // The main menu has no second choice: an excluded device shows nothing here.
    if (!excluded()) showFirstIfReady();
  } catch (const std::exception& e) {
    logError("ShowMainMenuAd", e);
  }
}

void Adscaller_GP::ShowSelectionAd() {
  try {
    // The device picks the network, not readiness: when the first has nothing loaded, the second
    // is not tried.
    if (excluded()) showSecondIfReady();
    else showFirstIfReady();
  } catch (const std::exception& e) {
    logError("ShowSelectionAd", e);
  }
}

void Adscaller_GP::ShowPauseAd() {
  try {
    // The order of the tests keeps two interstitials from showing at once: the first network is
    // asked only if the second showed nothing, and not at all on an excluded device.
    if (!showSecondIfReady() && !excluded()) showFirstIfReady();
  } catch (const std::exception& e) {
    logError("ShowPauseAd", e);
  }
}

void Adscaller_GP::AdmobInterstitail() {
  try {
    // Tested again although InternetResponce has done so, because this method is also registered
    // as an operation that can be called by name.
    if (!excluded()) showFirstIfReady();
  } catch (const std::exception& e) {
    hs::Log::error(std::string("AdmobInterstitail: ") + e.what());
  }
}

void Adscaller_GP::UnityInterstitail() {
  try {
    // There is no device test, as the exclusion concerns the first network only.
    showSecondIfReady();
  } catch (const std::exception& e) {
    hs::Log::error(std::string("UnityInterstitail: ") + e.what());
  }
}

namespace {
const bool registered = hs::describe<Adscaller_GP>("Adscaller_GP")
                            .field("adLocation", &Adscaller_GP::adLocation)
                            .field("AdLoadingPannel", &Adscaller_GP::AdLoadingPannel)
                            .field("count", &Adscaller_GP::count)
                            .field("isFirstTime", &Adscaller_GP::isFirstTime)
                            .op("WaitToAdLoad", &Adscaller_GP::WaitToAdLoad)
                            .op("AdsCall", &Adscaller_GP::AdsCall)
                            .op("ShowMainMenuAd", &Adscaller_GP::ShowMainMenuAd)
                            .op("ShowSelectionAd", &Adscaller_GP::ShowSelectionAd)
                            .op("ShowPauseAd", &Adscaller_GP::ShowPauseAd)
                            .op("AdmobInterstitail", &Adscaller_GP::AdmobInterstitail)
                            .op("UnityInterstitail", &Adscaller_GP::UnityInterstitail)
                            .done();
}
