#include "platform/headless/headless_host.h"

#include <algorithm>

namespace plix {

HeadlessHost::HeadlessHost(double startLocalDays, std::int64_t startCalendarSeconds)
    : startLocalDays_(startLocalDays), startCalendarSeconds_(startCalendarSeconds) {}

double HeadlessHost::localTime() {
    return startLocalDays_ + static_cast<double>(nowMs_) / 86'400'000.0;
}

std::int64_t HeadlessHost::calendarSeconds() {
    return startCalendarSeconds_ + nowMs_ / 1000;
}

// Simulated time costs nothing to wait through, so the host steps to every tick instead of
// sleeping quietly past the ones that change nothing.
void HeadlessHost::waitMilliseconds(int milliseconds) {
    const std::int64_t end = nowMs_ + milliseconds;
    while (!terminated_ && form_ != nullptr) {
        finishAnimation(*form_);
        const auto now = static_cast<std::uint64_t>(nowMs_);
        const std::uint64_t next = scheduler_.nextDeadline(*form_, now, false);
        if (next > static_cast<std::uint64_t>(end)) {
            break;
        }
        nowMs_ = static_cast<std::int64_t>(std::max(next, now));
        scheduler_.runDue(*form_, static_cast<std::uint64_t>(nowMs_));
    }
    nowMs_ = std::max(nowMs_, end);
}

} // namespace plix
