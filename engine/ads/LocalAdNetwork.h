#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace hs {

// An error raised by an ad network's client layer.
class AdError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The ad servers as this platform has them: there is no real ad network here,
// so each network answers its loads on this machine. A load is answered after
// the network's load delay (real seconds, so ads load while the game is paused)
// and is filled with the network's fill rate. Both are configuration values,
// read at each request: "ads.<network>.fill_rate" (0..1) and
// "ads.<network>.load_delay" (seconds, default 0.5). Without a configured fill
// rate a network has no ads to give, so nothing pops up over a scene that a
// tool or a test loads without the game's configuration.
class LocalAdNetwork {
public:
  static constexpr const char* kFirst = "first";    // banners, interstitials, rewarded ads
  static constexpr const char* kSecond = "second";  // interstitial and rewarded placements

  using LoadDone = std::function<void(bool filled, const std::string& error)>;

  // Answers `done` once the delay has passed, from the frame loop; an empty
  // unit identifier fails. Returns an id for cancel().
  static int requestLoad(const std::string& network, const std::string& unitId, LoadDone done);
  static void cancel(int request);
  // Answers every load whose delay has passed (the frame loop calls this).
  static void advance();

  static double fillRate(const std::string& network);
  static double loadDelay(const std::string& network);
  // Loads requested since the last reset, per network.
  static int requestsMade(const std::string& network);
  static int pendingLoads();
  static void reset();
};

}  // namespace hs
