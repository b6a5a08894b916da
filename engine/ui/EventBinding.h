#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hs {

// What a control does when the player uses it: call "Class.Operation" on the
// first component of that class on `target`, with `arg` or, when the binding
// has none, the control's own value (a slider's new value).
struct EventBinding {
  Ref<GameObject> target;
  std::string operation;  // "GamePlayScript.NextClicked"
  Json arg;
  bool hasArg = false;
  // The path the data file named, so a binding whose target died can still say what it was.
  std::string targetPath;

  // Logs an error naming the target and the operation when either is missing;
  // never throws, so one broken binding cannot stop the others.
  void invoke(const Json& eventValue) const;
};

// Runs every binding in order. Works on a copy: a handler may rewire the
// control or destroy it while the list runs.
void invokeAll(const std::vector<EventBinding>& bindings, const Json& eventValue);

// {"target": "/Canvas/Dialog" or a relative path, "op": "Class.Operation", "arg": any}
template <>
struct FieldCodec<EventBinding> {
  static std::string typeName() { return "binding"; }
  static Json toJson(const EventBinding& b);
  static void fromJson(EventBinding& b, const Json& j, RefResolver* resolver);
  static void copy(const EventBinding& src, EventBinding& dst, const CloneMap& map);
};

}  // namespace hs
