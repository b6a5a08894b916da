/*
 * Owns the ImGui context and brackets each frame: events go in, beginFrame() opens it, and
 * endFrame() turns the queued widgets into GL draws.
 */
#include "engine/render/ImGuiLayer.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/device/Window.h"

namespace hs {

ImGuiLayer::ImGuiLayer(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is kept between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // Must come before ImGuiGl is made, as its constructor uploads the atlas.
  fonts_.load();
  ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext());
  gl_ = std::make_unique<ImGuiGl>();
  fonts_.releaseSources();  // the atlas is in GL now
}

ImGuiLayer::~ImGuiLayer() {
  if (inFrame_) ImGui::EndFrame();
  // Released while the context still exists, because its destructor writes to ImGui's font atlas.
  gl_.reset();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::beginFrame() {
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  inFrame_ = true;
}

void ImGuiLayer::endFrame() {
  ImGui::Render();
  inFrame_ = false;
  gl_->draw(*ImGui::GetDrawData());
}

bool ImGuiLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }

}  // namespace hs
