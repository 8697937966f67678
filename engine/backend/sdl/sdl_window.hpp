#pragma once
// The desktop window: SDL2 video with an OpenGL 3.3 core context, events fed into the engine's
// input (the mouse standing in for touch 0), and frame pacing by the engine's frame-rate settings.
#include <memory>
#include <string>

#include "engine/backend/sdl/gl_renderer.hpp"
#include "engine/core/math.hpp"

struct SDL_Window;

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowConfig {
    int width = 720, height = 1280;
    bool fullscreen = false;
    bool hidden = false;  // tests and benchmarks draw without showing a window
    std::string title = "Hoplark";
};

enum class OpenError { None, NoDisplay, NoGlContext, Renderer };

class Window {
public:
    // Opens the window, its GL context and the renderer for engine. On failure returns null,
    // fills error with a one-line reason and kind with what failed.
    static std::unique_ptr<Window> Open(Engine& engine, const WindowConfig& config, std::string* error,
                                        OpenError* kind = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // One frame: events into input, the engine's step of delta seconds (which draws), the
    // pending captures read back, and (if present) the buffer swap.
    void Frame(float delta, bool present = true);
    // Runs until the window closes or the game quits (frames < 0), or for frames frames.
    // With fixedStep every frame advances 1/60 s and nothing waits; otherwise the real time
    // elapsed, paced by the target frame rate and vertical sync.
    void Run(int frames, bool fixedStep);

    GlRenderer& renderer() { return *renderer_; }
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    bool closed() const { return closed_; }
    // The text of the GL_RENDERER string.
    const std::string& glRenderer() const { return glRendererName_; }

private:
    Window(Engine& engine) : engine_(engine) {}
    void PumpEvents();
    void UpdateSize();
    void ApplySwapInterval();
    void Pace(uint64_t frameStart);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    int winW_ = 1, winH_ = 1, drawW_ = 1, drawH_ = 1;
    int appliedVSync_ = -1;
    bool closed_ = false;
    bool minimized_ = false;
    std::string glRendererName_;

    // Touch 0 made of the left mouse button.
    bool touchDown_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false, movedThisFrame_ = false;
    bool deferredEnd_ = false;
    Vector2 touchPos_{0}, touchLast_{0};
};

}  // namespace engine::sdl
