// SDL's output loop sleeps after every block for as long as its driver says; the driver
// that writes the sound to a file (SDL_AUDIODRIVER=disk) says SDL_DISKAUDIODELAY
// milliseconds, and asks for the sleep also when that is 0, to write as fast as it can.
// A sleep of no length is still a system call, and a dear one where the timer is
// virtual: some 20 microseconds of CPU time per block, a third of what writing a long
// sound to a file costs. This program's own definition of the C library's sleep, which
// the SDL library binds to, ends such a sleep at once; every other sleep goes to the
// system as before.

#include <cerrno>
#include <ctime>

extern "C" int nanosleep(const struct timespec* request, struct timespec* remaining) {
  if (request != nullptr && request->tv_sec == 0 && request->tv_nsec == 0) return 0;
  // What the C library's own does: the same sleep on the wall clock, errors in errno.
  const int error = clock_nanosleep(CLOCK_REALTIME, 0, request, remaining);
  if (error == 0) return 0;
  errno = error;
  return -1;
}
