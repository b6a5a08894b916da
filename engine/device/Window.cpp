/*
 * Opens the SDL window with its GL context and owns both until destruction. open checks for a
 * display, starts video, sets the context attributes, then creates the window and the context and
 * sets the swap interval, in that order, as the later steps need the earlier ones. A failure fills
 * error and returns null. The destructor undoes whatever was reached, allowing for a missing
 * window or context.
 */
#include "engine/device/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/device/ResidentLibraries.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool askedForDriver() {
  const char* d = std::getenv("SDL_VIDEODRIVER");
  return d && *d;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  if (!haveDisplay() && !askedForDriver() && !o.allowOffscreen) {
    error =
        "no display to open the window on (DISPLAY is not set); run under X11 or Wayland, under "
        "xvfb-run, or use --headless";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // Made only once video has started, so that the destructor's SDL_QuitSubSystem matches a
  // successful init; from here on an early return cleans up through it.
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  if (w->offscreen_) Log::info("No display: rendering offscreen");
  w->embedded_ = o.embedded;
  // SDL reads these attributes when it creates the window and the context, so they have to come
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      o.embedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.embedded ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines keep off their own objects by it
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.size.x, o.size.y, flags);
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  w->fullscreen_ = o.fullscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string(o.embedded ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Runs after the context exists, when the GL driver has been loaded and can be pinned.
  keepLoadedLibrariesResident();
  // Stays false when the driver refuses the interval, so the caller knows to pace frames itself.
  w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The window goes last; with nothing else of SDL running, let it release
  // what only a full quit frees (its D-Bus connection).
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

float Window::pixelDensity() const {
  glm::ivec2 d = drawableSize(), s = windowSize();
  // A 2560-pixel drawable in a 1280-wide window gives 2; a width of 0 falls back to 1 instead of
  // dividing by zero.
  return s.x > 0 ? static_cast<float>(d.x) / static_cast<float>(s.x) : 1.0f;
}

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace hs
