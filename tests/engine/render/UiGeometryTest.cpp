// Where the UI goes in the window and how text breaks into lines.
#include <gtest/gtest.h>

#include "engine/render/UiText.h"
#include "engine/ui/UiViewport.h"

namespace {

using hs::UiViewport;

TEST(UiViewport, LaysTheUiOutInTheSafeAreaClampedToTheWindow) {
  UiViewport whole = UiViewport::forWindow({1280, 720}, glm::vec4(0.0f));
  EXPECT_EQ(whole.origin, glm::vec2(0, 0));
  EXPECT_EQ(whole.size, glm::vec2(1280, 720));

  // A phone with a notch on the left in landscape.
  UiViewport notch = UiViewport::forWindow({2400, 1080}, {88, 0, 2312, 1080});
  EXPECT_EQ(notch.origin, glm::vec2(88, 0));
  EXPECT_EQ(notch.size, glm::vec2(2312, 1080));
  EXPECT_EQ(notch.toLayout({100, 50}), glm::vec2(12, 50));

  // A safe area reaching past the window is cut to it; an empty one is the whole window.
  UiViewport past = UiViewport::forWindow({800, 600}, {-20, 10, 900, 700});
  EXPECT_EQ(past.origin, glm::vec2(0, 10));
  EXPECT_EQ(past.size, glm::vec2(800, 590));
  EXPECT_EQ(UiViewport::forWindow({800, 600}, {900, 0, 100, 100}).size, glm::vec2(800, 600));
}

TEST(UiViewport, DrawsInImGuiUnitsOnDenseDisplays) {
  UiViewport v = UiViewport::forWindow({2560, 1440}, {0, 40, 2560, 1400}, 2.0f);
  hs::Rect r = v.toDraw(hs::Rect{100, 60, 200, 80});
  EXPECT_FLOAT_EQ(r.x, 50.0f);
  EXPECT_FLOAT_EQ(r.y, 50.0f);  // (60 + 40) / 2
  EXPECT_FLOAT_EQ(r.width, 100.0f);
  EXPECT_FLOAT_EQ(r.height, 40.0f);
}

TEST(UiText, WrapsAtSpacesWithinTheWidthAndKeepsLineBreaks) {
  auto chars = [](const std::string& s) { return static_cast<float>(s.size()); };  // one unit per character
  using Lines = std::vector<std::string>;
  EXPECT_EQ(hs::UiText::wrap("Drive the loaded rig trailer", 12, chars), (Lines{"Drive the", "loaded rig", "trailer"}));
  EXPECT_EQ(hs::UiText::wrap("2 / 5", 12, chars), (Lines{"2 / 5"}));
  EXPECT_EQ(hs::UiText::wrap("Time\nBonus", 40, chars), (Lines{"Time", "Bonus"}));
  EXPECT_EQ(hs::UiText::wrap("Extraordinarily long", 5, chars), (Lines{"Extraordinarily", "long"}));
  EXPECT_EQ(hs::UiText::wrap("", 5, chars), (Lines{}));
}

// Text that would wrap past its box, or a word wider than it, is drawn smaller until it fits.
TEST(UiText, FitsItsBoxByGettingSmallerDownToHalfSize) {
  auto chars = [](const std::string& s) { return static_cast<float>(s.size()); };  // one unit a letter at size 10
  struct Case {
    const char* text;
    float width, height, expected;
  } cases[] = {
      // (half a unit of slack: a line may be that much wider or taller than its box)
      {"2 / 5", 40, 8, 10.0f},                          // one line that fits its width stays, in a low box too
      {"Drive the loaded rig", 18, 24, 10.0f},          // two lines of 11.2 fit 24
      {"Drive the loaded rig", 18, 12, 9.0f},           // then on one line: 20 letters in 18
      {"Drive the loaded rig trailer", 20, 20, 9.15f},  // two lines 20.5 high
      {"Extraordinarily", 10, 40, 7.0f},                // a word wider than the box
      {"Extraordinarily long words in a small box", 4, 4, 5.0f},  // nothing fits: half is the least
  };
  for (const Case& c : cases)
    EXPECT_NEAR(hs::UiText::fitSize(c.text, c.width, c.height, 10.0f, chars), c.expected, 0.05f) << c.text;
}

}  // namespace
