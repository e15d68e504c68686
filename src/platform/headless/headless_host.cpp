#include "platform/headless/headless_host.h"

#include "platform/png.h"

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

void HeadlessHost::waitMilliseconds(int milliseconds) {
    const std::int64_t end = nowMs_ + milliseconds;
    while (!terminated_) {
        const std::int64_t next = std::min(timer1Due_, timer2Due_);
        if (next > end) {
            break;
        }
        nowMs_ = next;
        if (timer1Due_ == next) {
            timer1Due_ += Timer1Interval;
            if (form_ != nullptr) {
                form_->timer1();
            }
        }
        if (timer2Due_ == next && !terminated_) {
            timer2Due_ += Timer2Interval;
            if (form_ != nullptr) {
                form_->timer2();
            }
        }
    }
    nowMs_ = std::max(nowMs_, end);
}

bool HeadlessHost::writeShot(const std::string& path, std::string& error) {
    return writePng(path, window_.data(), WindowImage::width(), WindowImage::height(),
                    WindowImage::width(), error);
}

} // namespace plix
