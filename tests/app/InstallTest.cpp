/*
 * Installs the built game into a scratch folder and checks the result as files, as a running
 * program and as a Debian package. The fixture repeats the installation for each test, so a test
 * may change the installed assets without touching the next one. To learn which assets a run
 * reads, a test adds a probe scene to the installed copy and then asks the game to load it: the
 * load works only where that copy is in use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads in binary mode, since the icon passes through here too. A file that can't be opened gives
// an empty string, so the checks on its content fail.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a shell command of fixed programs and test-made paths; its output goes to `log`.
int shell(const std::string& command, const fs::path& log) {
  // The log redirection comes before 2>&1, so errors land in the log too. The result is the raw
  // status from std::system, fit for comparing with zero but not for reading as an exit code.
  return std::system((command + " > '" + log.string() + "' 2>&1").c_str());
}

// A scene only the installed assets have: loading it proves which assets a run reads.
void addProbeScene(const fs::path& assets) {
  // The unnamed stream closes at the end of the statement, so the scene is complete before a game
  // starts. The scenes folder has to exist already.
  std::ofstream(assets / "scenes" / "InstallProbe.json") << R"({"objects": [{"name": "Probe"}]})";
}

// Plays a two-command script without a window: the first answer tells whether the probe scene
// loaded, the second finds its object.
std::vector<json> play(const std::string& binary, const std::string& data, const std::vector<std::string>& extra,
                       int* exitCode) {
  std::string script = data + "/script.txt";
  std::ofstream(script) << "load InstallProbe\nget /Probe\n";
  std::vector<std::string> args = {"--headless", "--data-dir", data, "--script", script};
  args.insert(args.end(), extra.begin(), extra.end());
  return hs::test::runProgram(binary, args, exitCode);
}

class InstallTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = hs::test::freshDataFolder("install");
    prefix_ = fs::path(root_) / "prefix";
    int rc =
        shell(std::string("'") + HS_CMAKE + "' --install '" + HS_BUILD_DIR + "' --prefix '" + prefix_.string() + "'",
              fs::path(root_) / "install.log");
    // A fatal failure in SetUp skips the test's body, so no test runs on a broken installation;
    // the log's text becomes the message.
    ASSERT_EQ(rc, 0) << readFile(fs::path(root_) / "install.log");
  }
  // The prefix, the logs and the package all lie under this one folder.
  void TearDown() override { fs::remove_all(root_); }

  std::string root_;
  fs::path prefix_;
};

TEST_F(InstallTest, PutsTheGameItsAssetsADesktopEntryAndAnIconWhereADesktopLooks) {
  EXPECT_TRUE(fs::exists(prefix_ / "bin/heavysite"));
  EXPECT_TRUE(fs::exists(prefix_ / "share/heavysite/scenes/MainMenu.json"));
  EXPECT_TRUE(fs::exists(prefix_ / "share/heavysite/objectives.json"));
  // Only the configuration the build was made with.
  EXPECT_TRUE(fs::exists(prefix_ / "share/heavysite/config" / (std::string(HS_CONFIG_NAME) + ".json")));
  // Fails only when release.json is installed although the build uses another configuration.
  EXPECT_FALSE(fs::exists(prefix_ / "share/heavysite/config/release.json") && std::string(HS_CONFIG_NAME) != "release");

  std::string entry = readFile(prefix_ / "share/applications/heavysite.desktop");
  EXPECT_NE(entry.find("Exec=heavysite"), std::string::npos);
  EXPECT_NE(entry.find("Icon=heavysite"), std::string::npos);
  EXPECT_NE(entry.find("Categories=Game;"), std::string::npos);

  std::string png = readFile(prefix_ / "share/icons/hicolor/256x256/apps/heavysite.png");
  // Covers the reads below, the last of which takes byte 23.
  ASSERT_GT(png.size(), 24u);
  // Byte 0 of a PNG file is not a letter, so the comparison starts at byte 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // PNG stores numbers with the highest byte first: 00 00 01 00 gives 256. The cast to uint8_t
  // keeps a byte above 127 from turning negative where char is signed.
  auto be32 = [&](size_t at) {
    return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
           (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 256u);  // IHDR width
  EXPECT_EQ(be32(20), 256u);  // and height
}

TEST_F(InstallTest, TheInstalledGameReadsTheAssetsBesideIt) {
  addProbeScene(prefix_ / "share/heavysite");
  // Starts at a failing value, so a zero has to come from the run itself.
  int code = -1;
  auto a = play((prefix_ / "bin/heavysite").string(), hs::test::freshDataFolder("installed-run"), {}, &code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], json({{"ok", true}}));
  EXPECT_EQ(a[1]["path"], "/Probe");

  // The build's own binary keeps reading the source tree, which has no such scene.
  auto b = play(HS_BINARY, hs::test::freshDataFolder("build-run"), {}, &code);
  ASSERT_FALSE(b.empty());
  EXPECT_TRUE(b[0].contains("error"));
}

TEST_F(InstallTest, AssetsNamedOnTheCommandLineComeFirst) {
  fs::path assets = prefix_ / "share/heavysite";
  addProbeScene(assets);
  int code = -1;
  // The same build binary that knows no probe scene by default finds it once the option names the
  // installed assets.
  auto a = play(HS_BINARY, hs::test::freshDataFolder("assets-option"), {"--assets", assets.string()}, &code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1]["path"], "/Probe");

  auto missing = play(HS_BINARY, hs::test::freshDataFolder("assets-missing"), {"--assets", root_ + "/nowhere"}, &code);
  EXPECT_NE(code, 0) << "a missing assets directory is an error, not a silent fallback";
  // No answers at all means the game stopped before the script's first command.
  EXPECT_TRUE(missing.empty());
}

TEST_F(InstallTest, TheDebianPackageCarriesTheInstalledLayoutAndItsLibraries) {
  fs::path out = fs::path(root_) / "package";
  // The packaging runs inside the build folder, but -B sends its output to the scratch folder.
  int rc = shell(std::string("cd '") + HS_BUILD_DIR + "' && '" + HS_CPACK + "' -G DEB -B '" + out.string() + "'",
                 fs::path(root_) / "cpack.log");
  ASSERT_EQ(rc, 0) << readFile(fs::path(root_) / "cpack.log");
  fs::path deb;
  // The packaging tool may leave other files here, so the package is found by its extension.
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty());
  ASSERT_EQ(shell("dpkg-deb -c '" + deb.string() + "'", fs::path(root_) / "contents.txt"), 0);
  std::string contents = readFile(fs::path(root_) / "contents.txt");
  // The leading dot belongs to the path as dpkg-deb lists it.
  for (const char* file :
       {"./usr/bin/heavysite", "./usr/share/heavysite/scenes/GamePlay.json",
        "./usr/share/applications/heavysite.desktop", "./usr/share/icons/hicolor/256x256/apps/heavysite.png"})
    EXPECT_NE(contents.find(file), std::string::npos) << file;
  ASSERT_EQ(shell("dpkg-deb -f '" + deb.string() + "' Depends", fs::path(root_) / "depends.txt"), 0);
  // Only the start of the library's package name is matched, so its suffix may differ between
  // systems.
  EXPECT_NE(readFile(fs::path(root_) / "depends.txt").find("libsdl2"), std::string::npos);
}

}  // namespace
