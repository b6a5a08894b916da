#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {

// A binding target that records what the bindings call on it, as
// "<label>.<Operation>(<argument>)", in one list shared by all recorders.
class UiRecorder : public Component {
public:
  std::string label;

  void Hit();
  void TakeFloat(float v);
  void TakeString(std::string s);
  void DestroyObject(GameObject* o);  // destroys o, as a "close dialog" handler does

  static std::vector<std::string> calls;
};

class UiFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UiRecorder::calls.clear();
  }
};

using nlohmann::json;

// {"type": "RectTransform", ...} for a widget.
json rectTransform(json anchorMin, json anchorMax, json pivot, json position, json size);
json recorder(const std::string& label);
json binding(const std::string& target, const std::string& op);
json binding(const std::string& target, const std::string& op, json arg);
// A canvas at 1280x720 reference that follows the screen height, so a
// 2400x1080 phone gives a round scale of 1.5.
json canvasObject(const std::string& name, json children, int sortingOrder = 0);

}  // namespace hs::test
