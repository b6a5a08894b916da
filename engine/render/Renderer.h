#pragma once
#include <functional>
#include <memory>

#include "engine/render/ImGuiLayer.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/UiViewport.h"

namespace hs {

class Window;

// One frame on screen: the 3D world at the quality level's render scale,
// the widget trees at full resolution, then any ImGui overlay; all drawn
// offscreen, shown in the window and kept for screenshots.
class Renderer {
public:
  // Throws std::runtime_error when the GL driver cannot run the shaders.
  explicit Renderer(Window& window);
  ~Renderer();

  // Also tells the game the screen size (Application::setScreenSize).
  void renderFrame(const UiPointerLook& look, const std::function<void()>& overlay = {});
  // The last frame exactly as shown.
  Picture capture() const { return frame_.read(); }
  const RenderStats& stats() const { return scene_.stats(); }
  // The camera view of the last frame.
  const SceneView& lastView() const { return scene_.lastView(); }
  // Where the UI is laid out in the window right now.
  UiViewport uiViewport() const;
  ImGuiLayer& imgui() { return imgui_; }

private:
  Window& window_;
  ImGuiLayer imgui_;
  SceneRenderer scene_;
  UiRenderer ui_;
  RenderTarget frame_, scaled_;
};

}  // namespace hs
