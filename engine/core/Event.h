#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hs {

// One subscription to an Event, ended when the connection is reset, replaced
// or destroyed (a component keeps one per event and resets it in onDisable).
// Outliving the event is harmless: the connection then has nothing to end.
class Connection {
public:
  Connection() = default;
  Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      reset();
      disconnect_ = std::exchange(other.disconnect_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { reset(); }

  void reset() {
    if (auto end = std::exchange(disconnect_, nullptr)) end();
  }
  bool connected() const { return static_cast<bool>(disconnect_); }

private:
  std::function<void()> disconnect_;
};

// A process-wide multicast callback. Subscribers either hold the Connection
// that connect returns, or keep the id that add returns and remove it.
template <class... Args>
class Event {
public:
  Event() = default;
  // Connections hold the event's address.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  int add(std::function<void(Args...)> handler) {
    int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  [[nodiscard]] Connection connect(std::function<void(Args...)> handler) {
    int id = add(std::move(handler));
    return Connection([this, id, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired()) remove(id);
    });
  }
  bool hasSubscribers() const { return !handlers_.empty(); }
  size_t subscriberCount() const { return handlers_.size(); }
  // Handlers may subscribe or unsubscribe while the event is raised.
  void raise(Args... args) {
    auto snapshot = handlers_;
    for (auto& e : snapshot)
      if (isSubscribed(e.id)) e.fn(args...);
  }
  void clear() { handlers_.clear(); }

private:
  struct Entry {
    int id;
    std::function<void(Args...)> fn;
  };
  bool isSubscribed(int id) const {
    for (auto& e : handlers_)
      if (e.id == id) return true;
    return false;
  }
  std::vector<Entry> handlers_;
  int nextId_ = 1;
  // Connections check it, so one that outlives the event ends nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hs
