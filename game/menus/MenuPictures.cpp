#include "game/menus/MenuPictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assets.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/ThumbCache.h"
#include "game/state/PrefKeys.h"

namespace {

constexpr int kLoadsPerFrame = 3;                 // decoding a picture takes a millisecond or two
constexpr double kLookInterval = 0.5;             // seconds between looks for pictures being painted
constexpr const char* kRunFolder = "thumbs/run";  // the painting run's own data folder

struct Painter {
  std::string program;
  std::vector<std::string> args;
  std::unique_ptr<hs::ChildProcess> run;
  std::set<std::string> asked;  // files asked for in this process: a failed picture is not asked again
};

Painter& painter() {
  static Painter p;
  return p;
}

// The sprites decoded in this process, by the file they were decoded from.
std::map<std::string, std::string>& decoded() {
  static std::map<std::string, std::string> d;
  return d;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int modeIndex(const std::string& mode) {
  for (size_t i = 0; i < MenuPictures::kModes.size(); ++i)
    if (mode == MenuPictures::kModes[i]) return static_cast<int>(i);
  return -1;
}

// The console lines that open a level as the grid would and, once its machine
// stands in view, save its picture. OK takes only a whole briefing, and the
// longest types out in about ten seconds.
std::string paintLines(const std::string& mode, int level, const std::string& file, glm::ivec2 size) {
  return "set ChoicemodeSelection.choiceModeName " + mode + "\nset ChoicemodeSelection.modenum " +
         std::to_string(modeIndex(mode)) + "\nset ChoicemodeSelection.ischoicemode false\n" + "setpref int " +
         PrefKeys::levelChoice(mode) + " " + std::to_string(level) +
         "\nload GamePlay\nstep 15\nclick /Canvas/ObjectiveDialog/Panel/OkButton\nframes 90\npicture " + file + " " +
         std::to_string(size.x) + " " + std::to_string(size.y) + "\n";
}

const bool registered = hs::describe<MenuPictures>("MenuPictures")
                            .field("Cards", &MenuPictures::Cards)
                            .field("Slots", &MenuPictures::Slots)
                            .field("width", &MenuPictures::width)
                            .field("height", &MenuPictures::height)
                            .done();

}  // namespace

const std::array<const char*, 3> MenuPictures::kModes = {"FirstMode", "SecondMode", "ThirdMode"};

std::string MenuPictures::keyOf(const std::string& mode, int level, int width, int height) {
  std::string asset = "levels/" + mode + "/Level" + std::to_string(level);
  return asset + "@" + std::to_string(width) + "x" + std::to_string(height) + ":" + fileText(hs::Assets::fileOf(asset));
}

std::string MenuPictures::spriteOf(const std::string& mode, int level) {
  return "thumb/" + mode + "/" + std::to_string(level);
}

void MenuPictures::setPainter(std::string program, std::vector<std::string> args) {
  painter().program = std::move(program);
  painter().args = std::move(args);
}

bool MenuPictures::painting() {
  auto& run = painter().run;
  return run && run->running();
}

void MenuPictures::show(const std::string& mode, int levelCount, int openLevels, std::array<bool, 3> openModes) {
  wanted_.clear();
  for (size_t i = 0; i < Cards.size() && i < kModes.size(); ++i)
    wanted_.push_back({Cards[i], kModes[i], 1, openModes[i], {}});
  for (int i = 0; i < levelCount && i < static_cast<int>(Slots.size()); ++i)
    wanted_.push_back({Slots[static_cast<size_t>(i)], mode, i + 1, i < openLevels, {}});
  nextLook_ = 0.0;
  cursor_ = 0;
}

const std::string& MenuPictures::keyFor(Wanted& w) const {
  if (w.key.empty()) w.key = keyOf(w.mode, w.level, width, height);
  return w.key;
}

void MenuPictures::update() {
  if (wanted_.empty() || hs::Time::realtimeSinceStartup() < nextLook_) return;
  // Asked at the start of a look, so a run's last pictures are looked for once after it ended.
  if (cursor_ == 0) runWasGoing_ = painting();
  // A look goes through the list a few pictures a frame.
  for (int loads = 0; cursor_ < wanted_.size() && loads < kLoadsPerFrame;) {
    Wanted& w = wanted_[cursor_];
    if (!decoded().contains(spriteOf(w.mode, w.level))) ++loads;
    if (showPicture(w)) wanted_.erase(wanted_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    else ++cursor_;
  }
  if (cursor_ < wanted_.size()) return;
  cursor_ = 0;
  // What is left is not made yet: painted, and looked for again a little later.
  bool runGoing = runWasGoing_;
  if (!wanted_.empty() && !runGoing) {
    paintMissing();
    runGoing = painting();
  }
  nextLook_ = hs::Time::realtimeSinceStartup() + kLookInterval;
  if (!runGoing) wanted_.clear();  // nothing more comes in this run
}

bool MenuPictures::showPicture(Wanted& w) {
  hs::Image* image = w.image.get();
  if (!image) return true;
  const std::string& key = keyFor(w);
  std::string sprite = spriteOf(w.mode, w.level), file = hs::DataFolder::path(hs::ThumbCache::fileFor(key));
  auto known = decoded().find(sprite);
  if (known == decoded().end() || known->second != file) {
    hs::ThumbCache::Found found = hs::ThumbCache::load(key, sprite);
    // A damaged picture was removed: it may be painted again.
    if (found == hs::ThumbCache::Found::Damaged) painter().asked.erase(file);
    if (found != hs::ThumbCache::Found::Loaded) return false;
    decoded()[sprite] = file;
  }
  image->sprite = w.open ? sprite : hs::ThumbCache::greyed(sprite);
  image->color = glm::vec4(1.0f);
  image->gameObject()->setActive(true);
  // The card's big digit stood in for the picture.
  if (hs::GameObject* number = image->gameObject()->find("Number")) number->setActive(false);
  return true;
}

// One run paints every picture still missing, then ends.
void MenuPictures::paintMissing() {
  Painter& p = painter();
  if (p.program.empty() || hs::Application::dataFolder().empty()) return;
  std::string script, folder;
  std::set<std::string> files;
  for (Wanted& w : wanted_) {
    std::string file = hs::DataFolder::path(hs::ThumbCache::fileFor(keyFor(w)));
    if (file.empty() || p.asked.contains(file) || !files.insert(file).second) continue;
    script += paintLines(w.mode, w.level, file, {width, height});
    folder = std::filesystem::path(file).parent_path().string();
  }
  if (script.empty()) return;
  hs::ThumbCache::dropOtherBuilds();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string scriptName = std::string(kRunFolder) + "/paint.txt";
  if (!hs::DataFolder::write(scriptName, script + "quit\n")) return;
  std::vector<std::string> args = p.args;
  args.insert(args.end(), {"--pictures", "--data-dir", hs::DataFolder::path(kRunFolder), "--script",
                           hs::DataFolder::path(scriptName)});
  std::string error;
  p.run = hs::ChildProcess::start(p.program, args, {{"SDL_AUDIODRIVER", "dummy"}},
                                  hs::DataFolder::path(std::string(kRunFolder) + "/paint.log"), error);
  p.asked.insert(files.begin(), files.end());
  if (!p.run) hs::Log::error("MenuPictures: " + error);
  else hs::Log::info("MenuPictures: painting " + std::to_string(files.size()) + " pictures");
}
