#pragma once

#include "platform/headless/headless_host.h"
#include "platform/host/script.h"

namespace plix {

// A desktop's headless run: the script's waits and exits go to the headless host, and each shot is
// the host's window written as a PNG file.
class PngShots final : public ScriptHost {
public:
    explicit PngShots(HeadlessHost& host) : host_(host) {}

    void waitMilliseconds(int milliseconds) override { host_.waitMilliseconds(milliseconds); }
    bool writeShot(const std::string& path, std::string& error) override;
    void exitNow() override { host_.exitNow(); }

private:
    HeadlessHost& host_;
};

} // namespace plix
