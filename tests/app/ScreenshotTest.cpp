// The game binary's window runs: a scripted screenshot, the console command,
// and the clear refusal when there is no display.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/engine/render/TestDisplay.h"
#include "tests/support/RunGame.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The exit code stays -1 when the game can't be started or is ended by a signal, which sets it
// apart from the 0, 2 and 3 the tests expect.
struct GameRun {
  int exitCode = -1;
  std::string stdoutText, stderrText;
};

// A file that is not there reads as empty text.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the game with `args` and the environment `env`, capturing both outputs.
GameRun runGame(const std::vector<std::string>& args, char** env, const std::string& dir) {
  std::vector<std::string> all = {HS_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, so that list has to be complete first: growing it
  // later could move them.
  for (auto& a : all) argv.push_back(a.data());
  // The argument list has to end with a null pointer, as does the environment in `env`.
  argv.push_back(nullptr);
  std::string out = dir + "/stdout.txt", err = dir + "/stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With empty input the game can't wait for somebody to type.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  GameRun r;
  // posix_spawn returns an error number directly, zero meaning that the process was started.
  if (posix_spawn(&pid, HS_BINARY, &actions, nullptr, argv.data(), env) == 0) {
    int status = 0;
    // Waiting first means the output files are finished when they are read below.
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  r.stdoutText = slurp(out);
  r.stderrText = slurp(err);
  return r;
}

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  glm::ivec3 at(int x, int y) const {
    // Rows follow one another from the top, three bytes to a pixel: in a picture 1280 wide, point
    // (300, 145) starts at (145 * 1280 + 300) * 3 = 557700. Nothing checks the range, so callers
    // check the size first.
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

Png readPng(const std::string& path) {
  Png png;
  int n = 0;
  // The last argument asks for three channels whatever the file holds; `n` receives the file's own
  // count. A file that can't be read gives null and leaves `rgb` empty.
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &n, 3);
  if (data) png.rgb.assign(data, data + static_cast<size_t>(png.width) * png.height * 3);
  stbi_image_free(data);
  return png;
}

TEST(Screenshot, AScriptedRunSavesTheWindowAfterTheGivenTimeAndExits) {
  std::string error;
  ASSERT_TRUE(hs::test::ensureDisplay(error)) << error;
  std::string dir = hs::test::freshDataFolder("shot");
  // The script takes the early picture itself; the command line asks for the late one, a second of
  // play afterwards.
  std::ofstream(dir + "/script.txt") << "setpref int FirstModeC_LevelChoice 1\nload GamePlay\nframes 1\n"
                                        "screenshot "
                                     << dir << "/early.png\n";
  GameRun r =
      runGame({"--data-dir", dir, "--script", dir + "/script.txt", "--screenshot", dir + "/late.png", "--after", "1"},
              environ, dir);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_NE(r.stdoutText.find("\"saved\""), std::string::npos) << "the console command answered: " << r.stdoutText;
  Png early = readPng(dir + "/early.png"), late = readPng(dir + "/late.png");
  // These checks are fatal because the colour samples below would read outside an empty picture.
  ASSERT_EQ(late.width, 1280);
  ASSERT_EQ(late.height, 720);
  ASSERT_EQ(early.width, 1280);
  // The briefing's yellow title bar is drawn across the upper middle in both.
  for (const Png* p : {&early, &late}) {
    // Yellow shows as red and green both well above blue; comparing channels leaves room for small
    // differences in shade.
    glm::ivec3 title = p->at(300, 145);
    EXPECT_GT(title.r, title.b + 100) << "title bar";
    EXPECT_GT(title.g, title.b + 80) << "title bar";
  }
  // One differing byte is enough for this.
  EXPECT_NE(early.rgb, late.rgb) << "a second of the briefing has typed more of the objective";
  // No temporary files are left beside the pictures.
  for (auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(Screenshot, TheGameDrawsAlikeOnAnOpenGlEsContextAndRefusesAnUnknownContext) {
  std::string error;
  ASSERT_TRUE(hs::test::ensureDisplay(error)) << error;
  std::string dir = hs::test::freshDataFolder("context");
  std::ofstream(dir + "/script.txt") << "setpref int FirstModeC_LevelChoice 1\nload GamePlay\n";
  // Both runs share the script, the folder and the delay, so the context is the only setting that
  // differs.
  auto shoot = [&](const std::string& context, const std::string& file) {
    return runGame({"--data-dir", dir, "--set", "render.context=" + context, "--script", dir + "/script.txt",
                    "--screenshot", dir + "/" + file, "--after", "0.5"},
                   environ, dir);
  };
  GameRun desktop = shoot("gl33", "gl.png");
  ASSERT_EQ(desktop.exitCode, 0) << desktop.stderrText;
  GameRun es = shoot("gles3", "es.png");
  ASSERT_EQ(es.exitCode, 0) << es.stderrText;
  EXPECT_NE(es.stderrText.find("OpenGL ES"), std::string::npos) << "the log names the context: " << es.stderrText;
  Png a = readPng(dir + "/gl.png"), b = readPng(dir + "/es.png");
  ASSERT_EQ(a.rgb.size(), b.rgb.size());
  // Two unreadable pictures would also be equal in size, at zero bytes, and the mean below would
  // then divide by zero.
  ASSERT_FALSE(a.rgb.empty());
  double difference = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i)
    difference += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  // The mean difference per colour byte, out of 255. A few changed edge pixels hardly move it,
  // while a missing panel or wrong lighting over much of the picture does.
  EXPECT_LT(difference / static_cast<double>(a.rgb.size()), 2.0) << "the same level and screens on both contexts";

  GameRun unknown = shoot("vulkan", "no.png");
  // A refused setting ends with 2, a missing display with 3, so the two can be told apart.
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.stderrText.find("render.context"), std::string::npos) << unknown.stderrText;
  EXPECT_FALSE(std::filesystem::exists(dir + "/no.png"));
}

TEST(Screenshot, TheHeadlessConsoleSaysScreenshotsNeedTheWindow) {
  std::string dir = hs::test::freshDataFolder("headless-shot");
  auto answers = hs::test::runGameScript("screenshot " + dir + "/x.png\n", dir);
  ASSERT_EQ(answers.size(), 1u);
  // The default text makes an answer without an error fail this check instead of throwing.
  EXPECT_NE(answers[0].value("error", "").find("window"), std::string::npos) << answers[0].dump();
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
}

TEST(Screenshot, WithoutADisplayTheWindowedGameExplainsAndFails) {
  std::vector<std::string> kept;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // The equals sign is part of each prefix, so only these exact names are left out. The list is
    // a copy: the test program's own environment keeps its display for the other tests.
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0)
      continue;
    kept.push_back(v);
  }
  std::vector<char*> env;
  // Taken only after `kept` is complete, for the same reason as the argument pointers in runGame.
  for (auto& v : kept) env.push_back(v.data());
  env.push_back(nullptr);
  std::string dir = hs::test::freshDataFolder("no-display");
  GameRun r = runGame({"--data-dir", dir}, env.data(), dir);
  // No --headless is given here, so the game has to try for a window and fail.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.stderrText.find("no display"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find("--headless"), std::string::npos) << "it says what to do instead";
}

}  // namespace
