#pragma once

#include "platform/form_events.h"
#include "platform/host.h"
#include "platform/script.h"
#include "platform/window_image.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace plix {

// The real window: borderless, 433 x 433, centred, black. Both timers run on the main thread from
// the event loop.
class SdlHost final : public Host, public ScriptHost {
public:
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window; on failure returns false with the reason.
    bool open(std::string& error);
    // Loads the win sound; a missing file or audio device is reported once and the game goes on.
    void loadSound(const std::string& path);
    // Runs the event loop until the game terminates, playing the script's commands first.
    void run(FormEvents& form, const Script* script);

    // Host
    void present(const Canvas& canvas, Rect area) override;
    void setControls(ControlLayer& controls) override { image_.setOverlay(&controls); }
    void setCursor(Cursor cursor) override;
    double localTime() override;
    std::int64_t calendarSeconds() override;
    void playSound() override;
    void terminate() override { terminated_ = true; }
    void paceAnimationFrame() override;

    // ScriptHost
    void waitMilliseconds(int milliseconds) override;
    bool writeShot(const std::string& path, std::string& error) override;
    void exitNow() override { terminated_ = true; }

private:
    void showWindowImage();
    void dispatch(FormEvents& form, const void* event);
    void fireDueTimers(FormEvents& form);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* ibeam_ = nullptr;
    std::uint32_t audioDevice_ = 0;
    std::uint8_t* soundData_ = nullptr;
    std::uint32_t soundLength_ = 0;
    WindowImage image_;
    std::uint64_t timer1Due_ = 0;
    std::uint64_t timer2Due_ = 0;
    std::uint64_t scriptResume_ = 0;
    bool terminated_ = false;
    bool painted_ = false;
};

} // namespace plix
