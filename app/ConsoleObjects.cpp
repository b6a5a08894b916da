// Console commands that read and drive objects: get, click, slider, field,
// set, call, static, find.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hs {
namespace {

using nlohmann::json;

json vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Throws instead of returning null, so callers can use the reference at once. The empty test comes
// first because front must not be called on an empty string.
GameObject& objectAt(const std::string& path) {
  if (path.empty() || path.front() != '/') throw std::runtime_error("a path starts with /: " + path);
  GameObject* o = SceneManager::findByPath(path);
  if (!o) throw std::runtime_error("no object at " + path);
  return *o;
}

struct Member {
  std::string className, member;
};

// Splits at the first dot and needs text on both sides: "Timer.left" gives Timer and left, while
// ".left" and "Timer." throw. A further dot stays in the member name.
Member splitMember(const std::string& text) {
  size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    throw std::runtime_error("expected Class.member, got " + text);
  return {text.substr(0, dot), text.substr(dot + 1)};
}

const TypeInfo& typeNamed(const std::string& name) {
  const TypeInfo* t = TypeRegistry::find(name);
  if (!t) throw std::runtime_error("unknown class " + name);
  return *t;
}

// The component of the class at `path`, or the first live one anywhere.
Component& componentFor(const std::string* path, const TypeInfo& type) {
  // With a path, only that object is considered, and whether it is active is not asked here,
  // unlike in the search below.
  if (path) {
    Component* c = objectAt(*path).getComponent(type.name);
    if (!c) throw std::runtime_error("no " + type.name + " on " + *path);
    return *c;
  }
  Component* found = nullptr;
  // The returns leave only the lambda, not the walk. Testing found first turns the remaining
  // visits into no-ops, so the first match is kept.
  SceneManager::forEachObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (!c->isDestroyed() && c->type() && c->type()->isA(type)) {
        found = c.get();
        return;
      }
  });
  if (!found) throw std::runtime_error("no live " + type.name);
  return *found;
}

// Splits "[PATH] Class.member rest..." into its parts.
struct Target {
  // Empty when the command named no path, which makes componentFor search the live objects.
  std::optional<std::string> path;
  Member member;
  std::string value;  // what follows the member
};

// For "/Car Engine.power 1 2" the path is /Car, i becomes 1, the member is Engine.power and the
// value is everything after two words, "1 2". The value is cut from the unsplit text so that
// blanks inside it survive.
Target parseTarget(const Console::Args& args, const std::string& rest) {
  if (args.empty()) throw std::runtime_error("expected [PATH] Class.member");
  Target t;
  size_t i = 0;
  // split never yields an empty word, so front is valid here.
  if (args[0].front() == '/') {
    t.path = args[0];
    i = 1;
  }
  if (i >= args.size()) throw std::runtime_error("expected Class.member");
  t.member = splitMember(args[i]);
  t.value = Console::afterWords(rest, i + 1);
  return t;
}

json get(const Console::Args& args, const std::string&) {
  if (args.size() != 1) throw std::runtime_error("usage: get PATH");
  return Console::describe(objectAt(args[0]));
}

json click(const Console::Args& args, const std::string&) {
  if (args.size() != 1) throw std::runtime_error("usage: click PATH");
  Button* b = objectAt(args[0]).getComponent<Button>();
  if (!b) throw std::runtime_error("no button at " + args[0]);
  // A click that returns false is an answer, not an error; only a missing object or button fails
  // the command.
  return {{"clicked", b->click()}};
}

json slider(const Console::Args& args, const std::string&) {
  if (args.size() != 2) throw std::runtime_error("usage: slider PATH VALUE");
  Slider* s = objectAt(args[0]).getComponent<Slider>();
  if (!s) throw std::runtime_error("no slider at " + args[0]);
  // A word that is not a number throws before the slider is touched. The value in the answer is
  // read after the move, so it shows where the slider really stands.
  bool moved = s->moveAsPlayer(Console::number<float>(args[1]));
  return {{"moved", moved}, {"value", s->value()}};
}

// The class and field are checked before a component is looked for, so a misspelled name is
// reported as such and not as a missing object.
json field(const Console::Args& args, const std::string& rest) {
  Target t = parseTarget(args, rest);
  const TypeInfo& type = typeNamed(t.member.className);
  const FieldInfo* f = type.field(t.member.member);
  if (!f) throw std::runtime_error(type.name + " has no field " + t.member.member);
  Component& c = componentFor(t.path ? &*t.path : nullptr, type);
  // The path is answered because a command without one does not know in advance which object the
  // search picks.
  return {{"path", c.gameObject()->path()}, {"field", t.member.member}, {"value", Console::expandRefs(f->get(c))}};
}

json set(const Console::Args& args, const std::string& rest) {
  Target t = parseTarget(args, rest);
  if (t.value.empty()) throw std::runtime_error("usage: set [PATH] Class.member VALUE");
  const TypeInfo& type = typeNamed(t.member.className);
  // The value's type follows its spelling: 5 is a number, and "5" in double quotes is a string.
  json value = Console::parseValue(t.value);
  // Without a path a process-wide value wins over a field of the same name, and no live component
  // is needed. Giving a path skips this and always means the field on that object.
  if (!t.path)
    if (const StaticInfo* s = type.staticValue(t.member.member)) {
      s->set(value);
      return {{"ok", true}};
    }
  const FieldInfo* f = type.field(t.member.member);
  if (!f) throw std::runtime_error(type.name + " has no field or process-wide value " + t.member.member);
  f->set(componentFor(t.path ? &*t.path : nullptr, type), value, nullptr);
  return {{"ok", true}};
}

json call(const Console::Args& args, const std::string& rest) {
  Target t = parseTarget(args, rest);
  const TypeInfo& type = typeNamed(t.member.className);
  if (!type.operation(t.member.member)) throw std::runtime_error(type.name + " has no operation " + t.member.member);
  Component& c = componentFor(t.path ? &*t.path : nullptr, type);
  // An operation called without an argument receives null, the same as when the word null is
  // typed.
  json arg = t.value.empty() ? json(nullptr) : Console::parseValue(t.value);
  TypeRegistry::call(c, t.member.member, arg);
  return {{"ok", true}};
}

// Needs no component, so it works even when no object carries the class.
json staticValue(const Console::Args& args, const std::string&) {
  if (args.size() != 1) throw std::runtime_error("usage: static Class.member");
  Member m = splitMember(args[0]);
  const StaticInfo* s = typeNamed(m.className).staticValue(m.member);
  if (!s) throw std::runtime_error(m.className + " has no process-wide value " + m.member);
  return {{"name", args[0]}, {"value", Console::expandRefs(s->get())}};
}

json find(const Console::Args& args, const std::string&) {
  if (args.size() != 1) throw std::runtime_error("usage: find TAG");
  json paths = json::array();
  // A tag that matches nothing gives an empty list, not an error.
  for (GameObject* o : SceneManager::findGameObjectsWithTag(args[0])) paths.push_back(o->path());
  return {{"tag", args[0]}, {"paths", paths}};
}

// Adds the commands while globals are initialized. The usage text is only what help prints; each
// handler checks its own arguments.
const bool registered = [] {
  Console::addCommand("get", "PATH", get);
  Console::addCommand("click", "PATH", click);
  Console::addCommand("slider", "PATH VALUE", slider);
  Console::addCommand("field", "[PATH] Class.field", field);
  Console::addCommand("set", "[PATH] Class.member VALUE", set);
  Console::addCommand("call", "[PATH] Class.operation [ARG]", call);
  Console::addCommand("static", "Class.member", staticValue);
  Console::addCommand("find", "TAG", find);
  return true;
}();

}  // namespace

// Keys for text, fill, interactable and value appear only if the object has the component behind
// them, so a reader must not expect them on each object.
json Console::describe(const GameObject& o) {
  json j = {
      {"path", o.path()}, {"active", o.activeSelf()}, {"activeInHierarchy", o.activeInHierarchy()}, {"tag", o.tag}};
  if (auto* t = o.getComponent<Text>()) j["text"] = t->text;
  if (auto* i = o.getComponent<Image>()) j["fill"] = i->fillAmount();
  if (auto* b = o.getComponent<Button>()) j["interactable"] = b->interactable;
  // Comes after the button, so on an object with both components the slider's interactable is the
  // one reported.
  if (auto* s = o.getComponent<Slider>()) {
    j["interactable"] = s->interactable;
    j["value"] = s->value();
  }
  const Transform& tr = o.transform();
  j["localPosition"] = vec(tr.localPosition);
  j["localEuler"] = vec(tr.localEulerAngles());
  j["position"] = vec(tr.position());
  return j;
}

}  // namespace hs
