/*
 * Runs the calls that data files attach to controls, and converts those bindings to and from JSON.
 * invokeAll passes the control's value to each binding; invoke finds the target, splits the
 * operation at its first dot, then either switches the object itself or calls a component through
 * the type registry. Failed lookups go to fail, which logs them and lets the remaining bindings
 * run.
 */
#include "engine/ui/EventBinding.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

// Names the object by its current path while the reference still resolves, otherwise by the path
// from the data.
void fail(const EventBinding& b, const std::string& what) {
  const GameObject* t = b.target.get();
  std::string where = t ? t->path() : b.targetPath.empty() ? std::string("(no target)") : b.targetPath;
  Log::error("UI binding " + where + " " + b.operation + ": " + what);
}

// Derived classes match as well, through isA; components already marked destroyed are skipped.
Component* firstOfType(const GameObject& o, const TypeInfo& type) {
  for (const auto& c : o.components())
    if (!c->isDestroyed() && c->type() && c->type()->isA(type)) return c.get();
  return nullptr;
}

}  // namespace

void EventBinding::invoke(const Json& eventValue) const {
  GameObject* t = target.get();
  // A target that was a scene's copy of a survivor (the sound manager's copy
  // removes itself) is found again by its path among the survivors.
  if ((!t || t->isDestroyed()) && !targetPath.empty() && targetPath.front() == '/')
    t = SceneManager::findByPath(targetPath);
  if (!t || t->isDestroyed()) return fail(*this, "target object is missing");
  auto dot = operation.find('.');
  if (dot == std::string::npos) return fail(*this, "operation is not \"Class.Operation\"");
  // Layouts also switch objects on and off directly, without a component.
  if (std::string_view(operation).substr(0, dot) == "GameObject") {
    // GameObject is not looked up in the registry here, so SetActive is the only operation it
    // offers.
    if (std::string_view(operation).substr(dot + 1) != "SetActive") return fail(*this, "no such operation");
    t->setActive(argFromJson<bool>(hasArg ? arg : eventValue));
    return;
  }
  const TypeInfo* type = TypeRegistry::find(std::string_view(operation).substr(0, dot));
  if (!type) return fail(*this, "no such component type");
  Component* c = firstOfType(*t, *type);
  if (!c) return fail(*this, "target has no " + type->name);
  // A standard exception from the called operation is logged here, so it does not stop the
  // bindings after this one.
  try {
    if (!TypeRegistry::call(*c, std::string_view(operation).substr(dot + 1), hasArg ? arg : eventValue))
      fail(*this, "no such operation");
  } catch (const std::exception& e) {
    fail(*this, e.what());
  }
}

void invokeAll(const std::vector<EventBinding>& bindings, const Json& eventValue) {
  const std::vector<EventBinding> snapshot = bindings;
  for (const EventBinding& b : snapshot) b.invoke(eventValue);
}

Json FieldCodec<EventBinding>::toJson(const EventBinding& b) {
  Json j = {{"target", FieldCodec<Ref<GameObject>>::toJson(b.target)}, {"op", b.operation}};
  // Written only when set, so a binding that uses the control's own value still does so after a
  // round trip.
  if (b.hasArg) j["arg"] = b.arg;
  return j;
}

void FieldCodec<EventBinding>::fromJson(EventBinding& b, const Json& j, RefResolver* resolver) {
  if (!j.is_object()) throw std::runtime_error("a binding is an object {\"target\", \"op\", \"arg\"}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "op" && it.key() != "arg")
      throw std::runtime_error("a binding has no \"" + it.key() + "\"");
  if (!j.contains("op") || !j["op"].is_string())
    throw std::runtime_error("a binding needs \"op\": \"Class.Operation\"");
  if (!j.contains("target")) throw std::runtime_error("a binding needs \"target\": an object path");
  std::string op = j["op"].get<std::string>();
  auto dot = op.find('.');
  // Refuses "Name", ".Name" and "Name."; further dots pass and belong to the part after the first.
  if (dot == std::string::npos || dot == 0 || dot + 1 == op.size())
    throw std::runtime_error("\"" + op + "\" is not \"Class.Operation\"");
  // The checks above come before any change to b, so a binding they refuse keeps its old contents.
  b.operation = std::move(op);
  // Presence decides, not value: an explicit null still counts as an argument and replaces the
  // control's value.
  b.hasArg = j.contains("arg");
  b.arg = b.hasArg ? j["arg"] : Json();
  const Json& target = j["target"];
  b.targetPath = target.is_string() ? target.get<std::string>() : std::string();
  FieldCodec<Ref<GameObject>>::fromJson(b.target, target, resolver);
}

void FieldCodec<EventBinding>::copy(const EventBinding& src, EventBinding& dst, const CloneMap& map) {
  // Only the target goes through the clone map; the remaining fields are plain copies.
  FieldCodec<Ref<GameObject>>::copy(src.target, dst.target, map);
  dst.operation = src.operation;
  dst.arg = src.arg;
  dst.hasArg = src.hasArg;
  dst.targetPath = src.targetPath;
}

}  // namespace hs
