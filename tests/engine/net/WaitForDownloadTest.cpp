#include <chrono>
#include <thread>

#include "engine/core/Describe.h"
#include "engine/net/WaitForDownload.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

namespace hs {
namespace {

using namespace std::chrono_literals;

// Fetches one address inside a routine and records what it saw.
class FetchProbe : public Component {
public:
  std::string url;
  std::shared_ptr<HttpDownload> download;
  long resumedAtFrame = -1;

  Routine fetch() {
    download = HttpDownload::start(url);
    co_await waitForDownload(download);
    resumedAtFrame = Time::frameCount();
  }
  void start() override { startRoutine(fetch()); }
};

const bool registered = describe<FetchProbe>("FetchProbe").field("url", &FetchProbe::url).done();

class WaitForDownloadTest : public test::EngineFixture {
protected:
  FetchProbe& probe(const std::string& url) {
    loadJson("Probe", {{"objects", {{{"name", "Probe"}, {"components", {{{"type", "FetchProbe"}, {"url", url}}}}}}}});
    frames(1);
    return *at("/Probe")->getComponent<FetchProbe>();
  }
  // Ticks frames until `done` or 5 s of real time.
  template <class Done>
  bool runUntil(Done done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }

  test::LoopbackServer server;
};

TEST_F(WaitForDownloadTest, TheRoutineGoesOnOnceTheFramesHaveFinishedTheDownload) {
  server.get("/list.json", test::LoopbackReply{200, "{\"Version\": 1}"});
  FetchProbe& p = probe(server.url("/list.json"));
  EXPECT_EQ(p.resumedAtFrame, -1);  // nothing waits inside a frame
  ASSERT_TRUE(runUntil([&] { return p.resumedAtFrame >= 0; }));
  EXPECT_EQ(p.download->state(), HttpDownload::State::Done);
  EXPECT_EQ(p.download->body(), "{\"Version\": 1}");
  EXPECT_EQ(p.resumedAtFrame, Time::frameCount());  // resumed in the frame that finished it
}

TEST_F(WaitForDownloadTest, ARoutineThatDiesCancelsItsDownload) {
  test::LoopbackReply slow{200, "late"};
  slow.delay = 3000ms;
  server.get("/slow", slow);
  FetchProbe& p = probe(server.url("/slow"));
  auto download = p.download;
  ASSERT_TRUE(runUntil([&] { return server.requests("/slow") == 1; }));
  destroy(at("/Probe"));
  frames(1);
  EXPECT_EQ(download->state(), HttpDownload::State::Failed);
  EXPECT_EQ(download->error(), "cancelled");
  EXPECT_EQ(HttpDownloads::running(), 0u);
}

}  // namespace
}  // namespace hs
