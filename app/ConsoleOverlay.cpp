/*
 * Shows a console across the top of the window and works in two phases. draw builds the ImGui
 * widgets and only queues an entered line; runPending later hands the queue to the Console and
 * appends commands and answers to the lines that the next draw shows. The scroll and focus flags
 * are one-shot requests that draw clears once it has served them.
 */
#include "app/ConsoleOverlay.h"

#include <imgui.h>

#include <algorithm>

#include "app/Console.h"

namespace hs {
namespace {
// Commands and answers each count as one entry; the oldest go first.
constexpr size_t kKeptLines = 300;
}

void ConsoleOverlay::submit(const std::string& line) {
  if (line.empty()) return;
  pending_.push_back(line);
  if (history_.empty() || history_.back() != line) history_.push_back(line);
  // -1 means that no history entry is selected, so the next Up starts at the newest.
  historyAt_ = -1;
}

// With three entries Up selects 2, 1, 0 and then stays at 0; Down from 2 goes to -1, which leaves
// the field empty. ImGui takes a plain function, so the overlay arrives through UserData.
int ConsoleOverlay::onHistoryKey(ImGuiInputTextCallbackData* data) {
  auto* self = static_cast<ConsoleOverlay*>(data->UserData);
  if (self->history_.empty()) return 0;
  int n = static_cast<int>(self->history_.size());
  if (data->EventKey == ImGuiKey_UpArrow)
    self->historyAt_ = self->historyAt_ < 0 ? n - 1 : std::max(0, self->historyAt_ - 1);
  else if (data->EventKey == ImGuiKey_DownArrow && self->historyAt_ >= 0)
    self->historyAt_ = self->historyAt_ + 1 < n ? self->historyAt_ + 1 : -1;
  data->DeleteChars(0, data->BufTextLen);
  if (self->historyAt_ >= 0) data->InsertChars(0, self->history_[self->historyAt_].c_str());
  return 0;
}

void ConsoleOverlay::draw() {
  if (!open_) return;
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.42f));
  ImGui::SetNextWindowBgAlpha(0.82f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  ImGui::Begin("Console", nullptr, flags);
  float inputHeight = ImGui::GetFrameHeightWithSpacing();
  // The negative height leaves room for the input line below.
  ImGui::BeginChild("answers", ImVec2(0, -inputHeight), false);
  for (const std::string& l : lines_) {
    bool command = !l.empty() && l[0] == '>';
    // Colour is decided from the text alone: a quoted "error" anywhere in an answer turns it red.
    bool error = l.find("\"error\"") != std::string::npos;
    ImVec4 colour = command ? ImVec4(1.0f, 0.85f, 0.4f, 1.0f)
                    : error ? ImVec4(1.0f, 0.45f, 0.4f, 1.0f)
                            : ImVec4(0.85f, 0.9f, 1.0f, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(l.c_str());
    ImGui::PopStyleColor();
  }
  // Must follow the last line inside the child, since it scrolls to the current cursor position.
  if (scrollDown_) ImGui::SetScrollHereY(1.0f);
  scrollDown_ = false;
  ImGui::EndChild();
  ImGui::PushItemWidth(-1);
  // Applies to the next widget, so it has to come before the input field.
  if (focus_) ImGui::SetKeyboardFocusHere();
  focus_ = false;
  ImGuiInputTextFlags inputFlags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
  if (ImGui::InputTextWithHint("##command", "command (help lists them; ` closes)", input_, sizeof input_, inputFlags,
                               onHistoryKey, this)) {
    submit(input_);
    input_[0] = '\0';
    // Enter takes the focus from the field, so it is requested again for the next frame.
    focus_ = true;
  }
  ImGui::PopItemWidth();
  ImGui::End();
}

void ConsoleOverlay::runPending() {
  std::vector<std::string> lines;
  // Emptied before running, so a line queued while a command executes waits for the next call and
  // does not disturb this loop.
  lines.swap(pending_);
  for (const std::string& line : lines) {
    lines_.push_back("> " + line);
    std::string answer = console_.execute(line);
    if (!answer.empty()) lines_.push_back(answer);
    scrollDown_ = true;
  }
  while (lines_.size() > kKeptLines) lines_.pop_front();
}

}  // namespace hs
