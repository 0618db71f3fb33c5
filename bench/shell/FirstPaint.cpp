// bench_first_paint COMMAND [ARG...]: starts the command and prints the milliseconds
// from its start to the first paint of its first window, seen from outside as an X
// client: the window's mapping is watched on the root window, then its contents are
// read back until a pixel is not black. Run on a server whose root is black (Xvfb -br)
// and without a window manager, so that an unpainted window reads all black (Qt gives
// its windows no background of their own). The command is then ended.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Whether any pixel of the window's contents is not black.
bool painted(xcb_connection_t* c, xcb_window_t w, std::uint16_t width, std::uint16_t height) {
  xcb_get_image_cookie_t ck = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, 0x00FFFFFF);
  xcb_get_image_reply_t* r = xcb_get_image_reply(c, ck, nullptr);
  if (!r) return false;
  const std::uint8_t* data = xcb_get_image_data(r);
  const int n = xcb_get_image_data_length(r);
  bool any = false;
  for (int i = 0; i < n && !any; ++i) any = data[i] != 0;
  std::free(r);
  return any;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_first_paint COMMAND [ARG...]\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "bench_first_paint: no X display\n");
    return 2;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);

  const Clock::time_point t0 = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("bench_first_paint: exec");
    _exit(127);
  }
  int status = 0;
  xcb_window_t window = 0;
  std::uint16_t width = 0, height = 0;
  double ms = -1;
  while (msSince(t0) < 20000) {
    if (waitpid(child, &status, WNOHANG) == child) {
      child = 0;
      break;
    }
    if (!window) {
      pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&p, 1, 5);
      while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && !window) {
          auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
          auto geo = xcb_get_geometry_reply(c, xcb_get_geometry(c, m->window), nullptr);
          // Windows of a few pixels are the toolkit's own helpers, never painted.
          if (geo && !m->override_redirect && geo->width > 50 && geo->height > 50) {
            window = m->window;
            width = geo->width;
            height = geo->height;
          }
          std::free(geo);
        }
        std::free(e);
      }
      continue;
    }
    if (painted(c, window, width, height)) {
      ms = msSince(t0);
      break;
    }
  }
  if (child > 0) {
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
  }
  xcb_disconnect(c);
  if (ms < 0) {
    std::fprintf(stderr, "bench_first_paint: no painted window from %s\n", argv[1]);
    return 1;
  }
  std::printf("%.1f\n", ms);
  return 0;
}
