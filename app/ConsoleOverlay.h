#pragma once
#include <deque>
#include <string>
#include <vector>

struct ImGuiInputTextCallbackData;

namespace hs {

class Console;

// The console inside the window (backquote opens and closes it): a line to
// type commands into and the answers above it. Commands typed during a frame
// run after that frame is drawn, so a command may step the game or render a
// screenshot of its own.
class ConsoleOverlay {
public:
  explicit ConsoleOverlay(Console& console) : console_(console) {}

  void toggle() {
    open_ = !open_;
    focus_ = open_;
  }
  bool open() const { return open_; }
  // Builds the ImGui window; call between the renderer's frame start and end.
  void draw();
  void runPending();

private:
  void submit(const std::string& line);
  static int onHistoryKey(ImGuiInputTextCallbackData* data);

  Console& console_;
  bool open_ = false;
  bool focus_ = false;
  bool scrollDown_ = false;
  char input_[512] = {};
  std::deque<std::string> lines_;
  std::vector<std::string> pending_, history_;
  int historyAt_ = -1;
};

}  // namespace hs
