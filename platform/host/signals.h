// The signals the native program answers, in the terminal and in a window:
// every one whose default would end the program (SIGINT, SIGTERM, SIGHUP,
// SIGUSR1, SIGPIPE and the rest), terminal resizes, being continued after a
// stop, and crashes. Handlers only note what happened and wake the waiting
// game through a pipe; the game acts on it at its next wait. POSIX only.
#pragma once

namespace pf::host {

// Installs the handlers (on the terminal before curses starts, so that curses
// keeps out of them); restore puts the previous ones back.
void install_signal_handlers();
void restore_signal_handlers();

// The signal that asked the game to end, or 0.
int quit_signal();
// True once after each window resize.
bool take_resize();
// True once after the program was continued (SIGCONT): the terminal's modes
// may have been changed meanwhile (a shell sets its own when a job stops).
bool take_continue();
// A stop asked from outside (SIGTSTP) is noted rather than taken where the
// program stands, so that the terminal can be given back first; only while
// SIGTSTP has its default action (a shell without job control ignores it).
// Call after install_signal_handlers; restore puts the default back.
void catch_stop_requests();
// True once after such a stop was asked for.
bool take_stop_request();
// Stops the program's job as the terminal's suspend key does (SIGTSTP to its
// process group, taken by the program with its default action) and returns
// once the job is continued; at once when it cannot be stopped (SIGTSTP
// ignored, or no shell to continue it). The terminal is the caller's to give
// back first and to take again afterwards.
void stop_job();
// Readable after any of these signals; drain_wake() empties it.
int wake_fd();
void drain_wake();

// On a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) restore runs, then
// the program dies of the signal as it would have. restore must only make
// async-signal-safe calls.
void set_crash_restore(void (*restore)());

}  // namespace pf::host
