#pragma once
// A hidden window of the game itself: fresh settings in a private configuration folder, the UI
// overlay, and the game's scenes registered, for the tests that load a game scene and look at
// its picture. With HOPLARK_KEEP_PICTURES=<folder> set, pictures read with a name are also
// written there as PNG.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/backend/sdl/ui_renderer.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "support/test_support.hpp"

namespace testing_support {

// Writes an RGB picture (rows from the bottom) as <HOPLARK_KEEP_PICTURES>/<name>.png when asked.
inline void KeepPicture(const std::string& name, const std::vector<uint8_t>& pixels, int w, int h) {
    const char* dir = std::getenv("HOPLARK_KEEP_PICTURES");
    if (!dir || name.empty()) return;
    stbi_flip_vertically_on_write(1);
    stbi_write_png((std::string(dir) + "/" + name + ".png").c_str(), w, h, 3, pixels.data(), w * 3);
}

class GameWindowTest : public EngineTest {
protected:
    ~GameWindowTest() override { CloseGameWindow(); }

    bool OpenGameWindow(int width, int height) {
        engine::ConfigFolder::SetPath(configDir.path());
        engine::Services::Reset();
        morvane::MRVGameManager::ReloadSettings();
        morvane::MRVGameManager::fixedRandomSeed = true;
        engine::Screen::SetResolution(0, 0, false);
        engine::sdl::WindowConfig config;
        config.width = width;
        config.height = height;
        config.hidden = true;
        std::string error;
        overlay = std::make_unique<engine::sdl::UiOverlay>(*engine);
        window = engine::sdl::Window::Open(*engine, config, &error);
        if (!window) return false;
        content::RegisterScenes(*engine);
        return true;
    }
    // Window, overlay and engine go before the services and the folder they use; the screen
    // size goes back to the tests' default.
    void CloseGameWindow() {
        window.reset();
        overlay.reset();
        engine.reset();
        engine::Services::Reset();
        engine::ConfigFolder::SetPath("");
        engine::Screen::SetSize(720, 1280);
    }
    // Draws frames in the window.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) window->Frame(1.0f / 60.0f, false);
    }
    // Draws one frame and reads it back (RGB, rows from the bottom), kept as <name>.png when asked.
    std::vector<uint8_t> DrawPicture(const std::string& name, int* w, int* h) {
        window->Frame(1.0f / 60.0f, false);
        std::vector<uint8_t> pixels = window->renderer().ReadBackBuffer(w, h);
        KeepPicture(name, pixels, *w, *h);
        return pixels;
    }

    TempDir configDir;
    std::unique_ptr<engine::sdl::UiOverlay> overlay;
    std::unique_ptr<engine::sdl::Window> window;
};

}  // namespace testing_support
