#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace hs {

struct WindowOptions {
  std::string title = "heavysite";
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  bool vsync = true;
  // Without a display SDL may pick its offscreen driver; only runs that
  // never need a person to see the window (screenshots, benchmarks) accept it.
  bool allowOffscreen = false;
  // An OpenGL ES 3.0 context (what phones have) instead of desktop GL 3.3 core.
  bool embedded = false;
  // Never shown: a run that only draws offscreen pictures.
  bool hidden = false;
};

// The game's SDL window with its OpenGL 3.3 core or OpenGL ES 3.0 context
// (resizable, fullscreen on request, vsync when the driver has it).
class Window {
public:
  // Null with `error` set to a sentence a player can act on when there is no
  // display or no context of the kind asked for.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  // Drawable pixels per window coordinate (2 on a high-density display).
  float pixelDensity() const;
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Whether swap waits for the display; when not, the caller paces frames.
  bool vsynced() const { return vsync_; }
  bool offscreen() const { return offscreen_; }
  bool embedded() const { return embedded_; }
  void swap();

private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool offscreen_ = false;
  bool embedded_ = false;
};

}  // namespace hs
