#include <gtest/gtest.h>

#include "engine/render/UiTextCache.h"

namespace hs {
namespace {

// A text is laid out again only when its words, box, size or weight change,
// and what has not been drawn for a whole frame is let go.
TEST(UiTextCacheTest, ATextIsLaidOutAgainOnlyWhenItChangesOrWasNotDrawnLately) {
  UiTextCache cache;
  int made = 0;
  auto get = [&](const UiTextCache::Key& key) {
    return cache.get(key, [&] {
      ++made;
      TextLayout laid;
      laid.size = key.size;
      laid.lines = {key.text};
      return laid;
    });
  };
  const UiTextCache::Key clock{"1:00", 200, 40, 24, false};
  EXPECT_EQ(get(clock).lines, std::vector<std::string>{"1:00"});
  for (int frame = 0; frame < 5; ++frame) {
    get(clock);
    cache.nextFrame();
  }
  EXPECT_EQ(made, 1) << "the same text frame after frame";
  struct Case {
    UiTextCache::Key key;
    const char* what;
  };
  for (const Case& c : {Case{{"0:59", 200, 40, 24, false}, "words"}, Case{{"1:00", 180, 40, 24, false}, "width"},
                        Case{{"1:00", 200, 30, 24, false}, "height"}, Case{{"1:00", 200, 40, 28, false}, "size"},
                        Case{{"1:00", 200, 40, 24, true}, "weight"}}) {
    int before = made;
    get(c.key);
    EXPECT_EQ(made, before + 1) << c.what;
  }
  cache.nextFrame();
  get(clock);
  cache.nextFrame();
  int before = made;
  get(clock);
  EXPECT_EQ(made, before) << "drawn in the frame before";
  cache.nextFrame();
  cache.nextFrame();
  get(clock);
  EXPECT_EQ(made, before + 1) << "a frame without it lets it go";
}

}  // namespace
}  // namespace hs
