// The game on a data folder it cannot write (a read-only tmpfs mount; the
// tests run as root, where file modes stop nothing).
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunGame.h"
#include "tests/support/TinyMount.h"

namespace hs::test {
namespace {

using nlohmann::json;

// Runs the game once as its own process and returns its answers in script order, so an index
// matches a script line. The script goes into a separate folder because dataDir may be read-only.
std::vector<json> play(const std::string& dataDir, const std::string& script) {
  std::string file = freshDataFolder("notice-script") + "/script.txt";
  std::ofstream(file) << script;
  int exitCode = -1;
  auto answers = runGame({"--headless", "--data-dir", dataDir, "--script", file}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  return answers;
}

TEST(SavingNotice, AReadOnlyFolderKeepsTheProgressAndTellsThePlayerOnce) {
  TinyMount folder("notice", "2m");
  if (!folder.mounted()) GTEST_SKIP() << folder.error();
  // Saves 4321 while the folder is still writable, giving the next run something to load.
  auto first = play(folder.path(), "setpref int Cash 4321\nstep 0.5\nstatic SavingNotice.shownThisRun\n");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[2]["value"], false) << "a writable folder shows nothing";
  // Switches the same mount to read-only between the two runs, so the saved file stays in place.
  ASSERT_TRUE(folder.remount(true));

  // Answer 4 belongs to the setpref: it reports an error, yet answer 5 shows the new value in
  // memory. Answers 7 and 9 look 5 and 15 seconds after that.
  auto a =
      play(folder.path(),
           "pref Cash\nstep 0.5\nstatic SavingNotice.shownThisRun\nget /SavingNotice/Message\n"
           "setpref int Cash 5000\npref Cash\nstep 5\nget /SavingNotice/Message\nstep 10\nget /SavingNotice/Message\n");
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a[0]["value"], 4321) << "the saved progress is shown, not a fresh player";
  EXPECT_EQ(a[2]["value"], true);
  EXPECT_EQ(a[3]["activeInHierarchy"], true);
  EXPECT_TRUE(a[4].contains("error")) << a[4].dump();
  EXPECT_EQ(a[5]["value"], 5000) << "the run goes on with the new value";
  EXPECT_EQ(a[7]["activeInHierarchy"], false) << "a short notice";
  EXPECT_EQ(a[9]["activeInHierarchy"], false) << "shown once a run";
}

}  // namespace
}  // namespace hs::test
