// The player's queue: done notices from the device's thread through their lock-free ring,
// everything else through the locked queue, one event at a time for the player.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "player/EventQueue.h"

namespace tunvox::test {
namespace {

using std::chrono::milliseconds;

TEST(PlayerEventQueue, DoneNoticesComeFirstAndInTheirOrder) {
  EventQueue queue;
  queue.post(Event{EventKind::DeviceOpen, 0, 0, {}});
  EXPECT_TRUE(queue.postDeviceDone(1));
  EXPECT_TRUE(queue.postDeviceDone(0));
  EXPECT_FALSE(queue.empty());
  std::vector<std::pair<EventKind, int>> got;
  for (int i = 0; i < 3; ++i) {
    const Event e = queue.wait();
    got.emplace_back(e.kind, e.header);
  }
  EXPECT_EQ(got, (std::vector<std::pair<EventKind, int>>{
                     {EventKind::DeviceDone, 1}, {EventKind::DeviceDone, 0}, {EventKind::DeviceOpen, 0}}));
  EXPECT_TRUE(queue.empty());
}

TEST(PlayerEventQueue, ADoneNoticeWakesAWaitingPlayer) {
  EventQueue queue;
  auto player = std::async(std::launch::async, [&] { return queue.wait(); });
  EXPECT_EQ(player.wait_for(milliseconds(50)), std::future_status::timeout);
  std::thread device([&] { queue.postDeviceDone(1); });
  device.join();
  ASSERT_EQ(player.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  const Event e = player.get();
  EXPECT_EQ(e.kind, EventKind::DeviceDone);
  EXPECT_EQ(e.header, 1);
}

// Many notices from a device thread while the player takes them: none lost, none
// doubled, none out of order.
TEST(PlayerEventQueue, NoticesFromAnotherThreadArriveWholeAndInOrder) {
  EventQueue queue;
  constexpr int kNotices = 20000;
  std::thread device([&] {
    for (int i = 0; i < kNotices; ++i)
      while (!queue.postDeviceDone(i % 1000)) std::this_thread::yield();  // full: the player catches up
  });
  for (int i = 0; i < kNotices; ++i) {
    const Event e = queue.wait();
    ASSERT_EQ(e.kind, EventKind::DeviceDone);
    ASSERT_EQ(e.header, i % 1000) << "notice " << i;
  }
  device.join();
  EXPECT_TRUE(queue.empty());
}

TEST(PlayerEventQueue, AFullRingRefusesAndKeepsWhatItHolds) {
  EventQueue queue;
  int accepted = 0;
  while (queue.postDeviceDone(accepted) && accepted < 1000) ++accepted;
  EXPECT_GE(accepted, 2);  // the two buffers of the protocol, at least
  EXPECT_LT(accepted, 1000);
  for (int i = 0; i < accepted; ++i) EXPECT_EQ(queue.wait().header, i);
  EXPECT_TRUE(queue.postDeviceDone(7));
  EXPECT_EQ(queue.wait().header, 7);
}

TEST(PlayerEventQueue, RequeuedEventsComeBackFirstInTheirOrder) {
  EventQueue queue;
  queue.post(Event{EventKind::Stop, 0, 0, {}});
  queue.requeueFront({Event{EventKind::DeviceOpen, 0, 0, {}}, Event{EventKind::BoxClosed, 0, 3, {}}});
  EXPECT_EQ(queue.wait().kind, EventKind::DeviceOpen);
  EXPECT_EQ(queue.wait().kind, EventKind::BoxClosed);
  EXPECT_EQ(queue.wait().kind, EventKind::Stop);
}

}  // namespace
}  // namespace tunvox::test
