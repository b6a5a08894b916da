#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Routine.h"

// A routine with an outcome. Routines return nothing, so the routine is handed
// a `Yield` and reports through it; the last value it reported is `result()`.
//   CoroutineWithData<bool> cd([&](auto yield) { return downloadImage(i, yield); });
//   co_await cd.coroutine;
//   if (!cd.result().value_or(false)) ...
// The routine runs inside the caller's routine, so it lives and dies with the
// caller's component.
template <class T>
class CoroutineWithData {
public:
  using Yield = std::function<void(T)>;

  template <class Start>
  explicit CoroutineWithData(Start&& target) : result_(std::make_shared<std::optional<T>>()) {
    // The routine keeps the result alive itself, so reporting is always safe.
    coroutine = std::forward<Start>(target)(Yield([result = result_](T value) { *result = std::move(value); }));
  }

  hs::Routine coroutine;
  const std::optional<T>& result() const { return *result_; }

private:
  std::shared_ptr<std::optional<T>> result_;
};
