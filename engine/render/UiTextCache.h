#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/UiFonts.h"

namespace hs {

// A text laid out in its box: the size it is drawn at, the face and its lines
// with their widths.
struct TextLayout {
  float size = 0.0f;
  UiFonts::Choice face;
  std::vector<std::string> lines;
  std::vector<float> widths;
};

// The layouts of the texts drawn lately, so a text whose words, box and size
// stay the same is not fitted and wrapped again every frame. A layout not
// asked for since the frame before last is dropped, so a changing text (a
// clock) leaves nothing behind.
class UiTextCache {
public:
  struct Key {
    std::string text;
    float width, height, size;
    bool bold;
    bool operator==(const Key&) const = default;
  };

  // The layout for `key`, made by `make` when there is none yet.
  const TextLayout& get(const Key& key, const std::function<TextLayout()>& make);
  // Call once a frame, after drawing.
  void nextFrame();

private:
  struct Hash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    TextLayout layout;
    unsigned frame;
  };
  std::unordered_map<Key, Entry, Hash> entries_;
  unsigned frame_ = 0;
};

}  // namespace hs
