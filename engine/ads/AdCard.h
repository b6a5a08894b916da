#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hs {

class Text;

// A full-screen ad as the local ad networks draw it: a canvas above every
// other with the ad, a close control and, for rewarded ads, a countdown that
// earns the reward when it runs out and a skip control that does not. The
// player ends it with the controls; headless runs end it from the console.
// One card shows at a time; while it shows, game time is held still
// (Time::hold), and the game's own time scale comes back when it goes.
class AdCard : public Component {
public:
  enum class Kind { Interstitial, Rewarded };
  enum class Outcome { Finished, Skipped, Failed };
  static constexpr int kSortingOrder = 30000;

  struct CardLayout {
    std::string network;
    std::string unitId;
    Kind kind = Kind::Interstitial;
    double rewardSeconds = 15.0;           // rewarded only; counted in real time
    std::function<void()> onEarned;        // rewarded: the countdown ran out
    std::function<void(Outcome)> onEnded;  // the card has gone
    std::function<void()> onClicked;       // the player tapped the ad itself
  };

  // Puts a card on screen; throws AdError while another card is showing.
  static AdCard* open(CardLayout layout);
  // The card on screen, or nullptr.
  static AdCard* showing();

  // The controls.
  void Close();  // ends a watched ad; before a rewarded ad's end it counts as a skip
  void Skip();
  void Click();
  // The console: watch to the end, skip, or let the show fail.
  void Finish();
  void Fail();

  Kind kind() const { return layout_.kind; }
  const std::string& network() const { return layout_.network; }
  const std::string& unitId() const { return layout_.unitId; }
  bool earned() const { return earned_; }
  double remaining() const { return remaining_; }

  void update() override;
  void onDestroy() override;

private:
  void build();
  void earn();
  void end(Outcome outcome);
  void refreshControls();

  CardLayout layout_;
  double remaining_ = 0.0;
  bool earned_ = false;
  bool ended_ = false;
  Ref<GameObject> closeControl_, skipControl_;
  Ref<Text> countdownText_;
};

const char* adOutcomeName(AdCard::Outcome outcome);

}  // namespace hs
