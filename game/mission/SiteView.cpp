/*
 * Evaluates JSON conditions against the live scene. holds works through a condition recursively
 * and gets its values from number, point, object and the helpers above them, where a path starting
 * with "~" is taken from the active vehicle. Missing objects come back as null or nullopt, and
 * holds turns that into an answer instead of stopping. remember must run before a "changed" text
 * is tested, since it stores the text to compare with.
 */
#include "game/mission/SiteView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"

using nlohmann::json;

namespace {

int axisIndex(const json& axis) {
  std::string a = axis.get<std::string>();
  // Any name other than x or y selects z.
  return a == "x" ? 0 : a == "y" ? 1 : 2;
}

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, -190 becomes
// 170 and -180 becomes 180.
float signedDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

std::optional<std::string> textAt(const std::string& path) {
  hs::GameObject* o = SiteView::object(path);
  hs::Text* t = o ? o->getComponent<hs::Text>() : nullptr;
  if (!t) return std::nullopt;
  return t->text;
}

std::optional<json> fieldValue(const std::string& member, const std::string* path) {
  // The member is written as type, dot, name, and is split at the first dot; without a dot there
  // is no value.
  size_t dot = member.find('.');
  if (dot == std::string::npos) return std::nullopt;
  const hs::TypeInfo* type = hs::TypeRegistry::find(member.substr(0, dot));
  if (!type) return std::nullopt;
  std::string name = member.substr(dot + 1);
  // A null path asks for a static value. An empty path is not null and goes on to the object
  // lookup.
  if (!path) {
    const hs::StaticInfo* s = type->staticValue(name);
    return s ? std::optional<json>(s->get()) : std::nullopt;
  }
  hs::GameObject* o = SiteView::object(*path);
  const hs::FieldInfo* f = type->field(name);
  hs::Component* c = o ? o->getComponent(type->name) : nullptr;
  if (!f || !c) return std::nullopt;
  return f->get(*c);
}

// Both bounds are inclusive and either may be left out: with atLeast 2 and atMost 5, a value of 5
// passes.
bool compare(float value, const json& c) {
  if (c.contains("atLeast") && value < c["atLeast"].get<float>()) return false;
  if (c.contains("atMost") && value > c["atMost"].get<float>()) return false;
  return true;
}

bool same(const json& a, const json& b) {
  // A float field holding 0.1 differs slightly from the 0.1 parsed as a double, so numbers match
  // within 0.0001. Other types must be equal.
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
  return a == b;
}

void collectTexts(const json& c, std::vector<std::string>& out) {
  if (c.is_array())
    for (const json& e : c) collectTexts(e, out);
  if (!c.is_object()) return;
  // Only texts marked "changed" need a snapshot; the others are compared with a fixed "is".
  if (c.contains("text") && c.value("changed", false)) out.push_back(c["text"].get<std::string>());
  for (const char* k : {"all", "any", "not"})
    if (c.contains(k)) collectTexts(c[k], out);
}

}  // namespace

hs::GameObject* SiteView::vehicle() {
  hs::VehicleController* v = hs::VehicleController::active();
  return v ? v->gameObject() : nullptr;
}

hs::GameObject* SiteView::object(const std::string& path) {
  if (path.empty() || path[0] != '~') return hs::SceneManager::findByPath(path);
  hs::GameObject* v = vehicle();
  if (!v || path == "~") return v;
  // Only the "~" is cut off, so "~/Arm" on a vehicle at "Site/Crane" looks up "Site/Crane/Arm".
  return hs::SceneManager::findByPath(v->path() + path.substr(1));
}

std::optional<glm::vec3> SiteView::point(const json& where) {
  if (where.is_object() && where.contains("behind")) {
    // Beyond a thing as seen from somewhere else: where to stand to push it there.
    std::optional<glm::vec3> thing = point(where["behind"]), from = point(where["away"]);
    if (!thing || !from) return std::nullopt;
    glm::vec3 d = *thing - *from;
    // The direction is kept level, so the result stays at the thing's own height.
    d.y = 0.0f;
    // Two places above each other give no direction, and normalizing a zero vector would yield
    // NaN.
    if (glm::length(d) < 1e-3f) return thing;
    glm::vec3 ahead = glm::normalize(d), right(ahead.z, 0.0f, -ahead.x);
    // For a thing at 10, 0, 0 seen from the origin, ahead is +x and right is -z: by 3 and side 2
    // give 13, 0, -2.
    return *thing + ahead * where.value("by", 3.0f) + right * where.value("side", 0.0f);
  }
  if (where.is_string()) {
    hs::GameObject* o = object(where.get<std::string>());
    if (!o) return std::nullopt;
    return o->transform().position();
  }
  // Two numbers are x and z on the ground at height 0: [4, 7] becomes 4, 0, 7.
  if (where.is_array() && where.size() == 2) return glm::vec3(where[0].get<float>(), 0.0f, where[1].get<float>());
  if (where.is_array() && where.size() == 3)
    return glm::vec3(where[0].get<float>(), where[1].get<float>(), where[2].get<float>());
  return std::nullopt;
}

std::optional<float> SiteView::number(const json& r) {
  if (r.contains("speed")) {
    hs::VehicleController* v = hs::VehicleController::active();
    return v ? std::optional<float>(v->speed()) : std::nullopt;
  }
  if (r.contains("fill")) {
    hs::GameObject* o = object(r["fill"].get<std::string>());
    hs::Image* i = o ? o->getComponent<hs::Image>() : nullptr;
    return i ? std::optional<float>(i->fillAmount()) : std::nullopt;
  }
  // A path left out stays empty here, while in holds it stands for the vehicle.
  std::string path = r.value("path", "");
  if (r.contains("field")) {
    std::optional<json> v = fieldValue(r["field"].get<std::string>(), &path);
    return v && v->is_number() ? std::optional<float>(v->get<float>()) : std::nullopt;
  }
  hs::GameObject* o = object(path);
  if (!o) return std::nullopt;
  const hs::Transform& t = o->transform();
  // Signed, so a range can lie across zero: a tilt stored as 355 reads as -5 and passes atLeast
  // -10.
  if (r.contains("euler")) return signedDegrees(t.localEulerAngles()[axisIndex(r["euler"])]);
  if (r.contains("world")) return t.position()[axisIndex(r["world"])];
  if (r.contains("local")) return t.localPosition[axisIndex(r["local"])];
  return std::nullopt;
}

bool SiteView::holds(const json& c) const {
  // The first key found in this order decides and later ones are not looked at, so tests are
  // combined through "all". An empty "all" holds and an empty "any" does not.
  if (c.contains("all")) {
    for (const json& e : c["all"])
      if (!holds(e)) return false;
    return true;
  }
  if (c.contains("any")) {
    for (const json& e : c["any"])
      if (holds(e)) return true;
    return false;
  }
  // Something that cannot be read fails its own test, so "not" around it usually holds.
  if (c.contains("not")) return !holds(c["not"]);
  if (c.contains("static")) {
    std::optional<json> v = fieldValue(c["static"].get<std::string>(), nullptr);
    return v && same(*v, c["is"]);
  }
  if (c.contains("field")) {
    std::string path = c.value("path", "~");
    std::optional<json> v = fieldValue(c["field"].get<std::string>(), &path);
    return v && same(*v, c["is"]);
  }
  if (c.contains("enabled")) {
    hs::GameObject* o = object(c.value("path", "~"));
    hs::Component* part = o ? o->getComponent(c["enabled"].get<std::string>()) : nullptr;
    // A missing component fails whichever value "is" asks for.
    return part && part->enabled() == c.value("is", true);
  }
  if (c.contains("text")) {
    std::string path = c["text"].get<std::string>();
    std::optional<std::string> now = textAt(path);
    if (!now) return false;
    if (c.value("changed", false)) {
      auto seen = seenTexts_.find(path);
      // A text never remembered counts as changed.
      return seen == seenTexts_.end() || seen->second != *now;
    }
    return *now == c["is"].get<std::string>();
  }
  if (c.contains("active")) {
    hs::GameObject* o = object(c["active"].get<std::string>());
    // A missing object counts as inactive, so "is" false holds for it, unlike the "enabled" test.
    return (o && o->activeInHierarchy()) == c.value("is", true);
  }
  if (c.contains("tag")) {
    hs::GameObject* o = object(c["tag"].get<std::string>());
    return o && o->tag == c["is"].get<std::string>();
  }
  if (c.contains("fill")) {
    // The path is wrapped into the form number reads, while the bounds come from the condition
    // itself.
    std::optional<float> f = number({{"fill", c["fill"]}});
    return f && compare(*f, c);
  }
  if (c.contains("read")) {
    std::optional<float> v = number(c["read"]);
    return v && compare(*v, c);
  }
  if (c.contains("near")) {
    std::optional<glm::vec3> target = point(c["near"]);
    hs::GameObject* who = object(c.value("of", "~"));
    if (!target || !who) return false;
    glm::vec3 d = who->transform().position() - *target;
    // Measured across the ground: offsets of 3 in x and 4 in z make 5 whatever the height, which
    // fails the default of 1 and passes a "within" of 5.
    return std::hypot(d.x, d.z) <= c.value("within", 1.0f);
  }
  return false;
}

void SiteView::remember(const json& condition) {
  std::vector<std::string> paths;
  collectTexts(condition, paths);
  // A text that is missing now is stored as empty, so it counts as changed once it appears with
  // words in it. A path remembered before gets a new starting point.
  for (const std::string& p : paths) seenTexts_[p] = textAt(p).value_or("");
}
