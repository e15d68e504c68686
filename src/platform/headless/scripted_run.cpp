/*
 * Feeds a script's commands to a runner in order, until the list ends or the host is terminated.
 */
#include "platform/headless/scripted_run.h"

#include "platform/loop/loop_scheduler.h"

namespace plix {

int playScript(HeadlessHost& host, FormEvents& form, const Script& script, ScriptHost& commands,
               std::ostream& out, const std::function<void()>& afterCommand) {
    ScriptRunner runner(form, commands, out, script);
    finishAnimation(form); // the opening transition
    for (const auto& command : script.commands) {
        if (host.terminated()) {
            break;
        }
        runner.run(command);
        // A click whose press begins an animation is only half delivered; ending the animation
        // lets resume send the release.
        while (runner.busy() && !host.terminated()) {
            finishAnimation(form);
            runner.resume();
        }
        if (afterCommand) {
            afterCommand();
        }
    }
    return runner.failed() ? 1 : 0;
}

} // namespace plix
