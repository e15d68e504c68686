#pragma once

#include "platform/controls/form_events.h"
#include "platform/host/host.h"
#include "platform/host/window_image.h"
#include "platform/loop/loop_scheduler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plix {

// A host without display or sound whose time is simulated: the ticks fire exactly as simulated
// time passes, and an animation runs all its frames at the moment it begins, so a scripted run is
// repeatable and fast.
class HeadlessHost final : public Host {
public:
    // startLocalDays: local date-time in days since 1970; startCalendarSeconds: the same instant in
    // calendar seconds.
    HeadlessHost(double startLocalDays, std::int64_t startCalendarSeconds);

    void attach(FormEvents& form) { form_ = &form; }

    // Host
    void present(const Canvas& canvas, Rect area) override {
        window_.copyFrom(canvas, area);
        ++presents_;
    }
    void setControls(ControlLayer& controls) override { window_.setOverlay(&controls); }
    void setCursor(Cursor cursor) override { cursor_ = cursor; }
    double localTime() override;
    std::int64_t calendarSeconds() override;
    void playSound() override { ++soundsPlayed_; }
    void terminate() override {
        terminated_ = true;
        scheduler_.stop();
    }
    // A clipboard of the run's own: a scripted run never touches the player's.
    bool copyText(std::string_view utf8) override {
        clipboard_ = utf8;
        return true;
    }
    std::optional<std::string> clipboardText() override { return clipboard_; }

    // What a scripted run asks of its host, less the shots, which the front end takes its own way.
    void waitMilliseconds(int milliseconds);
    void exitNow() { terminate(); }

    bool terminated() const { return terminated_; }
    Cursor cursor() const { return cursor_; }
    int soundsPlayed() const { return soundsPlayed_; }
    // The last text put on the clipboard; empty when none was.
    std::string copied() const { return clipboard_.value_or(""); }
    long presents() const { return presents_; }
    const WindowImage& window() const { return window_; }
    std::int64_t elapsedMilliseconds() const { return nowMs_; }

private:
    FormEvents* form_ = nullptr;
    WindowImage window_;
    double startLocalDays_;
    std::int64_t startCalendarSeconds_;
    std::int64_t nowMs_ = 0;
    LoopScheduler scheduler_{0};
    Cursor cursor_ = Cursor::Arrow;
    int soundsPlayed_ = 0;
    long presents_ = 0;
    bool terminated_ = false;
    std::optional<std::string> clipboard_;
};

} // namespace plix
