/*
 * Shows one full-screen ad at a time and carries it from open() to a single ending. Button clicks
 * arrive by operation name through the table registered at the bottom, while update() runs a
 * rewarded ad's countdown. Close, Skip, Finish and Fail all lead into end(), which lets game time
 * go, destroys the card and then tells the owner. The earned_ and ended_ flags only ever go from
 * false to true, so the reward and the ending are each reported at most once.
 */
#include "engine/ads/AdCard.h"

#include <cmath>
#include <memory>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace hs {
namespace {

// open() fills this slot; end() and onDestroy() empty it only if it still holds their own card, so
// a card opened from an ending callback is not forgotten.
Ref<AdCard>& current() {
  static Ref<AdCard> card;
  return card;
}

using UiBuild::child;
using UiBuild::label;

// The click is bound by text, not by pointer: "Close" becomes "AdCard.Close", which has to match a
// name registered at the bottom of the file.
void bindClick(GameObject* control, GameObject* card, const std::string& operation) {
  auto* button = control->addComponent<Button>();
  EventBinding b;
  b.target = card;
  b.targetPath = card->path();
  b.operation = "AdCard." + operation;
  button->onClick.push_back(b);
}

GameObject* control(GameObject* card, const std::string& name, const std::string& caption, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, const std::string& operation) {
  GameObject* o = child(card, name, anchor, position, size);
  auto* image = o->addComponent<Image>();
  image->color = {0.1f, 0.1f, 0.1f, 0.85f};
  image->sprite = "rounded";
  GameObject* text = child(o, "Label", {0.5f, 0.5f}, {0, 0}, size);
  label(text, caption, 28, true);
  bindClick(o, card, operation);
  return o;
}

}  // namespace

const char* adOutcomeName(AdCard::Outcome outcome) {
  switch (outcome) {
    case AdCard::Outcome::Finished:
      return "finished";
    case AdCard::Outcome::Skipped:
      return "skipped";
    case AdCard::Outcome::Failed:
      return "failed";
  }
  return "failed";
}

AdCard* AdCard::open(CardLayout layout) {
  // Checked before anything is created or held, so a refused call leaves the showing card and the
  // clock as they were.
  if (AdCard* shown = showing()) throw AdError("an ad is already showing (" + shown->unitId() + ")");
  GameObject* root = SceneManager::persistentScene().addRoot(std::make_unique<GameObject>("AdCard"));
  auto* rt = root->addComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  // The backdrop catches every touch, so the game underneath gets none.
  root->addComponent<Image>()->color = {0.02f, 0.02f, 0.05f, 0.96f};
  auto* card = root->addComponent<AdCard>();
  // As a phone pauses an app that an ad covers: the world and every game
  // clock stand still under the card.
  Time::hold();
  // The layout has to be in place before build(), which reads the kind and the texts from it. A
  // negative rewardSeconds counts as 0, so the first update() earns the reward.
  card->layout_ = std::move(layout);
  card->remaining_ = card->layout_.kind == Kind::Rewarded ? std::max(0.0, card->layout_.rewardSeconds) : 0.0;
  card->build();
  current() = card;
  Log::info("Ad showing: " + card->layout_.network + " " + card->layout_.unitId);
  return card;
}

AdCard* AdCard::showing() { return current().get(); }

// An interstitial gets no countdown or skip control; those references stay empty, which is why
// refreshControls() tests them.
void AdCard::build() {
  GameObject* root = gameObject();
  GameObject* body = child(root, "Ad", {0.5f, 0.5f}, {0, -20}, {900, 460});
  auto* face = body->addComponent<Image>();
  face->color = {0.95f, 0.76f, 0.12f, 1.0f};
  face->sprite = "rounded";
  bindClick(body, root, "Click");
  label(child(body, "Title", {0.5f, 0.3f}, {0, 0}, {860, 90}), "Test Ad", 64, true)->color = {0.1f, 0.1f, 0.1f, 1};
  std::string what = layout_.kind == Kind::Rewarded ? "rewarded video" : "interstitial";
  label(child(body, "Info", {0.5f, 0.6f}, {0, 0}, {860, 60}),
        layout_.network + " network " + what + " - " + layout_.unitId, 24)
      ->color = {0.1f, 0.1f, 0.1f, 1};
  closeControl_ = control(root, "Close", "X", {1, 0}, {-60, 60}, {80, 80}, "Close");
  if (layout_.kind == Kind::Rewarded) {
    countdownText_ = label(child(root, "Countdown", {0.5f, 1}, {0, -120}, {600, 50}), "", 30);
    skipControl_ = control(root, "Skip", "SKIP", {1, 1}, {-130, -60}, {200, 70}, "Skip");
  }
  refreshControls();
}

// Close and Skip swap places: while a reward is still being earned only Skip is active, afterwards
// only Close.
void AdCard::refreshControls() {
  bool watching = layout_.kind == Kind::Rewarded && !earned_;
  if (closeControl_) closeControl_->setActive(!watching);
  if (skipControl_) skipControl_->setActive(watching);
  if (countdownText_) {
    // Rounded up, so 14.2 seconds left reads "Reward in 15 s" and the last fraction of a second
    // still reads 1.
    countdownText_->text =
        watching ? "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s" : "Reward earned";
  }
}

void AdCard::update() {
  if (ended_ || layout_.kind != Kind::Rewarded || earned_) return;
  // Needs the unscaled clock: open() holds game time, so a scaled delta would leave the countdown
  // standing.
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0.0) earn();
  else refreshControls();
}

// The flag is set before the handler runs, so a handler that calls Finish() cannot earn twice. The
// handler comes last because it may end the card.
void AdCard::earn() {
  if (earned_) return;
  earned_ = true;
  remaining_ = 0.0;
  refreshControls();
  if (layout_.onEarned) layout_.onEarned();
}

// The order matters. ended_ is set first, so onDestroy() does not release time a second time; the
// slot is emptied before the callback, so that open() does not throw there.
void AdCard::end(Outcome outcome) {
  if (ended_) return;
  ended_ = true;
  if (current() == this) current() = nullptr;
  Time::release();
  Log::info(std::string("Ad ") + adOutcomeName(outcome) + ": " + layout_.unitId);
  // Outside a frame the card goes at once, so nothing of it is touched after this.
  // The callback may open the next card.
  auto onEnded = std::move(layout_.onEnded);
  // onEnded was moved to a local above because layout_ goes away with the card.
  hs::destroy(gameObject());
  if (onEnded) onEnded(outcome);
}

// Close is inactive during the countdown, but the operation can still be called by name; it then
// ends as Skipped.
void AdCard::Close() {
  if (layout_.kind == Kind::Rewarded && !earned_) return Skip();
  end(Outcome::Finished);
}

void AdCard::Skip() { end(Outcome::Skipped); }

void AdCard::Click() {
  if (!ended_ && layout_.onClicked) layout_.onClicked();
}

// With 9 seconds left on a rewarded ad, this pays the reward at once and then ends as Finished; a
// reward already earned is not paid again.
void AdCard::Finish() {
  if (ended_) return;
  Ref<AdCard> self(this);
  if (layout_.kind == Kind::Rewarded) earn();
  // The reward handler may have ended or removed the card itself.
  if (self && !ended_) end(Outcome::Finished);
}

void AdCard::Fail() { end(Outcome::Failed); }

void AdCard::onDestroy() {
  // Torn down without an ending (the engine was reset): nobody is told.
  if (!ended_) Time::release();
  ended_ = true;
  if (current() == this) current() = nullptr;
}

namespace {
const bool registered = describe<AdCard>("AdCard")
                            .op("Close", &AdCard::Close)
                            .op("Skip", &AdCard::Skip)
                            .op("Click", &AdCard::Click)
                            .op("Finish", &AdCard::Finish)
                            .op("Fail", &AdCard::Fail)
                            .done();
}

}  // namespace hs
