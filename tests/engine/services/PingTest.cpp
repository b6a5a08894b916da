/*
 * Checks pings in two ways: real ICMP echoes to the local machine, polled in wall-clock time, and
 * simulated ones answered on the engine clock. The simulator is static state, so the real tests
 * switch it off first and the simulated fixture switches it off afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/Ping.h"
#include "tests/support/EngineFixture.h"

namespace {

using hs::Ping;

// Polls a real ping for up to `seconds` of wall-clock time.
bool waitForReply(Ping& p, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (p.isDone()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A reply may arrive during the last sleep, so the ping is asked once more after the deadline.
  return p.isDone();
}

TEST(Ping, OneRealEchoToThisMachineIsAnswered) {
  hs::Log::setEcho(false);
  Ping::stopSimulating();
  Ping p("127.0.0.1");
  if (p.refused()) GTEST_SKIP() << "this sandbox refuses both raw and datagram ICMP sockets; no echo can be sent";
  EXPECT_EQ(p.time(), -1);
  ASSERT_TRUE(waitForReply(p, 2.0)) << "no echo reply from 127.0.0.1 within 2 s";
  EXPECT_GE(p.time(), 0);
  EXPECT_LT(p.time(), 120);
  EXPECT_TRUE(p.isDone());  // stays answered
}

TEST(Ping, TwoEchoesAtOnceEachGetTheirOwnReply) {
  Ping::stopSimulating();
  Ping a("127.0.0.1"), b("127.0.0.1");
  if (a.refused() || b.refused()) GTEST_SKIP() << "ICMP sockets are refused here";
  EXPECT_TRUE(waitForReply(a, 2.0));
  EXPECT_TRUE(waitForReply(b, 2.0));
}

TEST(Ping, AnAddressThatIsNotIPv4NeverAnswers) {
  hs::Log::setEcho(false);
  Ping::stopSimulating();
  // A host name is refused just like malformed text; only a full dotted IPv4 address will do.
  for (const char* address : {"", "localhost", "1.2.3", "::1", "127.0.0.1; rm -rf /"}) {
    Ping p(address);
    EXPECT_TRUE(p.refused()) << address;
    EXPECT_FALSE(p.isDone()) << address;
    EXPECT_EQ(p.time(), -1) << address;
  }
}

class SimulatedPing : public hs::test::EngineFixture {
protected:
  void TearDown() override {
    Ping::stopSimulating();
    EngineFixture::TearDown();
  }
};

TEST_F(SimulatedPing, AnswersAfterTheChosenTimeOnTheEngineClockOrNever) {
  // The callback returns the reply time in milliseconds, or -1 for an address that never answers.
  Ping::simulate([](const std::string& address) { return address == "10.0.0.1" ? 80 : -1; });
  // The count covers earlier pings too, so only its growth is compared.
  int before = Ping::created();
  Ping fast("10.0.0.1"), silent("10.0.0.2");
  EXPECT_EQ(Ping::created(), before + 2);
  frames(4);  // 67 ms
  EXPECT_FALSE(fast.isDone());
  frames(1);  // 83 ms
  EXPECT_TRUE(fast.isDone());
  EXPECT_EQ(fast.time(), 80);
  step(5);
  EXPECT_FALSE(silent.isDone());
  EXPECT_EQ(silent.time(), -1);
}

}  // namespace
