#pragma once
// A hidden 180 x 320 window with a main camera (sky background) and a directional light, the
// base of the tests that draw a small scene and read its picture back. With
// HOPLARK_KEEP_PICTURES=<folder> set, frames drawn with a name are also written there as PNG.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "support/test_support.hpp"

namespace testing_support {

// One pixel's colour, 0 to 255 per channel; -1 everywhere for a point off the picture.
struct Rgb {
    int r, g, b;
};

class WindowSceneTest : public EngineTest {
protected:
    WindowSceneTest(engine::Color sky, float ambient) {
        using namespace engine;
        Screen::SetResolution(0, 0, false);
        ScalableBufferManager::ResizeBuffers(1, 1);
        RenderSettings::Reset();
        RenderSettings::SetAmbientLight({ambient, ambient, ambient, 1});
        std::string error;
        if (!OpenWindow(&error)) ADD_FAILURE() << error;

        SceneObject* camObj = engine->CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cam->backgroundColor = sky;

        SceneObject* sun = engine->CreateObject("Directional Light");
        sun->transform()->SetEulerAngles({50, -30, 0});
        light = sun->AddComponent<Light>();
    }
    ~WindowSceneTest() override { window.reset(); }

    // Opens the hidden window, 180 x 320 unless told (again, after window.reset(): a new GL device).
    bool OpenWindow(std::string* error, int width = 180, int height = 320) {
        engine::sdl::WindowConfig config;
        config.width = width;
        config.height = height;
        config.hidden = true;
        window = engine::sdl::Window::Open(*engine, config, error);
        return window != nullptr;
    }

    // Draws one frame and keeps the back buffer (rows from the bottom, RGB) in pixels.
    void Draw(const char* keepAs = nullptr) {
        window->Frame(1.0f / 60.0f, false);
        pixels = window->renderer().ReadBackBuffer(&w, &h);
        if (const char* dir = std::getenv("HOPLARK_KEEP_PICTURES"); dir && keepAs) {
            stbi_flip_vertically_on_write(1);
            stbi_write_png((std::string(dir) + "/" + keepAs + ".png").c_str(), w, h, 3, pixels.data(), w * 3);
        }
    }

    // The colour drawn at a world point in the last frame read back.
    Rgb At(const engine::Vector3& world) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<engine::sdl::Window> window;
    engine::Camera* cam = nullptr;
    engine::Light* light = nullptr;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
};

}  // namespace testing_support
