#pragma once

#include "platform/controls/form_events.h"
#include "platform/drawing/window_size.h"
#include "platform/host/host.h"
#include "platform/host/script.h"
#include "platform/loop/loop_scheduler.h"
#include "platform/sdl/window_pixels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;

namespace plix {

// The real window: borderless and resizable, the 433 x 433 client area shown at the largest whole
// scale that fits, centred on the frame's black background; F11 and Alt+Enter show it full screen.
// The game draws every pixel itself, so the window is SDL's plain software surface: presenting
// converts the rectangle straight into the window's pixel format and no GPU stack is loaded.
// The core's loop runs on the main thread; the window waits, translates SDL's events and shows
// pixels.
class SdlHost final : public Host, public ScriptHost {
public:
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window, hidden until run() has composed its first frame, at the placement asked
    // for: a scale of 0 picks the largest that fits the display, a place no display shows is left
    // to the window manager. On failure returns false with the reason.
    bool open(const WindowPlacement& wanted, std::string& error);
    // Where the window stands now, to open it there next time: its size and place when neither
    // maximised nor full screen.
    WindowPlacement placement() const;
    // The window's icon: size x size pixels, each a word with red in the low byte, then green,
    // blue, and alpha in the high byte. Call after open().
    void setIcon(const std::uint32_t* rgba, int size);
    // The borderless window has no title bar: a press where isDragArea(x, y) holds, in client
    // pixels, moves the window as a title bar would and reaches the game no further. Call after
    // open().
    void setDragArea(std::function<bool(int x, int y)> isDragArea);
    // The win sound's file; it is opened when the first win needs it.
    void setSoundFile(std::string path) { soundPath_ = std::move(path); }
    // Shows the window and runs the event loop until the game terminates, playing the script's
    // commands first; whenShown runs once the first frames are on screen (work that need not delay
    // them). Returns the exit status: 1 when a script command failed, else 0.
    int run(FormEvents& form, const Script* script, const std::function<void()>& whenShown = {});
    // SIGINT and SIGTERM (Ctrl+C in the terminal, a session ending) end the run as the quit
    // panel's yes does, so the game ends in order and keeps what it keeps. Call before any other
    // thread starts, as threads take the signal mask of the one that starts them; open() starts
    // the thread that takes the signals, which wait blocked until then.
    static void blockEndSignals();

    // Host
    void present(const Canvas& canvas, Rect area) override;
    void setControls(ControlLayer& controls) override { controls_ = &controls; }
    void setCursor(Cursor cursor) override;
    double localTime() override;
    std::int64_t calendarSeconds() override;
    void playSound() override;
    bool copyText(std::string_view utf8) override;
    std::optional<std::string> clipboardText() override;
    void terminate() override;
    void leaveFullScreen() override;

    // ScriptHost
    void waitMilliseconds(int milliseconds) override;
    bool writeShot(const std::string& path, std::string& error) override;
    void exitNow() override { terminate(); }

private:
    bool attachSurface(std::string& error);
    static void startTakingEndSignals();
    // Fills the new surface with the frame's background and puts the picture it showed back at
    // its new place and scale.
    void redrawShownPicture();
    void setFullScreen(bool fullScreen);
    // Notes the window's own size and place while it is neither maximised nor full screen.
    void noteWindowedPlace();
    // The part of the client area the window's surface holds.
    Rect surfaceClientArea() const;
    void openSound();
    void dispatch(FormEvents& form, const void* event);
    void waitAndDeliver(FormEvents& form, LoopScheduler& scheduler, std::uint64_t next);
    void convertPart(const Canvas& canvas, Rect part);
    // Window pixel (0, 0) of the picture in the surface.
    std::uint8_t* windowOrigin() const;

    std::function<bool(int, int)> isDragArea_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // owned by the window
    PixelLayout layout_;
    PictureFit fit_;
    WindowPlacement windowed_; // the size and place to come back to and to keep
    bool shown_ = false;
    // The client picture the window shows, to put only what a frame changed; shownValid_ is false
    // until the whole of it is known.
    std::vector<Colour> shownPicture_ =
        std::vector<Colour>(static_cast<std::size_t>(ClientWidth) * ClientHeight);
    bool shownValid_ = false;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* ibeam_ = nullptr;
    ControlLayer* controls_ = nullptr;
    std::string soundPath_;
    bool soundTried_ = false;
    std::uint32_t audioDevice_ = 0;
    std::uint8_t* soundData_ = nullptr;
    std::uint32_t soundLength_ = 0;
    LoopScheduler* scheduler_ = nullptr; // while run() runs
    std::uint64_t scriptResume_ = 0;
    bool terminated_ = false;
};

} // namespace plix
