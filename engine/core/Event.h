#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace hs {

// A process-wide multicast callback. Subscribers keep the id that add returns
// and remove themselves with it (typically in onEnable / onDisable).
template <class... Args>
class Event {
public:
  int add(std::function<void(Args...)> handler) {
    int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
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
};

}  // namespace hs
