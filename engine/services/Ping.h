#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace hs {

// One ICMP echo to an IPv4 address, sent when the ping is created and
// answered across frames: isDone() looks for the reply without waiting. As
// root it uses a raw ICMP socket, otherwise a datagram ICMP socket; when the
// system refuses both the ping simply never answers.
class Ping {
public:
  explicit Ping(std::string address);
  ~Ping();
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  // True once the reply has come.
  bool isDone();
  // The round trip in milliseconds; -1 until the reply has come.
  int time() const { return time_; }
  const std::string& ip() const { return address_; }
  // No socket could be opened or the address is not IPv4; reads as no answer.
  bool refused() const { return refused_; }

  // Tests: pings created afterwards send nothing and answer after the
  // milliseconds the function returns for their address (negative: never),
  // measured on the engine's real-time clock.
  using Simulation = std::function<int(const std::string& address)>;
  static void simulate(Simulation answerAfterMs);
  static void stopSimulating();
  static int created();  // pings created since start, simulated or real

private:
  bool open();
  bool send();
  bool readReplies();
  void closeSocket();

  std::string address_;
  int time_ = -1;
  bool refused_ = false;
  bool raw_ = false;
  int socket_ = -1;
  unsigned short id_ = 0, sequence_ = 0;
  unsigned int target_ = 0;  // network byte order
  std::chrono::steady_clock::time_point sentAt_;
  int simulatedMs_ = -1;
  double simulatedFrom_ = 0.0;
  bool simulated_ = false;
};

}  // namespace hs
