#include "platform/sdl/sdl_host.h"

#include "platform/encoding.h"
#include "platform/png.h"

#include <SDL.h>
#include <chrono>
#include <ctime>
#include <iostream>

namespace plix {
namespace {

constexpr std::uint64_t Timer1Interval = 500;
constexpr std::uint64_t Timer2Interval = 20;
constexpr std::uint32_t AnimationFrameMs = 16; // about one display refresh

// SDL key codes to the Windows virtual-key codes the game records; 0 for keys it has no use for.
int virtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return 112 + (key - SDLK_F1);
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return vk::Backspace;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return vk::Enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    case SDLK_ESCAPE:
        return vk::Escape;
    case SDLK_SPACE:
        return 32;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_DELETE:
        return 46;
    case SDLK_HOME:
        return 36;
    case SDLK_END:
        return 35;
    default:
        return 0;
    }
}

ShiftState shiftOf(SDL_Keymod mod) {
    return ShiftState{(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0};
}

MouseButton buttonOf(std::uint8_t button) {
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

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
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

bool SdlHost::open(std::string& error) {
    // Ctrl+C in the terminal ends the program as usual instead of arriving as a close request,
    // which the game refuses.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow("PLIX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               WindowImage::width(), WindowImage::height(), SDL_WINDOW_BORDERLESS);
    if (window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    // A packed colour is red in the low byte, blue in the third: XBGR8888 in SDL's terms.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING,
                                 WindowImage::width(), WindowImage::height());
    if (texture_ == nullptr) {
        error = std::string("cannot create the window image: ") + SDL_GetError();
        return false;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    ibeam_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    showWindowImage();
    return true;
}

void SdlHost::loadSound(const std::string& path) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "plix: no sound: cannot start audio: " << SDL_GetError() << '\n';
        return;
    }
    SDL_AudioSpec format{};
    if (SDL_LoadWAV(path.c_str(), &format, &soundData_, &soundLength_) == nullptr) {
        std::cerr << "plix: no sound: cannot load " << path << ": " << SDL_GetError() << '\n';
        soundData_ = nullptr;
        return;
    }
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (audioDevice_ == 0) {
        std::cerr << "plix: no sound: cannot open an audio device: " << SDL_GetError() << '\n';
        return;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlHost::present(const Canvas& canvas, Rect area) {
    image_.copyFrom(canvas, area);
    showWindowImage();
}

void SdlHost::showWindowImage() {
    SDL_UpdateTexture(texture_, nullptr, image_.data(),
                      WindowImage::width() * static_cast<int>(sizeof(Colour)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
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

void SdlHost::playSound() {
    if (audioDevice_ == 0 || soundData_ == nullptr) {
        return;
    }
    SDL_ClearQueuedAudio(audioDevice_);
    SDL_QueueAudio(audioDevice_, soundData_, soundLength_);
}

void SdlHost::paceAnimationFrame() {
    SDL_Delay(AnimationFrameMs);
}

void SdlHost::waitMilliseconds(int milliseconds) {
    scriptResume_ = SDL_GetTicks64() + static_cast<std::uint64_t>(milliseconds);
}

bool SdlHost::writeShot(const std::string& path, std::string& error) {
    return writePng(path, image_.data(), WindowImage::width(), WindowImage::height(),
                    WindowImage::width(), error);
}

void SdlHost::fireDueTimers(FormEvents& form) {
    const std::uint64_t now = SDL_GetTicks64();
    if (now >= timer1Due_) {
        timer1Due_ = now + Timer1Interval;
        form.timer1();
    }
    if (!terminated_ && now >= timer2Due_) {
        timer2Due_ = now + Timer2Interval;
        form.timer2();
    }
}

void SdlHost::dispatch(FormEvents& form, const void* rawEvent) {
    const auto& event = *static_cast<const SDL_Event*>(rawEvent);
    switch (event.type) {
    case SDL_QUIT:
        form.formClose();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            form.formClose();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            form.formCreate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (!painted_) {
                painted_ = true;
                form.formPaint();
            }
            showWindowImage();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            form.formResize();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        form.mouseDown(buttonOf(event.button.button), shiftOf(SDL_GetModState()), event.button.x,
                       event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        form.mouseUp(buttonOf(event.button.button), shiftOf(SDL_GetModState()), event.button.x,
                     event.button.y);
        break;
    case SDL_MOUSEMOTION:
        form.mouseMove(shiftOf(SDL_GetModState()), event.motion.x, event.motion.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int key = virtualKeyOf(event.key.keysym.sym);
        if (key == 0) {
            break;
        }
        const auto shift = shiftOf(static_cast<SDL_Keymod>(event.key.keysym.mod));
        if (event.type == SDL_KEYDOWN) {
            form.keyDown(key, shift);
        } else {
            form.keyUp(key, shift);
        }
        break;
    }
    case SDL_TEXTINPUT: {
        std::string text;
        if (!utf8ToCp1250(event.text.text, text)) {
            std::cerr << "plix: characters that Windows-1250 cannot hold were not typed\n";
        }
        if (!text.empty()) {
            form.textInput(text);
        }
        break;
    }
    default:
        break;
    }
}

void SdlHost::run(FormEvents& form, const Script* script) {
    form.formCreate();
    const std::uint64_t start = SDL_GetTicks64();
    timer1Due_ = start + Timer1Interval;
    timer2Due_ = start + Timer2Interval;
    if (!painted_) {
        painted_ = true;
        form.formPaint();
    }
    ScriptRunner runner(form, *this, std::cout);
    std::size_t nextCommand = 0;
    while (!terminated_) {
        while (script != nullptr && nextCommand < script->commands.size() && !terminated_ &&
               SDL_GetTicks64() >= scriptResume_) {
            runner.run(script->commands[nextCommand++]);
        }
        const std::uint64_t now = SDL_GetTicks64();
        std::uint64_t next = std::min(timer1Due_, timer2Due_);
        if (script != nullptr && nextCommand < script->commands.size()) {
            next = std::min(next, scriptResume_);
        }
        const int timeout = next > now ? static_cast<int>(next - now) : 0;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout) != 0) {
            dispatch(form, &event);
            while (!terminated_ && SDL_PollEvent(&event) != 0) {
                dispatch(form, &event);
            }
        }
        if (!terminated_) {
            fireDueTimers(form);
        }
    }
}

} // namespace plix
