/*
 * Builds the table through which code holding only a Component reference can read, write, copy and
 * call members of a concrete type using JSON. describe() starts a TypeBuilder, each chained call
 * adds type-erased lambdas to one TypeInfo, and done() moves that into TypeRegistry. Field lambdas
 * delegate to the FieldCodec picked by the member's C++ type, and the list codec applies the
 * element's codec in turn. Operation arguments take a separate, more lenient route through
 * argFromJson. References are written as object paths and can be bound late through a RefResolver.
 */
#pragma once
// The registration table of a component type: one short, declarative list of
// its fields, operations and process-wide values per component.
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace hs {

GameObject* findObjectByPath(const std::string& path);  // SceneManager.cpp
Json describeRef(const GameObject* object);             // {"$ref": path} or null

// A JSON number as T, refused (std::out_of_range) when T cannot hold it
// exactly: no silent wrap, truncation or infinity.
template <class T>
T numberFromJson(const Json& j) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!j.is_number()) throw std::invalid_argument("expected a number");
  if constexpr (std::is_integral_v<T>) {
    // Unsigned values are tested first because the JSON library also reports them as integers, and
    // reading one above the signed 64-bit maximum as int64 would wrap. For a 32-bit int,
    // 3000000000 exceeds 2147483647 and throws.
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        throw std::out_of_range("number out of range");
      return static_cast<T>(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
      std::int64_t v = j.get<std::int64_t>();
      if (!std::in_range<T>(v)) throw std::out_of_range("number out of range");
      return static_cast<T>(v);
    }
    // A number written with a fraction is accepted when it is whole: 3.0 gives 3, while 3.5
    // throws. NaN fails this comparison too, since it equals nothing; infinity passes it and is
    // caught by the range test.
    double d = j.get<double>();
    if (d != std::trunc(d)) throw std::invalid_argument("expected a whole number");
    // 2^63 and beyond do not fit any integer type handled here.
    if (!(d >= -9.2e18 && d <= 9.2e18) || !std::in_range<T>(static_cast<std::int64_t>(d)))
      throw std::out_of_range("number out of range");
    return static_cast<T>(d);
  } else {
    double d = j.get<double>();
    // Tests range and finiteness only; rounding to the precision of T is accepted, so 0.1 can be
    // read into a float. The test comes before the cast, which could otherwise yield infinity from
    // a large double.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::out_of_range("number out of range");
    return static_cast<T>(d);
  }
}

// Declared ahead of the codecs because the list codec names its element type through it, while the
// definition below in turn asks the codecs.
template <class T>
std::string fieldTypeName();

// A codec may name its type for `describe` with a static typeName().
template <class T, class = void>
struct FieldCodec {
  static std::string typeName() {
    // bool has to be tested before the integral case, since it is an integral type itself and
    // would be reported as int.
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return "value";
  }
  static Json toJson(const T& v) { return Json(v); }
  static void fromJson(T& v, const Json& j, RefResolver*) {
    // Numbers go through the range check; bool, strings and other types rely on the JSON library's
    // own conversion, which throws when the JSON type does not match.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) v = numberFromJson<T>(j);
    else v = j.get<T>();
  }
  static void copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

// Enums travel as their int value, so renumbering the enumerators changes what stored data means.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string typeName() { return "enum"; }
  static Json toJson(const T& v) { return static_cast<int>(v); }
  static void fromJson(T& v, const Json& j, RefResolver*) { v = static_cast<T>(numberFromJson<int>(j)); }
  static void copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string typeName() { return "vec" + std::to_string(N); }
  static Json toJson(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  // The length must match exactly: a vec3 reads [1, 2, 3], while an array of two or four numbers
  // throws.
  static void fromJson(V& v, const Json& j, RefResolver*) {
    if (!j.is_array() || j.size() != size_t(N))
      throw std::runtime_error("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) v[i] = numberFromJson<float>(j[i]);
  }
  static void copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};

// A reference to an object, or to the component of type T on that object.
template <class T>
struct FieldCodec<Ref<T>> {
  // ref<GameObject>, or ref<the component's registered name>.
  static std::string typeName() {
    if constexpr (std::is_same_v<T, GameObject>) return "ref<GameObject>";
    else {
      const TypeInfo* t = TypeRegistry::find(std::type_index(typeid(T)));
      return "ref<" + (t ? t->name : std::string("Component")) + ">";
    }
  }
  // Turns an object into what the reference holds: the object itself, or its component of type T.
  // The result is null for a null object.
  static T* pick(GameObject* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return o;
    else return o->getComponent<T>();
  }
  // A component reference is written as the path of its object alone. Which component was meant is
  // not recorded; reading recovers it from T through pick().
  static Json toJson(const Ref<T>& r) {
    T* t = r.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return describeRef(t);
    else return describeRef(t->gameObject());
  }
  // Accepts a plain path string, an object with a $ref path, or null. Null and an empty path both
  // clear the reference.
  static void fromJson(Ref<T>& r, const Json& j, RefResolver* resolver) {
    std::string path;
    if (j.is_string()) path = j.get<std::string>();
    else if (j.is_object() && j.contains("$ref")) path = j["$ref"].get<std::string>();
    else if (!j.is_null()) throw std::runtime_error("expected an object path");
    if (path.empty()) {
      r = nullptr;
      return;
    }
    // With a resolver the lookup is postponed, so the target need not exist yet while fields are
    // being read. The callback captures the address of r, so the field must stay alive and in
    // place until the resolver has run it.
    if (resolver) {
      resolver->later(path, [&r, path](GameObject* o) {
        if (!o) throw std::runtime_error("no object at " + path);
        T* t = pick(o);
        if (!t) throw std::runtime_error("object " + path + " has no such component");
        r = t;
      });
    } else {
      // Without a resolver the object must be findable now, or the read throws.
      GameObject* o = findObjectByPath(path);
      if (!o) throw std::runtime_error("no object at " + path);
      r = pick(o);
    }
  }
  // The target is passed through the map instead of being copied as it stands. A null source gives
  // null, and so does a mapped result that is not a T.
  static void copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
    T* t = src.get();
    dst = t ? dynamic_cast<T*>(map.map(t)) : nullptr;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string typeName() { return "list<" + fieldTypeName<T>() + ">"; }
  static Json toJson(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::toJson(e));
    return a;
  }
  static void fromJson(std::vector<T>& v, const Json& j, RefResolver* resolver) {
    if (!j.is_array()) throw std::runtime_error("expected an array");
    v.clear();
    // Sized once before any element is read: a reference element hands its own address to the
    // resolver, and growing the vector step by step could move it. Clearing first makes each
    // element start from its default value.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::fromJson(v[i], j[i], resolver);
  }
  static void copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
    // Elements are copied one by one rather than by vector assignment, so that references inside
    // the list go through the map as well.
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(src[i], dst[i], map);
  }
};

// The codec's own name for its type, "value" when it gives none.
template <class T>
std::string fieldTypeName() {
  // The requires test lets a codec specialisation omit typeName() and still compile.
  if constexpr (requires { FieldCodec<T>::typeName(); }) return FieldCodec<T>::typeName();
  else return "value";
}

// Converts a binding's argument into an operation's parameter.
template <class A>
std::string argumentTypeName() {
  using D = std::decay_t<A>;
  // A raw object pointer is legal as an operation parameter but has no reference codec, so it is
  // named here, matching argFromJson.
  if constexpr (std::is_same_v<D, GameObject*>) return "ref<GameObject>";
  else return FieldCodec<D>::typeName();
}

template <class A>
A argFromJson(const Json& j) {
  using D = std::decay_t<A>;
  // Only a string or a $ref object is looked up; any other JSON, null included, passes a null
  // pointer to the operation.
  if constexpr (std::is_same_v<D, GameObject*>) {
    if (j.is_string()) return findObjectByPath(j.get<std::string>());
    if (j.is_object() && j.contains("$ref")) return findObjectByPath(j["$ref"].get<std::string>());
    return nullptr;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0.0;
    // Just the exact text "true" counts as true; "1" or "True" gives false, although the number 1
    // gives true.
    if (j.is_string()) return j.get<std::string>() == "true";
    return false;
  } else if constexpr (std::is_arithmetic_v<D>) {
    if (j.is_number()) return numberFromJson<D>(j);
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    // Text is parsed as a double and then checked like any number, so "7" works for an int and
    // "2.5" throws. Text with no leading number makes std::stod throw.
    if (j.is_string()) return numberFromJson<D>(Json(std::stod(j.get<std::string>())));
    return D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) return std::string();
    // Non-string values arrive as their JSON text: the number 5 becomes "5".
    return j.dump();
  } else {
    // The condition depends on D, so it fires only when an operation with an unhandled parameter
    // type is instantiated, not whenever this header is included.
    static_assert(sizeof(D) == 0, "unsupported operation argument type");
  }
}

// Collects the description of C in info_ and returns itself from each call for chaining. done()
// gives info_ away, so it must be the last call on a builder.
template <class C>
class TypeBuilder {
public:
  explicit TypeBuilder(std::string name) : info_(std::make_unique<TypeInfo>()) {
    info_->name = std::move(name);
    info_->type = typeid(C);
    // An abstract C gets no factory, because make_unique could not compile for it; create keeps
    // its default.
    if constexpr (!std::is_abstract_v<C>) info_->create = [] { return std::make_unique<C>(); };
  }

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, C>);
    info_->baseType = typeid(B);
    return *this;
  }

  template <class M>
  TypeBuilder& field(std::string name, M C::*member) {
    using Codec = FieldCodec<M>;
    // The lambdas keep only the member pointer and downcast with static_cast, which checks nothing
    // at run time: callers must pass a component that really is a C.
    info_->fields.push_back(FieldInfo{
        std::move(name), &fieldTypeName<M>,
        [member](const Component& c) { return Codec::toJson(static_cast<const C&>(c).*member); },
        [member](Component& c, const Json& j, RefResolver* r) { Codec::fromJson(static_cast<C&>(c).*member, j, r); },
        [member](const Component& s, Component& d, const CloneMap& m) {
          Codec::copy(static_cast<const C&>(s).*member, static_cast<C&>(d).*member, m);
        }});
    return *this;
  }

  // A field read and written through accessors (a value the component keeps elsewhere).
  template <class V>
  TypeBuilder& property(std::string name, V (C::*getter)() const, void (C::*setter)(V)) {
    using D = std::decay_t<V>;
    info_->fields.push_back(
        FieldInfo{std::move(name), &fieldTypeName<D>,
                  [getter](const Component& c) { return FieldCodec<D>::toJson((static_cast<const C&>(c).*getter)()); },
                  [setter](Component& c, const Json& j, RefResolver* r) {
                    // Parsed into a temporary first, so the setter runs only after the whole value
                    // was read; if the codec throws, the component keeps its old value.
                    D v{};
                    FieldCodec<D>::fromJson(v, j, r);
                    (static_cast<C&>(c).*setter)(v);
                  },
                  [getter, setter](const Component& s, Component& d, const CloneMap&) {
                    (static_cast<C&>(d).*setter)((static_cast<const C&>(s).*getter)());
                  }});
    return *this;
  }

  TypeBuilder& op(std::string name, void (C::*fn)()) {
    // The empty type name marks an operation without a parameter; JSON passed to it is ignored.
    info_->operations.push_back({std::move(name), "", [fn](Component& c, const Json&) { (static_cast<C&>(c).*fn)(); }});
    return *this;
  }

  template <class A>
  TypeBuilder& op(std::string name, void (C::*fn)(A)) {
    // The argument is converted anew on each call, before the method is entered, so a conversion
    // that throws leaves the component uncalled.
    info_->operations.push_back({std::move(name), argumentTypeName<A>(),
                                 [fn](Component& c, const Json& j) { (static_cast<C&>(c).*fn)(argFromJson<A>(j)); }});
    return *this;
  }

  // An operation that is a routine: calling it starts the routine on the component.
  TypeBuilder& op(std::string name, Routine (C::*fn)()) {
    info_->operations.push_back({std::move(name), "", [fn](Component& c, const Json&) {
                                   auto& self = static_cast<C&>(c);
                                   self.startRoutine((self.*fn)());
                                 }});
    return *this;
  }

  template <class A>
  TypeBuilder& op(std::string name, Routine (C::*fn)(A)) {
    info_->operations.push_back({std::move(name), argumentTypeName<A>(), [fn](Component& c, const Json& j) {
                                   auto& self = static_cast<C&>(c);
                                   // The argument is converted before the routine object is
                                   // created; startRoutine then runs it up to its first wait.
                                   self.startRoutine((self.*fn)(argFromJson<A>(j)));
                                 }});
    return *this;
  }

  template <class V>
  TypeBuilder& staticValue(std::string name, V* value) {
    // The table stores the bare pointer, so the value must outlive the registered type. No
    // resolver is passed, which makes references inside it resolve immediately.
    info_->statics.push_back({std::move(name), &fieldTypeName<V>, [value] { return FieldCodec<V>::toJson(*value); },
                              [value](const Json& j) { FieldCodec<V>::fromJson(*value, j, nullptr); }});
    return *this;
  }

  // Returns true so that a registration can be the initialiser of a namespace-scope constant, as
  // Camera.cpp does.
  bool done() {
    TypeRegistry::add(std::move(info_));
    return true;
  }

private:
  std::unique_ptr<TypeInfo> info_;
};

template <class C>
TypeBuilder<C> describe(std::string name) {
  return TypeBuilder<C>(std::move(name));
}

}  // namespace hs
