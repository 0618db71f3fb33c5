// The player's queue when the device's thread hands a done notice over: handled at once
// on that thread while the player waits with nothing to do, queued otherwise, and never
// two events handled at the same time.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "PlayerLoop.h"
#include "player/EventQueue.h"

namespace tunvox::test {
namespace {

using std::chrono::milliseconds;

Event done(int index) { return Event{EventKind::DeviceDone, index, 0, {}}; }

struct Handled {
  EventKind kind;
  int header;
  std::thread::id thread;
};

TEST(PlayerEventQueue, ADeliveredNoticeIsHandledOnItsOwnThreadWhileThePlayerIdles) {
  EventQueue queue;
  std::vector<Handled> handled;  // only ever touched by the thread holding the turn
  LoopThread loop(queue, [&](Event& e) { handled.push_back({e.kind, e.header, std::this_thread::get_id()}); });
  queue.deliver(done(1));
  queue.deliver(done(0));
  // Both handled before deliver() returned, here, in order; the loop never saw them.
  ASSERT_EQ(handled.size(), 2u);
  EXPECT_EQ(handled[0].header, 1);
  EXPECT_EQ(handled[1].header, 0);
  EXPECT_EQ(handled[0].thread, std::this_thread::get_id());
  EXPECT_EQ(handled[1].thread, std::this_thread::get_id());
  EXPECT_TRUE(queue.empty());
}

TEST(PlayerEventQueue, ANoticeWaitsBehindWhatIsQueued) {
  // No loop is serving: everything queues, and deliver() keeps the order of post().
  EventQueue queue;
  queue.post(Event{EventKind::DeviceOpen, 0, 0, {}});
  queue.deliver(done(0));
  EXPECT_EQ(queue.wait().kind, EventKind::DeviceOpen);
  const Event e = queue.wait();
  EXPECT_EQ(e.kind, EventKind::DeviceDone);
  EXPECT_EQ(e.header, 0);
}

TEST(PlayerEventQueue, ThePlayerIsHeldOffWhileADeliveredNoticeIsHandled) {
  EventQueue queue;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<EventKind> order;
  LoopThread loop(queue, [&](Event& e) {
    if (running.fetch_add(1) != 0) overlapped = true;
    order.push_back(e.kind);
    if (e.kind == EventKind::DeviceDone) {
      entered.set_value();
      released.wait();
    }
    running.fetch_sub(1);
  });
  auto device = std::async(std::launch::async, [&] { queue.deliver(done(0)); });
  entered.get_future().wait();
  // Stop requests arrive while the notice is handled: they wait their turn.
  queue.post(Event{EventKind::Stop, 0, 0, {}});
  queue.post(Event{EventKind::Stop, 0, 0, {}});
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(running.load(), 1);
  EXPECT_FALSE(queue.idle());  // a refill may still come from the handler
  release.set_value();
  device.get();
  // The loop handles the queued stops afterwards.
  while (!queue.idle()) std::this_thread::sleep_for(milliseconds(1));
  EXPECT_FALSE(overlapped.load());
  EXPECT_EQ(order, (std::vector<EventKind>{EventKind::DeviceDone, EventKind::Stop, EventKind::Stop}));
}

TEST(PlayerEventQueue, AHandlerThatWaitsTakesTheEventsItWaitsFor) {
  // A handler showing a box waits on the queue for the box's answer, on the device's
  // thread, while the loop is held off.
  EventQueue queue;
  std::thread::id waitedOn;
  int answer = -1;
  LoopThread loop(queue, [&](Event& e) {
    if (e.kind != EventKind::DeviceDone) return;
    std::thread box([&] { queue.post(Event{EventKind::BoxClosed, 0, 7, {}}); });
    const Event closed = queue.wait();
    box.join();
    waitedOn = std::this_thread::get_id();
    answer = closed.kind == EventKind::BoxClosed ? closed.code : -2;
  });
  queue.deliver(done(0));
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(waitedOn, std::this_thread::get_id());
  EXPECT_NE(waitedOn, loop.id());
}

}  // namespace
}  // namespace tunvox::test
