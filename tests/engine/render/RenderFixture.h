#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/platform/Application.h"
#include "tests/engine/render/RenderStage.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {

// The engine fixture with a real 1280x720 window: the default quality and no
// safe-area inset, so every picture of a run is drawn alike.
class RenderFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Application::setQualityLevel(3);
    Application::setSafeArea(glm::vec4(0.0f));
    std::string error;
    if (!stage.open({1280, 720}, error)) GTEST_FAIL() << error;
  }
  void TearDown() override {
    stage.close();
    Application::setQualityLevel(3);
    EngineFixture::TearDown();
  }
  // The picture's pixel where `world` is drawn.
  glm::ivec3 pixelAt(const Picture& p, glm::vec3 world) const {
    glm::vec2 at = stage.pixelOf(world);
    return p.at(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  RenderStage stage;
};

}  // namespace hs::test
