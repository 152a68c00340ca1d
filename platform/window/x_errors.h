// Xlib's own answer to an error from the display is to print it and end the
// program with status 1; with stderr kept quiet that is an end unseen. These
// handlers let pass what is no fault (an event SDL sends to wake its own
// wait, arriving as its window closes) and end the program on the rest with
// a message the player sees and a status of its own.
#pragma once

namespace pf::win {

// Installs the handlers if SDL's X11 driver has libX11 in the process (it is
// not loaded here otherwise); messages go to message_fd. True once installed.
bool report_x_errors(int message_fd);

}  // namespace pf::win
