/*
 * Checks that an Image's fill amount ends up between 0 and 1 whether it is written by the setter
 * or by the reflected field, and that NaN turns into 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

class ImageTest : public UiFixture {};

TEST_F(ImageTest, FillAmountIsClampedWhetherSetInCodeOrThroughTheRegisteredField) {
  loadJson("S",
           {{"objects", {{{"name", "Bar"}, {"components", {{{"type", "Image"}, {"fillMethod", "horizontal"}}}}}}}});
  Image& bar = *at("/Bar")->getComponent<Image>();
  const FieldInfo* field = TypeRegistry::require<Image>().field("fillAmount");
  ASSERT_NE(field, nullptr);
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
  for (auto [set, expected] : cases) {
    SCOPED_TRACE(set);
    // Going back to 0.25, which no case expects, keeps a write that does nothing from passing on
    // the value left by the step before.
    bar.setFillAmount(0.25f);
    bar.setFillAmount(set);
    EXPECT_EQ(bar.fillAmount(), expected);  // exact: completion checks compare with 1 and 0.5
    bar.setFillAmount(0.25f);
    field->set(bar, set, nullptr);
    EXPECT_EQ(field->get(bar).get<float>(), expected);
  }
  // NaN fails ordered comparisons, so a clamp made of plain comparisons could let it through.
  bar.setFillAmount(std::nanf(""));
  EXPECT_EQ(bar.fillAmount(), 0.0f);
}

}  // namespace
}  // namespace hs::test
