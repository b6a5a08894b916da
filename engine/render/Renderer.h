#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/CameraPicture.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiViewport.h"

namespace hs {

class Window;

// One frame on screen: the 3D world at the quality level's render scale,
// the widget trees at full resolution, then any ImGui overlay. Drawn straight
// into the window's back buffer (a software rasteriser pays for every extra
// full-screen copy), which a capture reads before the swap.
class Renderer {
public:
  // Throws std::runtime_error when the GL driver cannot run the shaders.
  explicit Renderer(Window& window);
  ~Renderer();

  // Also tells the game the screen size (Application::setScreenSize). With
  // `capture` the frame is also copied there exactly as it is shown.
  void renderFrame(const UiPointerLook& look, const std::function<void()>& overlay = {}, Picture* capture = nullptr);
  // A frame without overlays, returned as shown (screenshots).
  Picture captureFrame(const UiPointerLook& look = {});
  // The world alone through the main camera, drawn offscreen at `size` (thumbnails).
  Picture captureWorld(glm::ivec2 size);
  const RenderStats& stats() const { return scene_.stats(); }
  // Draws the world of the loaded scenes offscreen at the window's size and
  // quality `level` a few times and answers the quickest in milliseconds
  // (the GPU's work included): what that level costs this machine.
  double timeWorld(int level);
  // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's model).
  std::string glRenderer() const;
  // Widgets of the last frame left out because opaque ones drawn later hid them.
  int hiddenWidgets() const { return ui_.hiddenObjects(); }
  // Whether the world's programs were warmed on a frame the world was hidden.
  bool warmedUp() const { return warmed_; }
  // Off draws the world and every widget even where they cannot be seen.
  void setLeaveOutHidden(bool on) { ui_.leaveOutHidden = on; }
  // The camera view of the last frame.
  const SceneView& lastView() const { return scene_.lastView(); }
  // Where the UI is laid out in the window right now.
  UiViewport uiViewport() const;
  ImGuiLayer& imgui() { return imgui_; }

private:
  // Map cameras draw first, each into its named picture, for the UI to show
  // (a band of it a frame while nothing they look through changes).
  void drawCameraPictures();
  // The 3D world at the quality level's render scale.
  void drawWorld(glm::ivec2 drawable);
  // In place of a world the widgets hide entirely.
  void clearScreen(glm::ivec2 drawable);
  void warmUp();

  Window& window_;
  ImGuiLayer imgui_;
  SceneRenderer scene_;
  UiRenderer ui_;
  RenderTarget scaled_;
  std::map<std::string, std::unique_ptr<CameraPicture>> cameraPictures_;
  static constexpr int kHiddenFramesBeforeWarmUp = 3;
  int hiddenFrames_ = 0;
  bool warmed_ = false;
};

}  // namespace hs
