#pragma once

#include "platform/controls/form_events.h"
#include "platform/headless/headless_host.h"
#include "platform/host/script.h"

#include <functional>
#include <iosfwd>

namespace plix {

// Plays a whole script on the headless host's simulated time, for the desktop's headless runs and
// the page's scripted ones alike. Every animation ends at once, without simulated time passing,
// before the next event: a `state` after a press shows the finished press. The form is started
// and painted already. commands carries out waits, shots and exits (the desktop's PNG files, or the
// page's canvas for its shots); out receives the state lines; afterCommand runs after each command.
// Returns the exit status: 1 when a command failed, else 0.
int playScript(HeadlessHost& host, FormEvents& form, const Script& script, ScriptHost& commands,
               std::ostream& out, const std::function<void()>& afterCommand = {});

} // namespace plix
