// The stop message a second tunvox sends through the local socket, as the running player
// takes it: the bytes arrive on one end of a connected socket pair and the player's side
// reads them. Property: a stop request is posted exactly when the bytes begin with
// "stop\n", and it is then answered with "done\n"; anything else is never answered, only
// closed; nothing else is ever posted.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#include "player/EventQueue.h"
#include "player/InstanceLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tunvox;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 0;
  // More than a socket buffer would block the writer; the player reads 16 bytes at most.
  const std::size_t sent = size < 4096 ? size : 4096;
  if (sent > 0 && send(pair[0], data, sent, MSG_NOSIGNAL) != static_cast<ssize_t>(sent)) __builtin_trap();
  shutdown(pair[0], SHUT_WR);  // an empty message ends at once instead of after a second
  EventQueue queue;
  const bool isStop = InstanceLink::takeRequest(pair[1], queue);
  const bool expected = sent >= 5 && std::memcmp(data, "stop\n", 5) == 0;
  if (isStop != expected || queue.empty() == isStop) __builtin_trap();
  char answer[8] = {};
  if (isStop) {
    Event e = queue.wait();
    if (e.kind != EventKind::Stop || !e.handled || !queue.empty()) __builtin_trap();
    e.handled();
    if (recv(pair[0], answer, sizeof answer, 0) != 5 || std::memcmp(answer, "done\n", 5) != 0) __builtin_trap();
  }
  // Closed, nothing more (a reset when the player left bytes of the message unread).
  if (recv(pair[0], answer, sizeof answer, 0) > 0) __builtin_trap();
  close(pair[0]);
  return 0;
}
