#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <stdexcept>

namespace hs::test {
namespace {

// Multimaps keep repeated names. The copied headers compare by exact case, so look them up as the
// client sent them.
LoopbackRequest toRequest(const httplib::Request& in) {
  LoopbackRequest request;
  request.path = in.path;
  request.query.insert(in.params.begin(), in.params.end());
  request.headers.insert(in.headers.begin(), in.headers.end());
  return request;
}

void sendChunked(httplib::Response& out, const LoopbackReply& reply) {
  // The provider is called after the route handler has returned and its reply is gone, so the body
  // lives in a shared pointer.
  auto body = std::make_shared<std::string>(reply.body);
  out.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
    constexpr size_t kChunk = 4096;
    // A 10000-byte body goes out as 4096, 4096 and 1808 bytes, and done() follows the write at
    // offset 8192. An empty body writes nothing and is done at once.
    if (offset < body->size()) sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
    if (offset + kChunk >= body->size()) sink.done();
    return true;
  });
}

void fill(httplib::Response& out, const LoopbackReply& reply) {
  out.status = reply.status;
  for (const auto& [name, value] : reply.headers) out.set_header(name, value);
  if (reply.chunked) sendChunked(out, reply);
  else out.set_content(reply.body, reply.contentType);
}

}  // namespace

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  // One catch-all route, so routes can be added while the server runs.
  server_->Get(".*", [this](const httplib::Request& in, httplib::Response& out) {
    LoopbackReply reply = answer(toRequest(in));
    wait(reply.delay);
    fill(out, reply);
  });
  // An idle keep-alive connection holds stop() up for its whole timeout, so
  // every response closes its connection.
  server_->set_keep_alive_max_count(1);
  // Binding before the thread starts makes the port known to url() as soon as the constructor
  // returns. A failed bind throws while there is no thread to join.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ < 0) throw std::runtime_error("loopback server could not bind 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() does nothing before the accept loop runs, so wait for it.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // Setting the flag under the mutex keeps a delayed reply from missing it between its check and
    // its sleep. Delayed replies must wake before stop() and join(), which would otherwise last as
    // long as the delay.
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::get(const std::string& path, LoopbackReply reply) {
  get(path, [reply](const LoopbackRequest&) { return reply; });
}

void LoopbackServer::get(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
}

void LoopbackServer::redirect(const std::string& path, const std::string& location, int status) {
  LoopbackReply reply;
  reply.status = status;
  reply.headers.push_back({"Location", location});
  get(path, reply);
}

int LoopbackServer::requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = counts_.find(path);
  return found == counts_.end() ? 0 : found->second;
}

int LoopbackServer::totalRequests() const {
  std::lock_guard lock(mutex_);
  int total = 0;
  for (const auto& [path, count] : counts_) total += count;
  return total;
}

LoopbackReply LoopbackServer::answer(const LoopbackRequest& request) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so requests that end in 404 are included.
    ++counts_[request.path];
    auto found = routes_.find(request.path);
    // Copied, so the handler stays valid if its route is replaced while it runs.
    if (found != routes_.end()) handler = found->second;
  }
  // Outside the lock: a handler may take its time or ask for counts.
  if (!handler) return LoopbackReply{404, "not found"};
  return handler(request);
}

void LoopbackServer::wait(std::chrono::milliseconds delay) {
  if (delay.count() <= 0) return;
  // The lock is released during the sleep, so other requests go on. The predicate ignores stray
  // wake-ups and returns at once if the server is already stopping.
  std::unique_lock lock(mutex_);
  stopping_.wait_for(lock, delay, [this] { return stopped_; });
}

}  // namespace hs::test
