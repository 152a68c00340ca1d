#include "platform/window/x_errors.h"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "platform/quit.h"

namespace pf::win {

namespace {

// As main() ends the program on a fault of its own.
constexpr int EXIT_SOFTWARE = 70;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);

int message_fd = STDERR_FILENO;
int (*get_error_text)(Display*, int, char*, int) = nullptr;
char* (*display_string)(Display*) = nullptr;

[[noreturn]] void end(const std::string& message, int status) {
  const std::string line = message + "\n";
  for (size_t at = 0; at < line.size();) {
    const ssize_t n = ::write(message_fd, line.data() + at, line.size() - at);
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  // Inside Xlib, with its lock held: nothing more can be done on the way out.
  _exit(status);
}

int on_error(Display* display, XErrorEvent* error) {
  // SDL wakes its event wait with an event sent to the window from a second
  // connection; one still on its way when the window goes finds no window.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  char text[160] = "";
  if (get_error_text) get_error_text(display, error->error_code, text, sizeof text);
  end("Gridvane stopped: the display refused a request (" + std::string(text) + ", request " +
          std::to_string(error->request_code) + "." + std::to_string(error->minor_code) + ")",
      EXIT_SOFTWARE);
}

int on_io_error(Display* display) {
  const char* name = display_string ? display_string(display) : nullptr;
  // As the terminal edition ends when its terminal goes away.
  end(std::string("gridvane: lost the display") + (name && *name ? " " : "") + (name ? name : ""),
      EXIT_TERMINAL_CLOSED);
}

template <typename T>
T symbol(void* library, const char* name) {
  return reinterpret_cast<T>(dlsym(library, name));
}

}  // namespace

bool report_x_errors(int fd) {
  // Kept open for good: the handlers live as long as the library does.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return false;
  const auto set_error = symbol<ErrorHandler (*)(ErrorHandler)>(x11, "XSetErrorHandler");
  const auto set_io_error = symbol<IoErrorHandler (*)(IoErrorHandler)>(x11, "XSetIOErrorHandler");
  if (!set_error || !set_io_error) return false;
  message_fd = fd;
  get_error_text = symbol<decltype(get_error_text)>(x11, "XGetErrorText");
  display_string = symbol<decltype(display_string)>(x11, "XDisplayString");
  set_error(on_error);
  set_io_error(on_io_error);
  return true;
}

}  // namespace pf::win

#else

namespace pf::win {
bool report_x_errors(int) { return false; }
}  // namespace pf::win

#endif
