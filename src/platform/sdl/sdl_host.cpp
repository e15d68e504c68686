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

// How far in from the window's edge, in window pixels, the frame offers resize handles.
constexpr int ResizeBand = 6;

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

bool SdlHost::open(const WindowPlacement& wanted, std::string& error) {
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
    // Only now: SDL's start may fork to launch a D-Bus session, and under the address sanitizer a
    // child forked while a young thread holds the allocator's lock waits for it for ever.
    startTakingEndSignals();
    // The usable area leaves out the desktop's panels, which the window should not hide behind.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        SDL_DisplayMode mode{};
        usable = SDL_GetDesktopDisplayMode(0, &mode) == 0
                     ? SDL_Rect{0, 0, mode.w, mode.h}
                     : SDL_Rect{0, 0, ClientWidth, ClientHeight};
    }
    const int scale = std::clamp(wanted.scale == 0 ? defaultWindowScale(usable.h) : wanted.scale, 1,
                                 MaxWindowScale);
    int width = ClientWidth * scale;
    int height = ClientHeight * scale;
    if (wanted.width > 0 && wanted.height > 0) {
        // A size kept from a larger display is brought within this one.
        width = std::clamp(wanted.width, ClientWidth, std::max(ClientWidth, usable.w));
        height = std::clamp(wanted.height, ClientHeight, std::max(ClientHeight, usable.h));
    }
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    if (wanted.x && wanted.y) {
        std::vector<Rect> displays;
        for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(display, &bounds) == 0) {
                displays.push_back(
                    Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h});
            }
        }
        const Rect place{*wanted.x, *wanted.y, *wanted.x + width, *wanted.y + height};
        if (reachableOnDisplays(place, displays.data(), static_cast<int>(displays.size()))) {
            x = *wanted.x;
            y = *wanted.y;
        }
    }
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (wanted.maximized) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    if (wanted.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("PLIX", x, y, width, height, flags);
    if (window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, ClientWidth, ClientHeight);
    windowed_.width = width;
    windowed_.height = height;
    if (x != static_cast<int>(SDL_WINDOWPOS_CENTERED)) {
        windowed_.x = x;
        windowed_.y = y;
    }
    if (!attachSurface(error)) {
        return false;
    }
    redrawShownPicture(); // the margin black before the window shows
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
    if (!layoutOf(*surface_->format, layout_)) {
        error = std::string("cannot draw into the window: its pixel format ") +
                SDL_GetPixelFormatName(surface_->format->format) + " is not supported";
        surface_ = nullptr;
        return false;
    }
    fit_ = fitPicture(surface_->w, surface_->h);
    return true;
}

void SdlHost::redrawShownPicture() {
    if (surface_ == nullptr) {
        return;
    }
    // The margin takes the frame's background, black in every game's colours.
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    const Rect visible = surfaceClientArea();
    if (shownValid_ && visible.width() > 0 && visible.height() > 0) {
        if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
            return;
        }
        convertToWindow(shownPicture_.data(), ClientWidth, visible, fit_.scale, layout_,
                        windowOrigin(), surface_->pitch);
        if (controls_ != nullptr) {
            controls_->paintOver(visible, [this](const Canvas& surface, Rect control) {
                convertPart(surface, control);
            });
        }
        if (SDL_MUSTLOCK(surface_)) {
            SDL_UnlockSurface(surface_);
        }
    }
    if (shown_) {
        SDL_UpdateWindowSurface(window_);
    }
}

std::uint8_t* SdlHost::windowOrigin() const {
    return static_cast<std::uint8_t*>(surface_->pixels) +
           static_cast<std::ptrdiff_t>(fit_.top) * surface_->pitch +
           static_cast<std::ptrdiff_t>(fit_.left) * layout_.bytesPerPixel;
}

void SdlHost::setFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::cerr << "plix: the window cannot " << (fullScreen ? "go" : "leave")
                  << " full screen: " << SDL_GetError() << '\n';
    }
}

void SdlHost::leaveFullScreen() {
    if (window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
        setFullScreen(false);
    }
}

void SdlHost::noteWindowedPlace() {
    const WindowPlacement now = placement();
    if (!now.fullScreen && !now.maximized) {
        windowed_ = now;
    }
}

WindowPlacement SdlHost::placement() const {
    WindowPlacement kept = windowed_;
    if (window_ == nullptr) {
        return kept;
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    kept.fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    kept.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0) {
        // A window never moved or resized since it opened stands where the system put it.
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &kept.width, &kept.height);
        kept.x = x;
        kept.y = y;
    }
    return kept;
}

void SdlHost::setDragArea(std::function<bool(int x, int y)> isDragArea) {
    isDragArea_ = std::move(isDragArea);
    if (window_ == nullptr) {
        return;
    }
    const auto hitTest = [](SDL_Window* window, const SDL_Point* point, void* data) {
        const auto& host = *static_cast<const SdlHost*>(data);
        const PictureFit fit = host.fit_;
        const int x = clientCoordinate(point->x, fit.left, fit.scale);
        const int y = clientCoordinate(point->y, fit.top, fit.scale);
        // The margin around the picture belongs to the frame, as the ring does.
        const bool onPicture = x >= 0 && y >= 0 && x < ClientWidth && y < ClientHeight;
        const bool frame = !onPicture || (host.isDragArea_ && host.isDragArea_(x, y));
        if (!frame) {
            return SDL_HITTEST_NORMAL;
        }
        const Uint32 flags = SDL_GetWindowFlags(window);
        if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
            return SDL_HITTEST_DRAGGABLE;
        }
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        switch (windowEdgeAt(point->x, point->y, width, height, ResizeBand)) {
        case WindowEdge::Top:
            return SDL_HITTEST_RESIZE_TOP;
        case WindowEdge::Bottom:
            return SDL_HITTEST_RESIZE_BOTTOM;
        case WindowEdge::Left:
            return SDL_HITTEST_RESIZE_LEFT;
        case WindowEdge::Right:
            return SDL_HITTEST_RESIZE_RIGHT;
        case WindowEdge::TopLeft:
            return SDL_HITTEST_RESIZE_TOPLEFT;
        case WindowEdge::TopRight:
            return SDL_HITTEST_RESIZE_TOPRIGHT;
        case WindowEdge::BottomLeft:
            return SDL_HITTEST_RESIZE_BOTTOMLEFT;
        case WindowEdge::BottomRight:
            return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
        case WindowEdge::None:
            break;
        }
        return SDL_HITTEST_DRAGGABLE;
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
    // A window smaller than the picture shows its top-left part.
    return Rect{0, 0, std::min(ClientWidth, (surface_->w - fit_.left) / fit_.scale),
                std::min(ClientHeight, (surface_->h - fit_.top) / fit_.scale)};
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
            boxes[static_cast<std::size_t>(count++)] =
                SDL_Rect{fit_.left + box.left * fit_.scale, fit_.top + box.top * fit_.scale,
                         box.width() * fit_.scale, box.height() * fit_.scale};
        }
        SDL_UpdateWindowSurfaceRects(window_, boxes.data(), count);
    }
}

void SdlHost::convertPart(const Canvas& canvas, Rect part) {
    convertToWindow(canvas.row(0), canvas.stride(), part, fit_.scale, layout_, windowOrigin(),
                    surface_->pitch);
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

bool SdlHost::copyText(std::string_view utf8) {
    const std::string line(utf8);
    if (SDL_SetClipboardText(line.c_str()) != 0) {
        std::cerr << "plix: the clipboard took nothing: " << SDL_GetError() << '\n';
        return false;
    }
    return true;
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

namespace {

sigset_t endSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

void SdlHost::blockEndSignals() {
    const sigset_t signals = endSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void SdlHost::startTakingEndSignals() {
    std::thread([signals = endSignals()] {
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
        readFromWindow(windowOrigin(), surface_->pitch, fit_.scale, layout_, picture.data(),
                       ClientWidth, surfaceClientArea());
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
            // A new size gives the window a new surface, which shows the picture at its new scale;
            // only a picture not yet shown whole is composed afresh.
            std::string error;
            if (!attachSurface(error)) {
                std::cerr << "plix: " << error << '\n';
                break;
            }
            noteWindowedPlace();
            redrawShownPicture();
            if (!shownValid_) {
                form.resize();
            }
            break;
        }
        case SDL_WINDOWEVENT_MOVED:
            noteWindowedPlace();
            break;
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
        const int x = clientCoordinate(event.button.x, fit_.left, fit_.scale);
        const int y = clientCoordinate(event.button.y, fit_.top, fit_.scale);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            form.mouseDown(*button, shiftOf(SDL_GetModState()), x, y);
        } else {
            form.mouseUp(*button, shiftOf(SDL_GetModState()), x, y);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        form.mouseMove(shiftOf(SDL_GetModState()),
                       clientCoordinate(event.motion.x, fit_.left, fit_.scale),
                       clientCoordinate(event.motion.y, fit_.top, fit_.scale));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto& keysym = event.key.keysym;
        // F11 and Alt+Enter belong to the window: full screen and back.
        const bool altEnter = keysym.sym == SDLK_RETURN && (keysym.mod & KMOD_ALT) != 0;
        if (keysym.sym == SDLK_F11 || altEnter) {
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                setFullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0);
            }
            break;
        }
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
