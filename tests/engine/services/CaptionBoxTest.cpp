#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Captions.h"
#include "engine/services/CaptionBox.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/EngineFixture.h"

namespace hs {
namespace {

using nlohmann::json;
using namespace hs::test;

std::shared_ptr<AudioClip> told(const std::string& caption, float seconds = 0.5f) {
  auto clip = constantClip(0.1f, seconds);
  clip->caption = caption;
  return clip;
}

class CaptionBoxTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AudioMixer::reset();
    Captions::reset();
    Captions::enabled = true;
    loadJson("S", {{"objects", {{{"name", "Speaker"}, {"components", {{{"type", "AudioSource"}}}}}}}});
    speaker = at("/Speaker")->getComponent<AudioSource>();
  }
  void TearDown() override {
    Captions::reset();
    Captions::enabled = true;
    EngineFixture::TearDown();
    AudioMixer::reset();
  }
  AudioSource* speaker = nullptr;
};

// The box on the screen: hidden without a caption, one line taller for each more.
TEST_F(CaptionBoxTest, TheCaptionBoxShowsTheLinesAndGrowsWithThem) {
  json text = {{"name", "Text"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}};
  json box = {{"name", "Box"},
              {"active", false},
              {"components", {{{"type", "RectTransform"}, {"sizeDelta", {600, 40}}}}},
              {"children", {text}}};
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
  speaker->playOneShot(told("[Beep] One minute left"));
  frames(1);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(at("/Captions/Box/Text")->getComponent<Text>()->text, "[Beep] One minute left");
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 40.0f);
  speaker->playOneShot(told("[Chime] Step done"));
  frames(1);
  EXPECT_EQ(at("/Captions/Box/Text")->getComponent<Text>()->text, "[Beep] One minute left\n[Chime] Step done");
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 70.0f);
  step(Captions::holdSeconds);
  EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
}  // namespace hs
