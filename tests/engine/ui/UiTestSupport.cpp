/*
 * Gives the UI tests a component that logs the calls made on it, and builders for the JSON of a
 * scene. A test places a recorder(...) on an object, aims a binding(...) at one of its operations,
 * and reads UiRecorder::calls once the UI has run. That list is static and outlives the scenes, so
 * UiFixture::SetUp empties it before each test.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include <sstream>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"

namespace hs::test {

std::vector<std::string> UiRecorder::calls;

namespace {

// Default stream formatting drops trailing zeros: TakeFloat(1.0f) on label "a" logs
// "a.TakeFloat(1)".
template <class T>
std::string text(const T& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Initialising this constant is what runs the registration; the strings are the names that scene
// JSON and bindings must use.
const bool registered = describe<UiRecorder>("UiRecorder")
                            .field("label", &UiRecorder::label)
                            .op("Hit", &UiRecorder::Hit)
                            .op("TakeFloat", &UiRecorder::TakeFloat)
                            .op("TakeString", &UiRecorder::TakeString)
                            .op("DestroyObject", &UiRecorder::DestroyObject)
                            .done();

}  // namespace

void UiRecorder::Hit() { calls.push_back(label + ".Hit()"); }
void UiRecorder::TakeFloat(float v) { calls.push_back(label + ".TakeFloat(" + text(v) + ")"); }
void UiRecorder::TakeString(std::string s) { calls.push_back(label + ".TakeString(" + s + ")"); }
void UiRecorder::DestroyObject(GameObject* o) {
  // The name is read before the destroy below, while o is still valid.
  calls.push_back(label + ".DestroyObject(" + (o ? o->name : std::string("null")) + ")");
  hs::destroy(o);
}

json rectTransform(json anchorMin, json anchorMax, json pivot, json position, json size) {
  return {{"type", "RectTransform"}, {"anchorMin", anchorMin},       {"anchorMax", anchorMax},
          {"pivot", pivot},          {"anchoredPosition", position}, {"sizeDelta", size}};
}

json recorder(const std::string& label) { return {{"type", "UiRecorder"}, {"label", label}}; }

json binding(const std::string& target, const std::string& op) { return {{"target", target}, {"op", op}}; }

json binding(const std::string& target, const std::string& op, json arg) {
  return {{"target", target}, {"op", op}, {"arg", arg}};
}

json canvasObject(const std::string& name, json children, int sortingOrder) {
  return {{"name", name},
          {"components",
           {{{"type", "Canvas"},
             {"referenceResolution", {1280, 720}},
             {"matchWidthOrHeight", 1.0},
             {"sortingOrder", sortingOrder}}}},
          {"children", children}};
}

}  // namespace hs::test
