/*
 * Sends one echo request from the constructor and collects the answer through repeated isDone()
 * calls on a non-blocking socket. Construction either takes the simulated path, which opens no
 * socket, or parses the address, opens a socket and sends. The elapsed time doubles as the done
 * flag: it stays negative while waiting and is fixed once set. The socket is closed as soon as the
 * reply is read, sending fails or the ping is destroyed.
 */
#include "engine/services/Ping.h"

#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

struct State {
  Ping::Simulation simulation;
  int created = 0;
  unsigned short sequence = 0;
};

State& state() {
  static State s;
  return s;
}

// The Internet checksum: the data is summed as big-endian 16-bit words, an odd last byte padded
// with a zero, then the carries are folded back in and the result inverted. Folding can carry
// again, hence the loop: 0x1ffff becomes 0x10000, then 1, and the result is 0xfffe.
unsigned short checksum(const unsigned char* data, size_t size) {
  unsigned long sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<unsigned>(data[i] << 8 | data[i + 1]);
  if (size % 2) sum += static_cast<unsigned>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<unsigned short>(~sum & 0xffff);
}

}  // namespace

void Ping::simulate(Simulation answerAfterMs) { state().simulation = std::move(answerAfterMs); }
void Ping::stopSimulating() { state().simulation = nullptr; }
int Ping::created() { return state().created; }

Ping::Ping(std::string address) : address_(std::move(address)) {
  ++state().created;
  // The choice is made once per ping, so starting or stopping the simulation later does not affect
  // pings that already exist.
  if (state().simulation) {
    simulated_ = true;
    simulatedMs_ = state().simulation(address_);
    simulatedFrom_ = Time::realtimeSinceStartup();
    return;
  }
  in_addr a{};
  if (inet_pton(AF_INET, address_.c_str(), &a) != 1) {
    Log::error("Ping: not an IPv4 address");
    refused_ = true;
    return;
  }
  target_ = a.s_addr;
  if (!open() || !send()) {
    refused_ = true;
    closeSocket();
  }
}

Ping::~Ping() { closeSocket(); }

bool Ping::open() {
  socket_ = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  raw_ = socket_ >= 0;
  // Tried only when the raw socket is refused. raw_ stays false then, which changes how
  // readReplies() parses and matches packets.
  if (!raw_) socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  return socket_ >= 0;
}

bool Ping::send() {
  sequence_ = ++state().sequence;
  // Mixes the process id with the ping count so that pings alive together get different
  // identifiers, cut to the field's 16 bits.
  id_ = static_cast<unsigned short>((::getpid() * 31 + state().created) & 0xffff);
  std::array<unsigned char, 8 + 16> packet{};
  packet[0] = ICMP_ECHO;
  packet[4] = static_cast<unsigned char>(id_ >> 8);
  packet[5] = static_cast<unsigned char>(id_ & 0xff);
  packet[6] = static_cast<unsigned char>(sequence_ >> 8);
  packet[7] = static_cast<unsigned char>(sequence_ & 0xff);
  std::memcpy(packet.data() + 8, "heavysite ping..", 16);
  // The checksum field must still be zero while the sum is taken, so it is filled in last.
  unsigned short sum = checksum(packet.data(), packet.size());
  packet[2] = static_cast<unsigned char>(sum >> 8);
  packet[3] = static_cast<unsigned char>(sum & 0xff);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = target_;
  // Taken just before sending, so the round trip includes the send call itself.
  sentAt_ = std::chrono::steady_clock::now();
  ssize_t n = ::sendto(socket_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  return n == static_cast<ssize_t>(packet.size());
}

// Reads whatever has arrived; true when our echo reply is among it. A raw
// socket sees every ICMP message of the machine (its own request on loopback
// too), so type, source, identifier and sequence must all match.
bool Ping::readReplies() {
  std::array<unsigned char, 1500> buffer{};
  for (;;) {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    ssize_t n = ::recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (n < 0) return false;  // EAGAIN: nothing (more) yet
    // A raw socket delivers the IPv4 header too; its low four bits give the length in 32-bit
    // words, so 5 means the ICMP message starts at byte 20.
    size_t offset = raw_ ? static_cast<size_t>(buffer[0] & 0x0f) * 4 : 0;
    // Packets too short for the 8-byte ICMP header, or from another host, are skipped and reading
    // goes on, as our reply may be queued behind them.
    if (static_cast<size_t>(n) < offset + 8 || from.sin_addr.s_addr != target_) continue;
    const unsigned char* icmp = buffer.data() + offset;
    unsigned short id = static_cast<unsigned short>(icmp[4] << 8 | icmp[5]);
    unsigned short sequence = static_cast<unsigned short>(icmp[6] << 8 | icmp[7]);
    // A datagram socket's identifier is chosen by the kernel; it only delivers our own replies.
    if (icmp[0] == ICMP_ECHOREPLY && sequence == sequence_ && (!raw_ || id == id_)) return true;
  }
}

bool Ping::isDone() {
  if (time_ >= 0) return true;
  if (simulated_) {
    double elapsedMs = (Time::realtimeSinceStartup() - simulatedFrom_) * 1000.0;
    // The small slack absorbs rounding in the clock arithmetic, so an answer due at 50 ms is not
    // held back at 49.9999999.
    if (simulatedMs_ < 0 || elapsedMs + 1e-6 < simulatedMs_) return false;
    time_ = simulatedMs_;
    return true;
  }
  if (socket_ < 0 || !readReplies()) return false;
  auto elapsed = std::chrono::steady_clock::now() - sentAt_;
  // Whole milliseconds, rounded down: a reply within the first one gives 0, which is why waiting
  // is marked by -1 rather than 0.
  time_ = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  closeSocket();
  return true;
}

void Ping::closeSocket() {
  if (socket_ >= 0) ::close(socket_);
  // Resetting to -1 makes repeated calls harmless; the destructor calls this again after isDone()
  // has closed the socket, when the number may belong to another descriptor.
  socket_ = -1;
}

}  // namespace hs
