// The real mission scene with a level, rendered: the briefing dialog, a click
// on its drawn OK button, the open site, the pause key and the result dialog.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "tests/engine/render/RenderStage.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using hs::test::brightness;
using hs::test::near;

class GamePlayRenderTest : public MissionFixture {
protected:
  void SetUp() override {
    MissionFixture::SetUp();
    hs::Application::setQualityLevel(3);
    hs::Application::setSafeArea(glm::vec4(0.0f));
    std::string error;
    if (!stage.open({1280, 720}, error)) GTEST_FAIL() << error;
    startMission(1);
    step(5);  // the objective has typed itself out
  }
  void TearDown() override {
    stage.close();
    hs::Time::setTimeScale(1.0f);
    MissionFixture::TearDown();
  }
  glm::vec4 colourOf(const std::string& path) { return at(path)->getComponent<hs::Image>()->color; }
  static glm::ivec3 px(const hs::Picture& p, glm::vec2 at) {
    return p.at(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Most of the samples along a row look like `test` says.
  // Nine points of a row, left of the minimap (the heads-up display's right column).
  static bool mostly(const hs::Picture& p, int y, bool (*test)(glm::ivec3)) {
    int hits = 0;
    for (int i = 0; i < 9; ++i) hits += test(p.at(70 + i * 110, y));
    return hits >= 6;
  }
  // A frame as the window loop has it: the devices' events, then the tick (which routes the keys).
  void frameWithKeys() {
    stage.pump();
    frames(1);
  }

  hs::test::RenderStage stage;
};

TEST_F(GamePlayRenderTest, TheBriefingDialogIsDrawnWhereItsWidgetsAre) {
  hs::Picture p = stage.draw();
  EXPECT_GT(hs::test::distinctColours(p), 200) << "a lit scene, not a blank frame";
  hs::Rect ok = stage.rectOf("/Canvas/ObjectiveDialog/Panel/OkButton");
  EXPECT_TRUE(near(px(p, {ok.x + 8, ok.center().y}), colourOf("/Canvas/ObjectiveDialog/Panel/OkButton"), 10));
  hs::Rect title = stage.rectOf("/Canvas/ObjectiveDialog/Panel/TitleBar");
  EXPECT_TRUE(near(px(p, {title.x + 8, title.center().y}), colourOf("/Canvas/ObjectiveDialog/Panel/TitleBar"), 10));
  // The panel itself: one even colour just inside each edge, something else just outside
  // (6% of the world shows through it: over the bright ground and the dark road it differs by a few levels).
  hs::Rect panel = stage.rectOf("/Canvas/ObjectiveDialog/Panel");
  glm::ivec3 left = px(p, {panel.x + 6, panel.center().y}),
             right = px(p, {panel.x + panel.width - 7, panel.center().y});
  glm::ivec3 bottom = px(p, {panel.center().x - 200, panel.y + panel.height - 7});
  EXPECT_LE(glm::length(glm::vec3(left - right)), 9.0f);
  EXPECT_LE(glm::length(glm::vec3(left - bottom)), 9.0f);
  EXPECT_GT(std::abs(brightness(px(p, {panel.x - 8, panel.center().y})) - brightness(left)), 15);
}

TEST_F(GamePlayRenderTest, AClickOnTheDrawnOkButtonStartsTheMissionOnAnOpenSite) {
  stage.draw();
  stage.click(stage.rectOf("/Canvas/ObjectiveDialog/Panel/OkButton").center());
  frames(2);
  EXPECT_TRUE(GamePlayScript::GameStart) << "the click reached the button's bindings";
  EXPECT_FALSE(shown("/Canvas/ObjectiveDialog"));
  hs::Picture p = stage.draw();
  // The level's machines and props change; the sky above and the site below do not.
  auto sky = [](glm::ivec3 c) { return c.b > c.r + 20 && c.b > 120; };
  EXPECT_TRUE(mostly(p, 175, sky)) << "sky in the upper part, below the step line";
  EXPECT_TRUE(mostly(p, 600, [](glm::ivec3 c) { return !(c.b > c.r + 20 && c.b > 120); })) << "the site below";
}

TEST_F(GamePlayRenderTest, EscapePausesTheRunningMissionAndResumesIt) {
  stage.draw();
  stage.click(stage.rectOf("/Canvas/ObjectiveDialog/Panel/OkButton").center());
  frames(1);
  stage.key(SDL_SCANCODE_ESCAPE, true);
  frameWithKeys();
  EXPECT_TRUE(shown("/Canvas/PauseDialog"));
  EXPECT_EQ(hs::Time::timeScale(), 0.0f);
  stage.key(SDL_SCANCODE_ESCAPE, false);
  frameWithKeys();
  hs::Picture p = stage.draw();
  hs::Rect resume = stage.rectOf("/Canvas/PauseDialog/Panel/Resume");
  EXPECT_TRUE(near(px(p, {resume.x + 8, resume.center().y}), colourOf("/Canvas/PauseDialog/Panel/Resume"), 10));

  stage.key(SDL_SCANCODE_ESCAPE, true);
  frameWithKeys();
  frames(1);
  EXPECT_FALSE(shown("/Canvas/PauseDialog"));
  EXPECT_EQ(hs::Time::timeScale(), 1.0f);
}

TEST_F(GamePlayRenderTest, EscapeDoesNotPauseTheBriefing) {
  stage.key(SDL_SCANCODE_ESCAPE, true);
  frameWithKeys();
  EXPECT_FALSE(shown("/Canvas/PauseDialog"));
}

TEST_F(GamePlayRenderTest, TheJKeyCompletesAndTheDrawnContinueButtonOpensTheResult) {
  stage.draw();
  stage.click(stage.rectOf("/Canvas/ObjectiveDialog/Panel/OkButton").center());
  stage.key(SDL_SCANCODE_J, true);
  frameWithKeys();
  stage.key(SDL_SCANCODE_J, false);
  step(5.5);
  ASSERT_TRUE(shown("/Canvas/ContinueBtn"));
  stage.draw();
  stage.click(stage.rectOf("/Canvas/ContinueBtn").center());
  step(1.5);
  ASSERT_TRUE(shown("/Canvas/CompleteDialog"));
  hs::Picture p = stage.draw();
  hs::Rect next = stage.rectOf("/Canvas/CompleteDialog/Panel/Next");
  EXPECT_TRUE(near(px(p, {next.x + 8, next.center().y}), colourOf("/Canvas/CompleteDialog/Panel/Next"), 10));
}

}  // namespace
