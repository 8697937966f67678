/*
 * Opens the SDL window with its GL context and renderer, and runs the frame loop. Each frame
 * drains the SDL events into the engine's input state, steps the engine, takes captures from the
 * back buffer and swaps. Window and drawable sizes are kept apart, because mouse events arrive in
 * window units while the engine works in drawable pixels with the origin at the lower left. The
 * left mouse button also drives a single touch, whose state carries over from frame to frame.
 * Everything here uses the context made current on opening, so the renderer is created after it
 * and destroyed before it.
 */
#include "engine/backend/sdl/sdl_window.hpp"

#include <SDL2/SDL.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/gl_util.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/render_settings.hpp"

namespace engine::sdl {
namespace {

// Letters, digits and F1 to F12 are mapped by offset, so Key must keep each of these runs
// contiguous and in order: SDLK_c is SDLK_a + 2 and gives Key::A + 2. Keys without a mapping give
// Unknown, which the event loop drops.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: return Key::Unknown;
    }
}

}  // namespace

// Returns null on failure with *kind and *error set; kind may be null, error may not. Once the
// Window object exists, an early return destroys it, and its destructor releases whatever had been
// created by then.
std::unique_ptr<Window> Window::Open(Engine& engine, const WindowConfig& config, std::string* error, OpenError* kind) {
    OpenError dummy;
    if (!kind) kind = &dummy;
    *kind = OpenError::None;
    // Must come before the context is created, since the rasterizer reads the variable at that
    // point.
    ShareProcessorsWithSoftwareRasterizer();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *kind = OpenError::NoDisplay;
        *error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window(engine));
    // SDL applies these attributes when the window and context are created, so they are set ahead
    // of both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->window_) {
        // The dummy video driver and drivers without GL fail here.
        *kind = OpenError::NoGlContext;
        *error = std::string("could not open an OpenGL window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        *kind = OpenError::NoGlContext;
        *error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // glGetString may return null, and building a std::string from null is undefined, hence the
    // fallback name.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->glRendererName_ = name ? name : "OpenGL";
    w->renderer_ = std::make_unique<GlRenderer>(engine);
    if (!w->renderer_->ok()) {
        *kind = OpenError::Renderer;
        *error = "the OpenGL renderer could not start: " + w->renderer_->error();
        return nullptr;
    }
    Application::SetGraphicsDeviceName(w->glRendererName_);
    SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType::OpenGLCore);
    // UpdateSize passes the size on to renderer_, so it can run only once the renderer exists.
    w->UpdateSize();
    Screen::SetFullScreen(config.fullscreen);
    w->ApplySwapInterval();
    return w;
}

// The renderer goes first because its GL objects need the context to be released, and the context
// goes before its window. Either handle may still be null when opening failed half way. The last
// call balances the SDL_InitSubSystem in Open.
Window::~Window() {
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    // Sizes of at least 1 keep the divisions by winW_ and winH_ here and in PumpEvents defined.
    winW_ = std::max(1, winW_);
    winH_ = std::max(1, winH_);
    drawW_ = std::max(1, drawW_);
    drawH_ = std::max(1, drawH_);
    Screen::SetSize(drawW_, drawH_);
    Screen::SetSafeArea({0, 0, static_cast<float>(drawW_), static_cast<float>(drawH_)});
    int display = SDL_GetWindowDisplayIndex(window_);
    // The display's DPI is scaled by drawable pixels per window unit: 96 DPI with a drawable twice
    // as wide as the window gives 192. When SDL cannot tell the DPI, the value Screen already
    // holds stays.
    float ddpi = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::SetDpi(ddpi * static_cast<float>(drawW_) / static_cast<float>(winW_));
    renderer_->SetDrawableSize(drawW_, drawH_);
}

// Runs every frame, so a change of vSyncCount takes effect without reopening the window. Any count
// above 0 means an interval of 1. The wanted value is recorded before the call, so a driver that
// refuses it is warned about once and not every frame.
void Window::ApplySwapInterval() {
    const int want = engine_.time.vSyncCount > 0 ? 1 : 0;
    if (want == appliedVSync_) return;
    appliedVSync_ = want;
    if (SDL_GL_SetSwapInterval(want) != 0 && want) Log::Warning(std::string("Vertical sync is not available: ") + SDL_GetError());
}

// Handles all waiting events, then reduces the left button's activity to at most one touch for the
// frame. The three flags cover this frame only, while touchDown_, touchLast_ and deferredEnd_ live
// on between calls.
void Window::PumpEvents() {
    InputState& in = engine_.input;
    pressedThisFrame_ = releasedThisFrame_ = movedThisFrame_ = false;
    // Window pixels to drawable pixels with the origin at the lower left.
    auto toPixels = [this](int x, int y) {
        // With an 800x600 window and a 1600x1200 drawable, the point (100, 150) becomes (200, 1200
        // - 300) = (200, 900). The sizes are read at each call, so events after a resize in the
        // same batch use the new scale.
        const float sx = static_cast<float>(drawW_) / static_cast<float>(winW_);
        const float sy = static_cast<float>(drawH_) / static_cast<float>(winH_);
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(drawH_) - static_cast<float>(y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                // One resize can send both events; running UpdateSize twice just sets the same
                // values again. The minimized_ flag below makes the engine hear of each pause and
                // resume once.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    engine_.SetAppPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    engine_.SetAppPaused(false);
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, so holding a key down counts as one press.
                if (!e.key.repeat) {
                    const Key k = MapKey(e.key.keysym.sym);
                    if (k != Key::Unknown) in.PressKey(k);
                }
                break;
            case SDL_KEYUP: {
                const Key k = MapKey(e.key.keysym.sym);
                if (k != Key::Unknown) in.ReleaseKey(k);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // SDL can synthesize mouse events from a touch device; those are skipped here and
                // in the other mouse cases.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                in.SetMousePosition(toPixels(e.button.x, e.button.y));
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.PressMouse(0);
                    touchDown_ = pressedThisFrame_ = true;
                    // Setting touchLast_ too makes movement count from the press, not from where
                    // the previous touch ended.
                    touchPos_ = touchLast_ = toPixels(e.button.x, e.button.y);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    in.PressMouse(1);
                } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                    in.PressMouse(2);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                in.SetMousePosition(toPixels(e.button.x, e.button.y));
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.ReleaseMouse(0);
                    // A release counts for the touch only when its press was seen here.
                    if (touchDown_) {
                        touchDown_ = false;
                        releasedThisFrame_ = true;
                        touchPos_ = toPixels(e.button.x, e.button.y);
                    }
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    in.ReleaseMouse(1);
                } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                    in.ReleaseMouse(2);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.SetMousePosition(toPixels(e.motion.x, e.motion.y));
                if (touchDown_) {
                    touchPos_ = toPixels(e.motion.x, e.motion.y);
                    movedThisFrame_ = true;
                }
                break;
            case SDL_MOUSEWHEEL: in.AddScroll(static_cast<float>(e.wheel.y)); break;
            default: break;
        }
    }
    // Touch 0 from the left button; a press and release inside one frame shows Began, then
    // Ended in the next frame.
    std::vector<Touch> touches;
    Touch t;
    t.fingerId = 0;
    t.position = touchPos_;
    // The branches are tried in order, and an end held over from the previous frame comes first.
    if (deferredEnd_) {
        t.phase = TouchPhase::Ended;
        deferredEnd_ = false;
        touches.push_back(t);
    } else if (pressedThisFrame_) {
        t.phase = TouchPhase::Began;
        // If the button also came up this frame, Began is reported now and Ended is left for the
        // next call.
        deferredEnd_ = releasedThisFrame_;
        touches.push_back(t);
    } else if (releasedThisFrame_ || touchDown_) {
        // The movement is measured from the position at the end of the previous frame, however
        // many motion events came in between. A release takes precedence over movement, so a drag
        // that ends this frame reports Ended along with its last delta.
        t.deltaPosition = touchPos_ - touchLast_;
        t.phase = releasedThisFrame_ ? TouchPhase::Ended
                  : t.deltaPosition != Vector2(0) ? TouchPhase::Moved
                                                  : TouchPhase::Stationary;
        touches.push_back(t);
    }
    touchLast_ = touchPos_;
    in.SetTouches(std::move(touches));
}

// A close request is passed to the engine, yet the current frame is still stepped to its end.
// Captures are read before the swap, because the back buffer's contents are undefined after it.
// With present false the frame is drawn and captured but not shown.
void Window::Frame(float delta, bool present) {
    PumpEvents();
    if (closed_) engine_.quitRequested = true;
    ApplySwapInterval();
    renderer_->SetDrawableSize(drawW_, drawH_);
    engine_.Step(delta);
    renderer_->TakeCaptures();
    if (present) SDL_GL_SwapWindow(window_);
}

// Holds the frame until 1 / fps seconds have passed since frameStart, a performance counter value.
// It does nothing when vertical sync is asked for or no target rate is set.
void Window::Pace(uint64_t frameStart) {
    const int fps = engine_.time.targetFrameRate;
    if (engine_.time.vSyncCount > 0 || fps <= 0) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / fps;
    for (;;) {
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
        const double left = target - elapsed;
        if (left <= 0) break;
        // Sleeping can overshoot, so it stops about 1 ms short and the loop spins through the
        // rest. At 60 fps with 5 ms used, 11.67 ms are left: it sleeps 10 ms, then spins for about
        // 1.67 ms.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

// A negative frame count runs until the engine or the window asks to quit. With fixedStep every
// frame advances 1/60 s and is not paced, so the simulated time does not depend on the machine's
// speed.
void Window::Run(int frames, bool fixedStep) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    float delta = 1.0f / 60.0f;
    for (int i = 0; (frames < 0 || i < frames) && !engine_.quitRequested && !closed_; ++i) {
        const uint64_t start = SDL_GetPerformanceCounter();
        // The first frame has no predecessor to measure from and keeps 1/60 s. Later deltas run
        // from start to start, so they include the time spent in Pace.
        if (!fixedStep && i > 0) {
            // Long stalls (a dragged window, a debugger) count as one third of a second at most.
            delta = static_cast<float>(std::min(static_cast<double>(start - last) / freq, 1.0 / 3.0));
        }
        last = start;
        Frame(delta);
        if (!fixedStep) Pace(start);
    }
    // Waits for queued captures to be written, so they are complete when Run returns.
    renderer_->FlushCaptures();
}

}  // namespace engine::sdl
