#pragma once
#include <memory>

#include "engine/render/ImGuiGl.h"
#include "engine/render/UiFonts.h"

union SDL_Event;

namespace hs {

class Window;

// The Dear ImGui context with its SDL2 backend, drawn by ImGuiGl. The game's UI
// only borrows its draw lists and fonts; the in-window console uses its widgets.
class ImGuiLayer {
public:
  explicit ImGuiLayer(Window& window);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void processEvent(const SDL_Event& event);
  void beginFrame();
  // Draws everything queued since beginFrame into the bound framebuffer.
  void endFrame();
  const UiFonts& fonts() const { return fonts_; }
  // True when the pointer is over an ImGui window.
  bool wantsMouse() const;

private:
  UiFonts fonts_;
  std::unique_ptr<ImGuiGl> gl_;
  bool inFrame_ = false;
};

}  // namespace hs
