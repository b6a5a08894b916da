#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

// The level selection screen's pictures: each mode card shows its first
// level, each level slot its own level, greyed while locked. A picture this
// build has not made yet is painted by a run of the game of its own beside
// the menu (the menu never waits for it) and appears when it arrives; runs
// without a painter (headless) keep the cards and slots as they are.
class MenuPictures : public hs::Component {
public:
  std::vector<hs::Ref<hs::Image>> Cards;  // the mode cards' pictures, in mode order
  std::vector<hs::Ref<hs::Image>> Slots;  // the level slots' pictures, level 1 first
  int width = 400, height = 224;          // pixels of every picture

  // The cards (each open or locked) and the first `levelCount` slots of
  // `mode`, the first `openLevels` of them open.
  void show(const std::string& mode, int levelCount, int openLevels, std::array<bool, 3> openModes);
  void update() override;

  static const std::array<const char*, 3> kModes;
  // What a level's picture is filed under: the level, its file's bytes and the size.
  static std::string keyOf(const std::string& mode, int level, int width, int height);
  static std::string spriteOf(const std::string& mode, int level);
  // The program that paints missing pictures (the game itself) and the
  // arguments it needs first; an empty program paints nothing.
  static void setPainter(std::string program, std::vector<std::string> args);
  // True while a painting run is going.
  static bool painting();

private:
  struct Wanted {
    hs::Ref<hs::Image> image;
    std::string mode;
    int level;
    bool open;
    std::string key;  // read when first needed: the level file is read then
  };
  const std::string& keyFor(Wanted& w) const;
  bool showPicture(Wanted& w);
  void paintMissing();
  std::vector<Wanted> wanted_;
  double nextLook_ = 0.0;
  size_t cursor_ = 0;  // where the look going on has got to
  bool runWasGoing_ = false;
};
