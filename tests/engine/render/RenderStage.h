#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/device/Window.h"
#include "engine/device/WindowInput.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Rect.h"

namespace hs::test {

// Whether the render tests run on an OpenGL ES 3.0 context
// (HS_RENDER_CONTEXT=gles3, as ctest runs them a second time) or GL 3.3 core.
bool embeddedContext();

// A real window, renderer and input router for a test: open() gets a display
// (Xvfb if need be), draw() renders a frame of whatever scenes are loaded and
// returns it, click() and friends push SDL events and route them as the game does.
class RenderStage {
public:
  // False (and the reason in `error`) when no window can be had.
  bool open(glm::ivec2 size, std::string& error);
  void close();
  ~RenderStage() { close(); }

  Picture draw(const UiPointerLook& look = {});
  Picture drawWithPointer() { return draw(input->look(renderer->uiViewport())); }
  // Sends and routes a left click / a move at window pixels.
  void click(glm::vec2 at);
  void moveTo(glm::vec2 at);
  void press(glm::vec2 at);
  void release(glm::vec2 at);
  void key(int scancode, bool down);
  void pump();

  // Where the widget at `path` is drawn, in window pixels.
  Rect rectOf(const std::string& path) const;
  // Where a world point is drawn in the last frame.
  glm::vec2 pixelOf(glm::vec3 world) const;

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<WindowInput> input;
};

// Colour helpers for sampled pixels (0..255).
inline int brightness(glm::ivec3 c) { return (c.r + c.g + c.b) / 3; }
bool near(glm::ivec3 pixel, glm::vec4 colour, int tolerance = 6);
// Distinct colours in a picture: a blank or single-colour frame has one.
int distinctColours(const Picture& p);

}  // namespace hs::test
