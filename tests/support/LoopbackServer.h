#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace hs::test {

// What the server answers to a GET of one path.
struct LoopbackReply {
  LoopbackReply(int status = 200, std::string body = {}, std::string contentType = "text/plain")
      : status(status), body(std::move(body)), contentType(std::move(contentType)) {}

  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::chrono::milliseconds delay{0};                        // waited before answering; cut short when the server stops
  std::vector<std::pair<std::string, std::string>> headers;  // extra headers, e.g. Location
  bool chunked = false;                                      // sent without Content-Length, in chunks
};

struct LoopbackRequest {
  std::string path;
  std::multimap<std::string, std::string> query;
  std::multimap<std::string, std::string> headers;
};

// A real HTTP server on 127.0.0.1 for tests, on a free port, with its own
// thread. Paths nobody registered answer 404. It stops in the destructor.
class LoopbackServer {
public:
  using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path (which starts with '/').
  std::string url(const std::string& path) const;

  // Routes are exact paths without the query; a later one replaces an earlier one.
  void get(const std::string& path, LoopbackReply reply);
  void get(const std::string& path, Handler handler);
  void redirect(const std::string& path, const std::string& location, int status = 302);

  // GETs received for path (any query), including unregistered ones.
  int requests(const std::string& path) const;
  int totalRequests() const;

private:
  LoopbackReply answer(const LoopbackRequest& request);
  void wait(std::chrono::milliseconds delay);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Handler> routes_;
  std::map<std::string, int> counts_;
};

}  // namespace hs::test
