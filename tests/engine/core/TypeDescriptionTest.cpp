/*
 * Checks the JSON that describeType() gives for registered components: class and base names,
 * fields with types and defaults, operations with their argument type, and static values. Two
 * small components, one derived from the other, are registered during static initialisation and
 * their descriptions compared with literal values. The last test runs through the whole registry,
 * so it also covers types that come from elsewhere.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/TypeDescription.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

enum class Mood { Calm, Busy };

// Covers a range of field types. The values differ from zero or empty, apart from the references,
// so a default read from an instance can be told from a blank one.
class Gauge : public hs::Component {
public:
  int count = 3;
  float level = 0.5f;
  bool on = true;
  std::string label = "gauge";
  glm::vec3 offset{1.0f, 2.0f, 3.0f};
  // Described by its number, so Busy appears as 1.
  Mood mood = Mood::Busy;
  hs::Ref<hs::GameObject> target;
  hs::Ref<hs::Text> readout;
  std::vector<int> marks{1, 2};
  static inline int made = 7;
  // The operations do nothing because only their signatures are described.
  void Reset() {}
  void Add(int) {}
  void Name(std::string) {}
};

class BigGauge : public Gauge {
public:
  float scale = 2.0f;
};

// One initialiser for both types fixes the order: Gauge is registered before BigGauge names it as
// its base.
const bool registered = [] {
  hs::describe<Gauge>("DescribedGauge")
      .field("count", &Gauge::count)
      .field("level", &Gauge::level)
      .field("on", &Gauge::on)
      .field("label", &Gauge::label)
      .field("offset", &Gauge::offset)
      .field("mood", &Gauge::mood)
      .field("target", &Gauge::target)
      .field("readout", &Gauge::readout)
      .field("marks", &Gauge::marks)
      .op("Reset", &Gauge::Reset)
      .op("Add", &Gauge::Add)
      .op("Name", &Gauge::Name)
      .staticValue("made", &Gauge::made)
      .done();
  return hs::describe<BigGauge>("DescribedBigGauge").base<Gauge>().field("scale", &BigGauge::scale).done();
}();

// Searches the list by name and gives a JSON null when there is no such field, which the caller
// must check before reading from it.
json fieldNamed(const json& d, const std::string& name) {
  for (const json& f : d["fields"])
    if (f["name"] == name) return f;
  return nullptr;
}

TEST(TypeDescriptionTest, FieldsCarryTheirTypeAndTheDefaultOfAFreshInstance) {
  json d = hs::describeType(hs::TypeRegistry::require<Gauge>());
  EXPECT_EQ(d["class"], "DescribedGauge");
  EXPECT_TRUE(d["base"].is_null());
  struct Case {
    const char* name;
    const char* type;
    json value;
  };
  const std::vector<Case> cases = {
      {"count", "int", 3},
      {"level", "float", 0.5},
      {"on", "bool", true},
      {"label", "string", "gauge"},
      {"offset", "vec3", json::array({1.0, 2.0, 3.0})},
      {"mood", "enum", 1},
      {"target", "ref<GameObject>", nullptr},
      {"readout", "ref<Text>", nullptr},
      {"marks", "list<int>", json::array({1, 2})},
  };
  // Without the count, a field that is missing from the table would go unnoticed.
  ASSERT_EQ(d["fields"].size(), cases.size());
  for (const Case& c : cases) {
    json f = fieldNamed(d, c.name);
    ASSERT_FALSE(f.is_null()) << c.name;
    EXPECT_EQ(f["type"], c.type) << c.name;
    EXPECT_EQ(f["default"], c.value) << c.name;
  }
}

TEST(TypeDescriptionTest, OperationsNameTheirArgumentAndStaticsTheirValue) {
  // Changed from its initial 7 after registration, so the 9 below shows that a static is read when
  // the type is described.
  Gauge::made = 9;
  json d = hs::describeType(hs::TypeRegistry::require<Gauge>());
  EXPECT_EQ(d["operations"], json::parse(R"([{"name": "Reset", "argument": null},
                                             {"name": "Add", "argument": "int"},
                                             {"name": "Name", "argument": "string"}])"));
  EXPECT_EQ(d["statics"], json::parse(R"([{"name": "made", "type": "int", "value": 9}])"));
}

TEST(TypeDescriptionTest, ASubtypeListsItsOwnFieldsThenTheInheritedOnes) {
  json d = hs::describeType(hs::TypeRegistry::require<BigGauge>());
  EXPECT_EQ(d["base"], "DescribedGauge");
  // One field of its own and nine inherited, with its own first. The three operations are
  // inherited too.
  ASSERT_EQ(d["fields"].size(), 10u);
  EXPECT_EQ(d["fields"][0]["name"], "scale");
  EXPECT_EQ(d["fields"][0]["default"], 2.0);
  EXPECT_EQ(d["fields"][1]["name"], "count");
  EXPECT_EQ(d["operations"].size(), 3u);
  EXPECT_TRUE(d["statics"].empty()) << "process-wide values belong to the class that declares them";
}

// Every registered type can be described without being part of a scene.
TEST(TypeDescriptionTest, EveryRegisteredTypeDescribesItself) {
  for (const hs::TypeInfo* type : hs::TypeRegistry::all()) {
    json d = hs::describeType(*type);
    EXPECT_EQ(d["class"], type->name);
    // The type name goes into the message, since otherwise a failure in this loop would not tell
    // which type caused it.
    for (const json& f : d["fields"]) EXPECT_FALSE(f["type"].get<std::string>().empty()) << type->name;
  }
}

}  // namespace
