// The terminal's signal handling is the native hosts' own
// (platform/host/signals.h), under the terminal's names for the parts of the
// terminal that still use them.
#pragma once
#include "platform/host/signals.h"

namespace pf::term {

using host::catch_stop_requests;
using host::drain_wake;
using host::install_signal_handlers;
using host::quit_signal;
using host::restore_signal_handlers;
using host::set_crash_restore;
using host::stop_job;
using host::take_continue;
using host::take_resize;
using host::take_stop_request;
using host::wake_fd;

}  // namespace pf::term
