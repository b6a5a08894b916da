/*
 * Checks class descriptions from two sides: the answers of the console's describe command, and
 * describeType called directly on each entry of the type registry. The first test compares chosen
 * members of two game classes in detail, the second makes sure that no registered class fails to
 * describe itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/TypeDescription.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

json named(const json& list, const std::string& name) {
  for (const json& e : list)
    if (e["name"] == name) return e;
  // A missing name gives a JSON null, and indexing that gives null again, so the comparison fails
  // with a readable message instead of throwing.
  return nullptr;
}

TEST(ConsoleDescribe, AnswersTheFieldsOperationsAndStaticsOfAClass) {
  std::string dir = hs::test::freshDataFolder("describe");
  auto a = hs::test::runGameScript(
      "describe ObjectsManager\ndescribe SelfCrossPromotionHandler\ndescribe Nope\ndescribe\n", dir);
  ASSERT_EQ(a.size(), 4u);

  EXPECT_EQ(a[0]["class"], "ObjectsManager");
  EXPECT_EQ(named(a[0]["fields"], "TotalObjectsCount"),
            json({{"name", "TotalObjectsCount"}, {"type", "int"}, {"default", 0}}));
  EXPECT_EQ(named(a[0]["fields"], "Objects")["type"], "list<ref<GameObject>>");
  EXPECT_EQ(named(a[0]["fields"], "objText")["type"], "ref<Text>");
  EXPECT_EQ(named(a[0]["fields"], "isShowText")["default"], false);
  EXPECT_EQ(named(a[0]["operations"], "ActiveNextBox"), json({{"name", "ActiveNextBox"}, {"argument", nullptr}}));

  // The promotion slot keeps its own data name for the close button.
  EXPECT_FALSE(named(a[1]["fields"], "closeBtn").is_null());
  EXPECT_TRUE(named(a[1]["fields"], "closeButton").is_null());
  EXPECT_EQ(named(a[1]["operations"], "OpenStore")["argument"], "string");
  EXPECT_EQ(named(a[1]["statics"], "_updatesChecked")["type"], "bool");

  // An unknown class and a describe without a name both answer with an error.
  EXPECT_TRUE(a[2].contains("error"));
  EXPECT_TRUE(a[3].contains("error"));
}

// A default-made instance of every game class is enough to read its defaults.
TEST(ConsoleDescribe, EveryRegisteredClassDescribesItself) {
  int described = 0;
  for (const hs::TypeInfo* type : hs::TypeRegistry::all()) {
    json d = hs::describeType(*type);
    EXPECT_EQ(d["class"], type->name);
    // The answer may list more fields than the type's own record holds, but not fewer.
    EXPECT_GE(d["fields"].size(), type->fields.size()) << type->name;
    ++described;
  }
  // The count guards against a registry that is empty or only partly filled, where the loop would
  // pass without checking much.
  EXPECT_GT(described, 80);
}

}  // namespace
