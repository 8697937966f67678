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

    // Opens the hidden 180 x 320 window (again, after window.reset(): a new GL device).
    bool OpenWindow(std::string* error) {
        engine::sdl::WindowConfig config;
        config.width = 180;
        config.height = 320;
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

    std::unique_ptr<engine::sdl::Window> window;
    engine::Camera* cam = nullptr;
    engine::Light* light = nullptr;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
};

}  // namespace testing_support
