#include "engine/render/Renderer.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Window.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

namespace hs {
namespace {

// Every shader is built for the kind of context the window made; this runs
// before any member that builds one.
Window& takeContext(Window& window) {
  ShaderProgram::setEmbedded(window.embedded());
  return window;
}

}  // namespace

Renderer::Renderer(Window& window) : window_(takeContext(window)), imgui_(window), ui_(imgui_.fonts()) {
  Log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Renderer::~Renderer() = default;

UiViewport Renderer::uiViewport() const {
  glm::ivec2 d = window_.drawableSize();
  return UiViewport::forWindow(glm::vec2(d), Application::safeArea(), window_.pixelDensity());
}

void Renderer::renderFrame(const UiPointerLook& look, const std::function<void()>& overlay, Picture* capture) {
  glm::ivec2 drawable = glm::max(window_.drawableSize(), glm::ivec2(1));
  Application::setScreenSize(glm::vec2(drawable));
  drawCameraPictures();
  // The widgets are laid out first: when they hide the whole screen the world is not drawn.
  imgui_.beginFrame();
  ui_.draw(ImGui::GetBackgroundDrawList(), uiViewport(), look);
  if (overlay) overlay();
  if (ui_.hidesWorld()) clearScreen(drawable);
  else drawWorld(drawable);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  imgui_.endFrame();
  if (capture) *capture = RenderTarget::read(0, drawable);
  window_.swap();
}

void Renderer::drawWorld(glm::ivec2 drawable) {
  RenderQuality q = RenderQuality::current();
  if (q.renderScale < 0.999f) {
    glm::ivec2 small = glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * q.renderScale)), glm::ivec2(1));
    scaled_.resize(small);
    scene_.render(scaled_.framebuffer(), small, q);
    scaled_.blitTo(0, drawable, true);
  } else {
    scene_.render(0, drawable, q);
  }
}

void Renderer::clearScreen(glm::ivec2 drawable) {
  scene_.skip(drawable);
  // A page over the whole screen (the splash) leaves the frame time to spare:
  // once it has been up a few frames, the world's programs are warmed there.
  if (!warmed_ && ++hiddenFrames_ >= kHiddenFramesBeforeWarmUp) warmUp();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::warmUp() {
  warmed_ = true;
  RenderQuality q = RenderQuality::current();
  constexpr int kSide = 16;
  RenderTarget small;
  small.resize({kSide, kSide});
  // Drawn where that quality draws the world: at a reduced scale into a
  // picture stretched over the window, else straight into the window, which
  // the clear that follows wipes.
  bool scaled = q.renderScale < 0.999f;
  scene_.warmUp(scaled ? small.framebuffer() : 0, {kSide, kSide}, q);
  if (scaled) small.blitTo(0, {2 * kSide, 2 * kSide}, true);
}

double Renderer::timeWorld(int level) {
  RenderQuality q = RenderQuality::forLevel(level);
  glm::ivec2 drawable = glm::max(window_.drawableSize(), glm::ivec2(1));
  glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * q.renderScale)), glm::ivec2(1));
  RenderTarget target;
  target.resize(size);
  // The first frame at a level also builds the driver's variants of the shaders.
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    glFinish();
    auto t0 = std::chrono::steady_clock::now();
    scene_.render(target.framebuffer(), size, q);
    glFinish();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return best;
}

std::string Renderer::glRenderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

void Renderer::drawCameraPictures() {
  // A map reads best without shadows, haze or particles, and they cost.
  RenderQuality q = RenderQuality::forLevel(0);
  q.renderScale = 1.0f;
  q.fogDensity = 0.0f;
  q.particleFraction = 0.0f;
  std::map<std::string, GLuint> shown;
  for (Camera* camera : Camera::offscreen()) {
    std::unique_ptr<CameraPicture>& picture = cameraPictures_[camera->targetTexture];
    if (!picture) picture = std::make_unique<CameraPicture>();
    int side = std::clamp(camera->targetSize, 16, 1024);
    CameraPicture::Look look{camera, SceneManager::loadCount(), SceneView::fromCamera(*camera, 1.0f).viewProjection,
                             side};
    RowBand band = picture->next(look);
    picture->target().resize({side, side});
    scene_.render(picture->target().framebuffer(), {side, side}, q, camera, band);
    shown[camera->targetTexture] = picture->target().colourTexture();
  }
  ui_.cameraPictures = std::move(shown);
}

Picture Renderer::captureWorld(glm::ivec2 size) {
  size = glm::clamp(size, glm::ivec2(1), glm::ivec2(2048));
  RenderTarget target;
  target.resize(size);
  scene_.render(target.framebuffer(), size, RenderQuality::current());
  Picture p = RenderTarget::read(target.framebuffer(), size);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return p;
}

Picture Renderer::captureFrame(const UiPointerLook& look) {
  Picture p;
  renderFrame(look, {}, &p);
  return p;
}

}  // namespace hs
