/*
 * Simulates ad servers with a queue of timed answers shared by every network. requestLoad decides
 * the outcome at once and queues it with a due time; a hook, installed on the first request, calls
 * advance before each update to deliver what has come due. cancel removes a queued load by id, so
 * its callback never runs.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Config.h"

namespace hs {
namespace {

struct PendingLoad {
  int id;
  double dueAt;
  bool filled;
  std::string error;
  LocalAdNetwork::LoadDone done;
};

struct State {
  std::vector<PendingLoad> pending;
  std::map<std::string, int> requests;
  int nextId = 1;
  // Nonzero once the frame hook is installed. reset() leaves it alone, so the hook is not added
  // twice.
  int hook = 0;
  std::mt19937 random{std::random_device{}()};
};

// Never destroyed: ad objects held in process-wide fields cancel their loads
// from their destructors, which may run after this file's statics are gone.
State& state() {
  static State* s = new State;
  return *s;
}

void ensureHook() {
  if (!state().hook)
    state().hook = Engine::get().addHook(Engine::Phase::BeforeUpdate, [] { LocalAdNetwork::advance(); });
}

// The two ends are settled without the generator, so a rate of 1 always fills and 0 never does.
bool drawFill(double rate) {
  if (rate >= 1.0) return true;
  if (rate <= 0.0) return false;
  return std::bernoulli_distribution(rate)(state().random);
}

}  // namespace

double LocalAdNetwork::fillRate(const std::string& network) {
  return std::clamp(Config::getNumber("ads." + network + ".fill_rate", 0.0), 0.0, 1.0);
}

double LocalAdNetwork::loadDelay(const std::string& network) {
  return std::max(0.0, Config::getNumber("ads." + network + ".load_delay", 0.5));
}

int LocalAdNetwork::requestLoad(const std::string& network, const std::string& unitId, LoadDone done) {
  ensureHook();
  auto& st = state();
  ++st.requests[network];
  PendingLoad p{st.nextId++, Time::realtimeSinceStartup() + loadDelay(network), false, "", std::move(done)};
  // A request without a unit skips the draw but still counts and still waits out the delay, so
  // failures arrive through the same path as fills.
  if (unitId.empty()) p.error = "Invalid request: no ad unit";
  else if (!(p.filled = drawFill(fillRate(network)))) p.error = "No fill";
  st.pending.push_back(std::move(p));
  return st.pending.back().id;
}

// An id that is unknown or already answered matches nothing and is ignored.
void LocalAdNetwork::cancel(int request) {
  std::erase_if(state().pending, [request](const PendingLoad& p) { return p.id == request; });
}

void LocalAdNetwork::advance() {
  double now = Time::realtimeSinceStartup();
  // Due loads are moved out before any callback runs, because a callback that requests or cancels
  // a load changes the pending vector and would invalidate the iterators.
  std::vector<PendingLoad> due;
  auto& pending = state().pending;
  for (auto it = pending.begin(); it != pending.end();) {
    // The small tolerance keeps rounding from holding a load back for one more frame.
    if (it->dueAt <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // Answers may request new loads; they wait for a later frame.
  for (auto& p : due)
    if (p.done) p.done(p.filled, p.error);
}

int LocalAdNetwork::requestsMade(const std::string& network) {
  auto it = state().requests.find(network);
  return it == state().requests.end() ? 0 : it->second;
}

int LocalAdNetwork::pendingLoads() { return static_cast<int>(state().pending.size()); }

// nextId carries on, so an id issued before a reset cannot cancel a load made after it.
void LocalAdNetwork::reset() {
  state().pending.clear();
  state().requests.clear();
}

}  // namespace hs
