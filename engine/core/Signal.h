#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cs {

// A list of listeners called in the order they were added: a button's onClick, a session
// event, an ad's callback.
template <class... Args>
class Signal {
 public:
  using ListenerId = std::uint64_t;

  ListenerId AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back({++nextId_, std::move(listener)});
    return nextId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Listeners may add or remove listeners (or destroy the sender) while being called: the list is
  // copied first, so this call sees the listeners as they were.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& e : copy) e.call(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace cs
