// The hoplark executable: the game in a window, or the batch mode with no window and no audio.
#include <cstdio>
#include <malloc.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "app/options.hpp"
#include "content/content.hpp"
#include "core/mrv_game_manager.hpp"
#include "content/sounds.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/backend/sdl/audio_sdl_backend.hpp"
#include "engine/backend/sdl/gl_util.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/backend/sdl/ui_renderer.hpp"
#include "engine/render/screen_capture.hpp"
#include "engine/services/services.hpp"
#include "engine/storage/prefs.hpp"

namespace {

// Registers the sounds and scenes and loads the scene asked for, else the start scene. The
// window makes its sounds in the background, so that it opens without waiting for them.
bool LoadFirstScene(engine::Engine& eng, const AppOptions& o, bool soundsInBackground) {
    content::RegisterSounds(soundsInBackground);
    content::RegisterScenes(eng);
    const std::string scene = o.scene.empty() ? content::StartScene() : o.scene;
    if (eng.scenes.LoadSceneNow(scene)) return true;
    std::fprintf(stderr, "hoplark: no scene named '%s'\n", scene.c_str());
    return false;
}

int RunBatch(const AppOptions& o) {
    engine::Engine eng;
    engine::Application::SetUrlOpeningEnabled(false);
    if (!LoadFirstScene(eng, o, false)) return 2;
    const int frames = o.frames < 0 ? 600 : o.frames;
    eng.StepFrames(frames, 1.0f / 60.0f);
    engine::Log::Info("Batch run of " + std::to_string(eng.time.frameCount) + " frames in scene " +
                      eng.scenes.GetActiveScene().name + " done");
    return 0;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunWindow(const AppOptions& o) {
    const bool capture = !o.screenshot.empty();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = driver && *driver;
    if (!driverChosen && !HasDisplay()) {
        if (!capture) {
            std::fprintf(stderr,
                         "hoplark: there is no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are "
                         "not set).\nRun 'hoplark --batch' to play the frame loop without a window, or set "
                         "SDL_VIDEODRIVER=offscreen to draw without a display.\n");
            return 1;
        }
        // A screenshot needs no display: draw into an offscreen surface.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // A screenshot run steps as fast as it can draw: nothing to hear, so no sound device.
    if (capture) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Here, before the game's threads start: the environment is not safe to change while they read it.
    engine::sdl::ShareProcessorsWithSoftwareRasterizer();
    std::string shotPath;
    if (capture) {
        std::error_code ec;
        shotPath = std::filesystem::absolute(o.screenshot, ec).string();
        if (ec) shotPath = o.screenshot;
    }

    engine::Engine eng;
    engine::sdl::WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    std::string error;
    engine::sdl::OpenError kind = engine::sdl::OpenError::None;
    auto window = engine::sdl::Window::Open(eng, config, &error, &kind);
    if (!window) {
        std::fprintf(stderr, "hoplark: %s\n", error.c_str());
        if (kind == engine::sdl::OpenError::NoDisplay || kind == engine::sdl::OpenError::NoGlContext)
            std::fprintf(stderr, "hoplark: run 'hoplark --batch' to play the frame loop without a window\n");
        return 1;
    }
    engine::sdl::UiOverlay uiOverlay(eng);  // the UI over the 3D view; goes before the window
    engine::sdl::UseSdlAudio();  // without an audio device the sounds play silently
    // A share goes to the window's clipboard.
    if (auto* share = dynamic_cast<engine::LocalShareSheet*>(&engine::Services::Share()))
        share->clipboardWriter = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    if (!LoadFirstScene(eng, o, true)) return 2;
    // The first frames compile the GL driver's shaders and fill the UI's textures, which frees
    // memory all through the heap; handing it back to the system after each of them keeps the
    // resident peak about 0.8 MB lower. Later frames allocate nothing.
    constexpr int TRIMMED_FRAMES = 10;
    int framesTrimmed = 0;
    const auto trim = eng.onRenderPhase.Subscribe([&framesTrimmed] {
        if (framesTrimmed >= TRIMMED_FRAMES) return;
        ++framesTrimmed;
        malloc_trim(0);
    });
    if (!capture) {
        window->Run(o.frames, false);
        return 0;
    }
    // Fixed 1/60 s steps, so the picture of frame N is the same on every run.
    const int frames = o.frames < 1 ? 1 : o.frames;
    window->Run(frames - 1, true);
    if (eng.quitRequested || window->closed()) {
        std::fprintf(stderr, "hoplark: the game ended before frame %d; no screenshot written\n", frames);
        return 1;
    }
    std::error_code ec;
    std::filesystem::remove(shotPath, ec);
    engine::ScreenCapture::CaptureScreenshot(shotPath);
    window->Frame(1.0f / 60.0f);
    window->renderer().FlushCaptures();
    if (!std::filesystem::exists(shotPath, ec)) {
        std::fprintf(stderr, "hoplark: the screenshot %s was not written\n", shotPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = ParseOptions(argc, argv, &error);
    if (!opts) {
        std::fprintf(stderr, "hoplark: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (opts->help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (!opts->dataDir.empty()) engine::Application::SetPersistentDataPath(opts->dataDir);
    engine::Random::InitState(opts->seedSet ? opts->seed : 1u);
    // Batch runs and runs with a given seed stay reproducible; otherwise the manager seeds from the clock.
    morvane::MRVGameManager::fixedRandomSeed = opts->batch || opts->seedSet;
    if (!opts->remoteSettings.empty()) engine::Services::SetRemoteSettingsFile(opts->remoteSettings);
    if (opts->batch) {
        if (!opts->screenshot.empty()) {
            std::fprintf(stderr, "hoplark: --screenshot needs drawn frames; the batch mode draws none\n");
            return 2;
        }
        return RunBatch(*opts);
    }
    return RunWindow(*opts);
}
