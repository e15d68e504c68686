#include "platform/sdl/sdl_host.h"

#include "platform/drawing/window_size.h"
#include "platform/image_files/png.h"
#include "platform/loop/loop_scheduler.h"
#include "platform/sdl/screen_motion.h"
#include "platform/sdl/virtual_keys.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plix {
namespace {

ShiftState shiftOf(SDL_Keymod mod) {
    return ShiftState{(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0};
}

// The game knows three buttons; the side buttons (X1, X2) are not delivered at all.
std::optional<MouseButton> buttonOf(std::uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

bool layoutOf(const SDL_PixelFormat& format, PixelLayout& layout) {
    if ((format.BytesPerPixel != 4 && format.BytesPerPixel != 2) || format.palette != nullptr) {
        return false;
    }
    layout = PixelLayout{format.BytesPerPixel, format.Rshift, format.Gshift, format.Bshift,
                         format.Rloss,         format.Gloss,  format.Bloss,  format.Amask};
    return true;
}

// Drivers SDL falls back to when no screen can be reached: a window there is never seen.
bool isInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::string displayProblem() {
    if (!isSet("DISPLAY")) {
        return "no display to show it on (DISPLAY is not set)";
    }
    return "the display DISPLAY=" + printableExcerpt(std::getenv("DISPLAY")) + " cannot be reached";
}

// Sound libraries print their own complaints (ALSA's "cannot find card '0'", and more) on standard
// error while SDL probes them; the game says what went wrong in one line of its own instead.
class DriverNoiseMuted {
public:
    DriverNoiseMuted() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) {
            std::cerr.flush();
            dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            close(nowhere);
        }
    }
    ~DriverNoiseMuted() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    DriverNoiseMuted(const DriverNoiseMuted&) = delete;
    DriverNoiseMuted& operator=(const DriverNoiseMuted&) = delete;

private:
    int saved_;
};

} // namespace

SdlHost::SdlHost() = default;

SdlHost::~SdlHost() {
    if (audioDevice_ != 0) {
        SDL_CloseAudioDevice(audioDevice_);
    }
    if (soundData_ != nullptr) {
        SDL_FreeWAV(soundData_);
    }
    if (hand_ != nullptr) {
        SDL_FreeCursor(hand_);
    }
    if (ibeam_ != nullptr) {
        SDL_FreeCursor(ibeam_);
    }
    if (arrow_ != nullptr) {
        SDL_FreeCursor(arrow_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

bool SdlHost::open(int scale, std::string& error) {
    // Ctrl+C in the terminal ends the program as usual instead of arriving as a close request,
    // which the game refuses.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface stays in system memory (X11's shared-memory image) instead of becoming a
    // texture, which would load OpenGL to show a picture that is already drawn.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A small game window has no reason to turn a desktop's compositing off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Both parts of WM_CLASS, which the desktop entry's StartupWMClass matches; SDL 2 reads it only
    // from the environment. A value the user set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", "plix", 0);

    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && !isSet("WAYLAND_DISPLAY")) {
        if (!isSet("DISPLAY")) {
            error = "cannot open the window: " + displayProblem();
            return false;
        }
        // Only X can be reached: trying Wayland as well would have its library complain.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = "cannot open the window: " +
                (driverChosen ? std::string(SDL_GetError()) : displayProblem());
        return false;
    }
    if (!driverChosen && isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        error = "cannot open the window: " + displayProblem();
        return false;
    }
    if (scale == 0) {
        // The usable height leaves out the desktop's panels, which the window should not hide
        // behind.
        SDL_Rect usable{};
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            scale = defaultWindowScale(usable.h);
        } else {
            scale = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? defaultWindowScale(mode.h) : 1;
        }
    }
    scale_ = std::clamp(scale, 1, MaxWindowScale);
    window_ = SDL_CreateWindow("PLIX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               ClientWidth * scale_, ClientHeight * scale_,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    if (!attachSurface(error)) {
        return false;
    }
    stopScreenWideMotion(window_);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    ibeam_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    return true;
}

bool SdlHost::attachSurface(std::string& error) {
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    shownValid_ = false; // a new surface holds nothing the game drew
    if (!layoutOf(*surface_->format, layout_)) {
        error = std::string("cannot draw into the window: its pixel format ") +
                SDL_GetPixelFormatName(surface_->format->format) + " is not supported";
        surface_ = nullptr;
        return false;
    }
    return true;
}

void SdlHost::setDragArea(std::function<bool(int x, int y)> isDragArea) {
    isDragArea_ = std::move(isDragArea);
    if (window_ == nullptr) {
        return;
    }
    const auto hitTest = [](SDL_Window*, const SDL_Point* point, void* data) {
        const auto& host = *static_cast<const SdlHost*>(data);
        const bool draggable =
            host.isDragArea_ && host.isDragArea_(clientCoordinate(point->x, host.scale_),
                                                 clientCoordinate(point->y, host.scale_));
        return draggable ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
    };
    if (SDL_SetWindowHitTest(window_, hitTest, this) != 0) {
        std::cerr << "plix: the window cannot be moved by its frame: " << SDL_GetError() << '\n';
    }
}

void SdlHost::setIcon(const std::uint32_t* rgba, int size) {
    if (window_ == nullptr || rgba == nullptr || size <= 0) {
        return;
    }
    // SDL only reads the pixels, though its signature takes them as writable.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(rgba), size, size, 32,
        size * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ABGR8888);
    if (icon == nullptr) {
        std::cerr << "plix: the window keeps the default icon: " << SDL_GetError() << '\n';
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

Rect SdlHost::surfaceClientArea() const {
    if (surface_ == nullptr) {
        return Rect{};
    }
    // A window manager may have given the window another size than asked for.
    return Rect{0, 0, std::min(ClientWidth, surface_->w / scale_),
                std::min(ClientHeight, surface_->h / scale_)};
}

void SdlHost::present(const Canvas& canvas, Rect area) {
    const Rect visible = surfaceClientArea();
    Rect part = clientPart(area);
    part.right = std::min(part.right, visible.right);
    part.bottom = std::min(part.bottom, visible.bottom);
    if (part.width() <= 0 || part.height() <= 0) {
        return;
    }
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
        return;
    }
    ChangedBoxes changed;
    if (shownValid_) {
        changed = updateShownPicture(shownPicture_.data(), canvas, part);
    } else {
        // What the window holds is not known: the whole part is put and remembered.
        copyToShownPicture(shownPicture_.data(), canvas, part);
        changed.add(part);
        shownValid_ = part == visible;
    }
    for (const Rect& box : changed) {
        convertPart(canvas, box);
    }
    if (controls_ != nullptr) {
        // The visible controls stand over the picture, as child windows would.
        controls_->paintOver(part, [this, &changed](const Canvas& surface, Rect control) {
            convertPart(surface, control);
            changed.add(control);
        });
    }
    if (SDL_MUSTLOCK(surface_)) {
        SDL_UnlockSurface(surface_);
    }
    if (shown_ && !changed.empty()) {
        std::array<SDL_Rect, ChangedBoxes::Capacity> boxes{};
        int count = 0;
        for (const Rect& box : changed) {
            boxes[static_cast<std::size_t>(count++)] = SDL_Rect{
                box.left * scale_, box.top * scale_, box.width() * scale_, box.height() * scale_};
        }
        SDL_UpdateWindowSurfaceRects(window_, boxes.data(), count);
    }
}

void SdlHost::convertPart(const Canvas& canvas, Rect part) {
    convertToWindow(canvas.row(0), canvas.stride(), part, scale_, layout_,
                    static_cast<std::uint8_t*>(surface_->pixels), surface_->pitch);
}

void SdlHost::setCursor(Cursor cursor) {
    SDL_Cursor* wanted = cursor == Cursor::Hand ? hand_ : cursor == Cursor::IBeam ? ibeam_ : arrow_;
    if (wanted != nullptr && SDL_GetCursor() != wanted) {
        SDL_SetCursor(wanted);
    }
}

double SdlHost::localTime() {
    const auto now = std::chrono::system_clock::now();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double localMilliseconds =
        static_cast<double>(milliseconds) + static_cast<double>(local.tm_gmtoff) * 1000.0;
    return localMilliseconds / 86'400'000.0;
}

std::int64_t SdlHost::calendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Opening the audio device is left for the first win: it costs start-up time, and on a machine
// without sound its drivers print their complaints only when the sound is really wanted.
void SdlHost::openSound() {
    if (soundPath_.empty()) {
        return;
    }
    int started = 0;
    {
        const DriverNoiseMuted muted;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        std::cerr << "plix: no sound: cannot start audio: " << SDL_GetError() << '\n';
        return;
    }
    SDL_AudioSpec format{};
    if (SDL_LoadWAV(soundPath_.c_str(), &format, &soundData_, &soundLength_) == nullptr) {
        std::cerr << "plix: no sound: cannot load " << soundPath_ << ": " << SDL_GetError() << '\n';
        soundData_ = nullptr;
        return;
    }
    {
        const DriverNoiseMuted muted;
        audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    }
    if (audioDevice_ == 0) {
        std::cerr << "plix: no sound: cannot open an audio device: " << SDL_GetError() << '\n';
        return;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlHost::playSound() {
    if (!soundTried_) {
        soundTried_ = true;
        openSound();
    }
    if (audioDevice_ == 0 || soundData_ == nullptr) {
        return;
    }
    SDL_ClearQueuedAudio(audioDevice_);
    SDL_QueueAudio(audioDevice_, soundData_, soundLength_);
}

namespace {

// Set once a signal asked the program to end; the signals reach one thread of their own, which
// wakes the window's loop to end.
std::atomic<bool>& endSignalled() {
    static std::atomic<bool> signalled{false};
    return signalled;
}

} // namespace

void SdlHost::takeEndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        for (;;) {
            int signal = 0;
            if (sigwait(&signals, &signal) == 0) {
                endSignalled().store(true);
                SDL_Event wake{};
                wake.type = SDL_USEREVENT;
                SDL_PushEvent(&wake);
            }
        }
    }).detach();
}

bool SdlHost::copyText(std::string_view text) {
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

std::optional<std::string> SdlHost::clipboardText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string copied(text);
    SDL_free(text);
    return copied;
}

void SdlHost::terminate() {
    terminated_ = true;
    if (scheduler_ != nullptr) {
        scheduler_->stop();
    }
}

void SdlHost::waitMilliseconds(int milliseconds) {
    scriptResume_ = SDL_GetTicks64() + static_cast<std::uint64_t>(milliseconds);
}

bool SdlHost::writeShot(const std::string& path, std::string& error) {
    std::vector<Colour> picture(static_cast<std::size_t>(ClientWidth) * ClientHeight, Black);
    if (surface_ != nullptr) {
        readFromWindow(static_cast<const std::uint8_t*>(surface_->pixels), surface_->pitch, scale_,
                       layout_, picture.data(), ClientWidth, Rect{0, 0, ClientWidth, ClientHeight});
    }
    return writePng(path, picture.data(), ClientWidth, ClientHeight, ClientWidth, error);
}

void SdlHost::dispatch(FormEvents& form, const void* rawEvent) {
    const auto& event = *static_cast<const SDL_Event*>(rawEvent);
    switch (event.type) {
    case SDL_QUIT:
        form.closeRequested();
        break;
    case SDL_USEREVENT:
        if (endSignalled().load()) {
            terminate();
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            form.closeRequested();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            form.activate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The surface still holds the whole picture: show it again, nothing is redrawn.
            SDL_UpdateWindowSurface(window_);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // A new size gives the window a new surface; the form composes into it afresh.
            std::string error;
            if (!attachSurface(error)) {
                std::cerr << "plix: " << error << '\n';
            }
            form.resize();
            break;
        }
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = buttonOf(event.button.button);
        if (!button) {
            break;
        }
        const int x = clientCoordinate(event.button.x, scale_);
        const int y = clientCoordinate(event.button.y, scale_);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            form.mouseDown(*button, shiftOf(SDL_GetModState()), x, y);
        } else {
            form.mouseUp(*button, shiftOf(SDL_GetModState()), x, y);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        form.mouseMove(shiftOf(SDL_GetModState()), clientCoordinate(event.motion.x, scale_),
                       clientCoordinate(event.motion.y, scale_));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto& keysym = event.key.keysym;
        const int key = virtualKeyOf(keysym.scancode, keysym.sym, (keysym.mod & KMOD_NUM) != 0);
        if (key == 0) {
            break;
        }
        const auto shift = shiftOf(static_cast<SDL_Keymod>(keysym.mod));
        if (event.type == SDL_KEYDOWN) {
            form.keyDown(key, shift);
        } else {
            form.keyUp(key, shift);
        }
        break;
    }
    case SDL_TEXTINPUT:
        form.textInput(event.text.text);
        break;
    default:
        break;
    }
}

int SdlHost::run(FormEvents& form, const Script* script, const std::function<void()>& whenShown) {
    // The first frame is composed into the hidden window, which is then shown once with it; the
    // opening transition that follows is seen frame by frame.
    form.activate();
    SDL_ShowWindow(window_);
    shown_ = true;
    SDL_UpdateWindowSurface(window_);
    form.repaint();
    bool whenShownPending = static_cast<bool>(whenShown);

    LoopScheduler scheduler(SDL_GetTicks64());
    scheduler_ = &scheduler;
    const Script noScript;
    ScriptRunner runner(form, *this, std::cout, script != nullptr ? *script : noScript);
    std::size_t nextCommand = 0;
    const std::size_t commandCount = script != nullptr ? script->commands.size() : 0;
    while (!terminated_) {
        if (endSignalled().load()) {
            terminate();
            break;
        }
        if (whenShownPending && !form.animating()) {
            whenShownPending = false; // after the opening transition, which it must not hold up
            whenShown();
        }
        // The script's commands are input too: they wait for an animation to end.
        while (!terminated_ && LoopScheduler::takesEvents(form)) {
            if (runner.busy()) {
                runner.resume();
            } else if (nextCommand < commandCount && SDL_GetTicks64() >= scriptResume_) {
                runner.run(script->commands[nextCommand++]);
            } else {
                break;
            }
        }
        if (terminated_) {
            break; // a script's exit or a quit: no wait for events, however quiet the window
        }
        const bool scriptWaiting = runner.busy() || nextCommand < commandCount;
        std::uint64_t next = scheduler.nextDeadline(form, SDL_GetTicks64(), !scriptWaiting);
        if (scriptWaiting && LoopScheduler::takesEvents(form)) {
            next = std::min(next, scriptResume_);
        }
        waitAndDeliver(form, scheduler, next);
        scheduler.runDue(form, SDL_GetTicks64());
    }
    scheduler_ = nullptr;
    return runner.failed() ? 1 : 0;
}

// Sleeps until `next` or until input comes that the form takes now, and delivers all that waits.
void SdlHost::waitAndDeliver(FormEvents& form, LoopScheduler& scheduler, std::uint64_t next) {
    const bool takesEvents = LoopScheduler::takesEvents(form);
    const std::uint64_t now = SDL_GetTicks64();
    if (!takesEvents || now < scheduler.eventsWanted()) {
        // Input waits for the animation's end, or for the next frame, which cannot show it sooner
        // and takes all that came meanwhile at once. The window still answers its window manager.
        SDL_PumpEvents();
        const std::uint64_t until = takesEvents ? std::min(next, scheduler.eventsWanted()) : next;
        SDL_Delay(static_cast<std::uint32_t>(until > now ? until - now : 0));
        if (!takesEvents) {
            return;
        }
    } else if (SDL_WaitEventTimeout(nullptr, static_cast<int>(next > now ? next - now : 0)) == 0) {
        return;
    }
    // Everything waiting is read from the display at once.
    SDL_PumpEvents();
    SDL_Event event;
    const auto take = [&event] {
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    };
    if (!take()) {
        return;
    }
    scheduler.beforeEvents(form, SDL_GetTicks64());
    do {
        dispatch(form, &event);
    } while (!terminated_ && LoopScheduler::takesEvents(form) && take());
    scheduler.eventsDelivered(SDL_GetTicks64());
}

} // namespace plix
