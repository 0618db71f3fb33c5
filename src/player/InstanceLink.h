#pragma once
// One player at a time. The running player holds a lock file and listens on a local
// socket, both in the user's runtime folder; a second start that finds the lock held
// sends the stop request through the socket and waits until it has been handled. A
// socket left by a crashed player is replaced, since its lock went with the process.

#include <string>
#include <thread>

#include "player/EventQueue.h"

namespace tunvox {

class InstanceLink {
public:
  enum class Start {
    First,     // this is the only player: play
    StopSent,  // another player was running and has been stopped
    NoAnswer,  // another player holds the lock but cannot be reached
  };

  explicit InstanceLink(std::string folder);
  ~InstanceLink();
  InstanceLink(const InstanceLink&) = delete;
  InstanceLink& operator=(const InstanceLink&) = delete;

  Start start();
  // Posts each stop request that arrives to the queue, until the link is closed.
  void listen(EventQueue& queue);
  void close();

  // XDG_RUNTIME_DIR, or a private folder of this user under the temporary folder; empty
  // when neither can be used safely.
  static std::string runtimeFolder();

  // One connection to the listening socket, as the running player takes it: a stop
  // request ("stop" and a line end, within a second) is posted to the queue, and the
  // connection is answered ("done") and closed once the player has handled it; anything
  // else closes the connection at once. Returns whether it was a stop request.
  static bool takeRequest(int connection, EventQueue& queue);

  std::string lockPath() const { return folder_ + "/tunvox.lock"; }
  std::string socketPath() const { return folder_ + "/tunvox.sock"; }

private:
  bool tryLock();
  bool sendStop();
  void serve(EventQueue& queue);

  std::string folder_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::thread listener_;
};

}  // namespace tunvox
