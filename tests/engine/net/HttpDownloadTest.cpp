#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "engine/net/HttpDownload.h"
#include "engine/platform/Log.h"
#include "tests/support/LoopbackServer.h"

namespace hs {
namespace {

using namespace std::chrono_literals;
using State = HttpDownload::State;
using test::LoopbackReply;

constexpr double kWaitSeconds = 10;

std::string bytePattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31) % 256);  // zeros every 256 bytes
  return bytes;
}

class HttpDownloadTest : public ::testing::Test {
protected:
  void TearDown() override {
    // A test that failed half-way must not leave transfers to the next one.
    HttpDownloads::waitAll(kWaitSeconds);
    EXPECT_EQ(HttpDownloads::running(), 0u);
  }

  std::shared_ptr<HttpDownload> fetch(const std::string& url, HttpOptions options = {}) {
    auto download = HttpDownload::start(url, options);
    HttpDownloads::waitAll(kWaitSeconds);
    EXPECT_TRUE(download->isDone()) << url;
    return download;
  }

  test::LoopbackServer server;
};

// A file in the temp folder, removed with the test.
class TempFile {
public:
  explicit TempFile(const std::string& contents)
      : path_(std::filesystem::temp_directory_path() /
              ("hs_download_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string url() const { return "file://" + path_.string(); }

private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// A bare TCP listener that only tells whether anyone connected.
class ConnectionWitness {
public:
  ConnectionWitness() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bool ok = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
              ::listen(fd_, 8) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    EXPECT_TRUE(ok) << "cannot listen on 127.0.0.1";
    port_ = ntohs(address.sin_port);
  }
  ~ConnectionWitness() { ::close(fd_); }
  int port() const { return port_; }
  bool sawConnection() {
    int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(HttpDownloadTest, TextBodyArrives) {
  server.get("/hello", {200, "hello, site", "text/plain"});
  auto download = fetch(server.url("/hello"));
  EXPECT_EQ(download->state(), State::Done);
  EXPECT_EQ(download->status(), 200);
  EXPECT_EQ(download->body(), "hello, site");
  EXPECT_EQ(download->error(), "");
  EXPECT_EQ(server.requests("/hello"), 1);
}

TEST_F(HttpDownloadTest, BinaryBytesStayIntactWithAndWithoutLength) {
  const std::string bytes = bytePattern(200'000);
  for (bool chunked : {false, true}) {
    LoopbackReply reply{200, bytes, "application/octet-stream"};
    reply.chunked = chunked;
    server.get("/blob", reply);
    auto download = fetch(server.url("/blob"));
    EXPECT_EQ(download->state(), State::Done) << "chunked " << chunked << ": " << download->error();
    EXPECT_EQ(download->body().size(), bytes.size()) << "chunked " << chunked;
    EXPECT_TRUE(download->body() == bytes) << "chunked " << chunked;
  }
}

TEST_F(HttpDownloadTest, ErrorStatusesFail) {
  server.get("/gone", {404, "no such page"});
  server.get("/broken", {500, "stack trace"});
  server.get("/forbidden", {403, "go away"});
  struct Case {
    std::string path;
    long status;
  } cases[] = {{"/gone", 404}, {"/broken", 500}, {"/forbidden", 403}, {"/never-registered", 404}};
  for (const auto& c : cases) {
    auto download = fetch(server.url(c.path));
    EXPECT_EQ(download->state(), State::Failed) << c.path;
    EXPECT_EQ(download->status(), c.status) << c.path;
    EXPECT_EQ(download->error(), "HTTP " + std::to_string(c.status)) << c.path;
    EXPECT_EQ(download->body(), "") << c.path;
  }
}

TEST_F(HttpDownloadTest, RedirectsAreFollowedUpToTheLimit) {
  // /hop/0 -> /hop/1 -> ... -> /hop/6, which answers.
  for (int i = 0; i < 6; ++i) server.redirect("/hop/" + std::to_string(i), "/hop/" + std::to_string(i + 1));
  server.get("/hop/6", {200, "arrived"});
  HttpOptions threeHops;
  threeHops.maxRedirects = 3;

  auto tooFar = fetch(server.url("/hop/2"), threeHops);
  EXPECT_EQ(tooFar->state(), State::Failed);
  EXPECT_NE(tooFar->error().find("redirect"), std::string::npos) << tooFar->error();
  EXPECT_EQ(server.requests("/hop/6"), 0);

  auto within = fetch(server.url("/hop/3"), threeHops);
  EXPECT_EQ(within->state(), State::Done) << within->error();
  EXPECT_EQ(within->status(), 200);
  EXPECT_EQ(within->body(), "arrived");
  EXPECT_EQ(server.requests("/hop/6"), 1);

  HttpOptions noHops;
  noHops.maxRedirects = 0;
  EXPECT_EQ(fetch(server.url("/hop/5"), noHops)->state(), State::Failed);
}

TEST_F(HttpDownloadTest, RedirectCannotLeaveHttp) {
  TempFile secret("local secret");
  ConnectionWitness witness;
  server.redirect("/to-file", secret.url());
  server.redirect("/to-ftp", "ftp://127.0.0.1:" + std::to_string(witness.port()) + "/x");
  for (const char* path : {"/to-file", "/to-ftp"}) {
    auto download = fetch(server.url(path));
    EXPECT_EQ(download->state(), State::Failed) << path;
    EXPECT_EQ(download->body(), "") << path;
  }
  EXPECT_FALSE(witness.sawConnection());
}

TEST_F(HttpDownloadTest, SlowServerTimesOut) {
  LoopbackReply slow{200, "late"};
  slow.delay = 5s;  // cut short when the server stops
  server.get("/slow", slow);
  HttpOptions options;
  options.timeoutSeconds = 0.2;
  auto download = fetch(server.url("/slow"), options);
  EXPECT_EQ(download->state(), State::Failed);
  EXPECT_NE(download->error().find("Timeout was reached"), std::string::npos) << download->error();
  EXPECT_EQ(download->status(), 0);
}

TEST_F(HttpDownloadTest, BodyAboveLimitFails) {
  constexpr size_t kLimit = 1000;
  HttpOptions options;
  options.maxBytes = kLimit;
  // Announced length is refused early; a chunked body is cut off on arrival.
  for (bool chunked : {false, true}) {
    for (size_t size : {kLimit, kLimit + 1, 50 * kLimit}) {
      LoopbackReply reply{200, std::string(size, 'x')};
      reply.chunked = chunked;
      server.get("/big", reply);
      auto download = fetch(server.url("/big"), options);
      std::string label = "chunked " + std::to_string(chunked) + ", size " + std::to_string(size);
      if (size <= kLimit) {
        EXPECT_EQ(download->state(), State::Done) << label << ": " << download->error();
        EXPECT_EQ(download->body().size(), size) << label;
      } else {
        EXPECT_EQ(download->state(), State::Failed) << label;
        EXPECT_EQ(download->error(), "body larger than 1000 bytes") << label;
        EXPECT_EQ(download->body(), "") << label;
      }
    }
  }
}

TEST_F(HttpDownloadTest, FileUrlsAreRead) {
  const std::string bytes = bytePattern(5000);
  TempFile file(bytes);
  auto present = fetch(file.url());
  EXPECT_EQ(present->state(), State::Done) << present->error();
  EXPECT_EQ(present->status(), 0);
  EXPECT_TRUE(present->body() == bytes);

  auto missing = fetch("file:///nonexistent/hs_download_missing.txt");
  EXPECT_EQ(missing->state(), State::Failed);
  EXPECT_EQ(missing->status(), 0);
  EXPECT_NE(missing->error(), "");

  HttpOptions small;
  small.maxBytes = 100;
  EXPECT_EQ(fetch(file.url(), small)->error(), "body larger than 100 bytes");
}

TEST_F(HttpDownloadTest, OtherSchemesFailWithoutConnecting) {
  ConnectionWitness witness;
  std::string target = "127.0.0.1:" + std::to_string(witness.port()) + "/x";
  for (const char* scheme : {"ftp", "gopher", "dict", "telnet", "ldap", "smtp", "imap"}) {
    auto download = fetch(std::string(scheme) + "://" + target);
    EXPECT_EQ(download->state(), State::Failed) << scheme;
    EXPECT_NE(download->error(), "") << scheme;
    EXPECT_FALSE(witness.sawConnection()) << scheme;
  }
  // The witness does see a client that is let through.
  HttpOptions brief;
  brief.timeoutSeconds = 0.2;
  EXPECT_EQ(fetch("http://" + target, brief)->state(), State::Failed);
  EXPECT_TRUE(witness.sawConnection());
}

TEST_F(HttpDownloadTest, PollDoesNotWaitForASlowServer) {
  LoopbackReply slow{200, "late"};
  slow.delay = 5s;
  server.get("/slow", slow);
  auto download = HttpDownload::start(server.url("/slow"));
  for (int frame = 0; frame < 5; ++frame) {
    HttpDownloads::poll();
    EXPECT_EQ(download->state(), State::Running);
  }
  EXPECT_EQ(HttpDownloads::running(), 1u);

  download->cancel();
  EXPECT_EQ(download->state(), State::Failed);
  EXPECT_EQ(download->error(), "cancelled");
  EXPECT_EQ(HttpDownloads::running(), 0u);
  download->cancel();  // a second cancel changes nothing
  EXPECT_EQ(download->error(), "cancelled");
}

TEST_F(HttpDownloadTest, ManyDownloadsRunTogether) {
  server.get("/echo", [](const test::LoopbackRequest& request) {
    return LoopbackReply{200, "item " + request.query.find("n")->second};
  });
  std::vector<std::shared_ptr<HttpDownload>> downloads;
  for (int n = 0; n < 20; ++n) downloads.push_back(HttpDownload::start(server.url("/echo?n=" + std::to_string(n))));
  EXPECT_EQ(HttpDownloads::running(), 20u);
  HttpDownloads::waitAll(kWaitSeconds);
  for (int n = 0; n < 20; ++n) EXPECT_EQ(downloads[n]->body(), "item " + std::to_string(n));
  EXPECT_EQ(server.requests("/echo"), 20);
}

TEST_F(HttpDownloadTest, DroppedHandleStillFinishes) {
  server.get("/fire", {200, "and forget"});
  HttpDownload::start(server.url("/fire"));
  EXPECT_EQ(HttpDownloads::running(), 1u);
  HttpDownloads::waitAll(kWaitSeconds);
  EXPECT_EQ(HttpDownloads::running(), 0u);
  EXPECT_EQ(server.requests("/fire"), 1);
}

TEST_F(HttpDownloadTest, FailureLogNamesThePathButNoSecrets) {
  server.get("/ok", {200, "body-text-never-logged"});
  Log::clearHistory();
  fetch("http://player:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/missing?token=s3cr3t#frag");
  fetch(server.url("/ok?key=s3cr3t"));
  EXPECT_TRUE(Log::contains("/missing"));
  EXPECT_TRUE(Log::contains("HTTP 404"));
  for (const char* secret : {"s3cr3t", "hunter2", "player", "frag", "body-text-never-logged"})
    EXPECT_FALSE(Log::contains(secret)) << secret;
}

}  // namespace
}  // namespace hs
