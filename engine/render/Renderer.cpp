#include "engine/render/Renderer.h"

#include <imgui.h>

#include <cmath>

#include "engine/platform/Application.h"
#include "engine/render/Window.h"

namespace hs {

Renderer::Renderer(Window& window) : window_(window), imgui_(window), ui_(imgui_.fonts()) {}

Renderer::~Renderer() = default;

UiViewport Renderer::uiViewport() const {
  glm::ivec2 d = window_.drawableSize();
  return UiViewport::forWindow(glm::vec2(d), Application::safeArea(), window_.pixelDensity());
}

void Renderer::renderFrame(const UiPointerLook& look, const std::function<void()>& overlay) {
  glm::ivec2 drawable = glm::max(window_.drawableSize(), glm::ivec2(1));
  Application::setScreenSize(glm::vec2(drawable));
  frame_.resize(drawable);
  RenderQuality q = RenderQuality::current();
  if (q.renderScale < 0.999f) {
    glm::ivec2 small = glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * q.renderScale)), glm::ivec2(1));
    scaled_.resize(small);
    scene_.render(scaled_, q);
    scaled_.blitTo(frame_.framebuffer(), drawable, true);
  } else {
    scene_.render(frame_, q);
  }

  imgui_.beginFrame();
  ui_.draw(ImGui::GetBackgroundDrawList(), uiViewport(), look);
  if (overlay) overlay();
  frame_.bind();
  imgui_.endFrame();
  frame_.blitTo(0, drawable, false);
  window_.swap();
}

}  // namespace hs
