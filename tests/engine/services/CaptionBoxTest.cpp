/*
 * Plays captioned clips and follows their text into a HUD box, which the CaptionBox component
 * shows, resizes and hides from frame to frame. The scene links the component to its box and text
 * by path, and a frame must run after each change before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/audio/Captions.h"
#include "engine/services/CaptionBox.h"
#include "tests/engine/audio/CaptionFixture.h"

namespace hs {
namespace {

using nlohmann::json;
using namespace hs::test;

class CaptionBoxTest : public CaptionFixture {};

// The box on the screen: hidden without a caption, one line taller for each more.
TEST_F(CaptionBoxTest, TheCaptionBoxShowsTheLinesAndGrowsWithThem) {
  json text = {{"name", "Text"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}};
  json box = {{"name", "Box"},
              {"active", false},
              {"components", {{{"type", "RectTransform"}, {"sizeDelta", {600, 40}}}}},
              {"children", {text}}};
  // The component sits on the parent, so hiding the box leaves its own object active.
  json captions = {
      {"name", "Captions"},
      {"components",
       {{{"type", "RectTransform"}},
        {{"type", "CaptionBox"}, {"text", "/Captions/Box/Text"}, {"box", "/Captions/Box"}, {"lineHeight", 30}}}},
      {"children", {box}}};
  loadJson("Hud", {{"objects", {captions}}});
  frames(1);
  GameObject* shown = at("/Captions/Box");
  auto* rect = shown->getComponent<RectTransform>();
  EXPECT_FALSE(shown->activeSelf());
  speaker->playOneShot(captionedClip("[Beep] One minute left"));
  frames(1);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(at("/Captions/Box/Text")->getComponent<Text>()->text, "[Beep] One minute left");
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 40.0f);
  speaker->playOneShot(captionedClip("[Chime] Step done"));
  frames(1);
  EXPECT_EQ(at("/Captions/Box/Text")->getComponent<Text>()->text, "[Beep] One minute left\n[Chime] Step done");
  // The height of 40 set in the scene holds the first line; the second adds one lineHeight, 40 +
  // 30 = 70.
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 70.0f);
  Captions::enabled = false;
  frames(1);
  EXPECT_FALSE(shown->activeSelf()) << "switched off in the options";
  // The captions outlive the switch: the box returns without another clip being played.
  Captions::enabled = true;
  frames(1);
  EXPECT_TRUE(shown->activeSelf());
  step(Captions::holdSeconds);
  EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
}  // namespace hs
