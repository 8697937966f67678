/*
 * Keeps lighting, device type and buffer scales in one process-wide struct that the static
 * accessors read and write. Sky ambient is not live: RecomputeAmbient samples the main camera's
 * background and stores the result, which ambientColor returns until the next recompute.
 */
#include "engine/render/render_settings.hpp"

#include <algorithm>

#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"

namespace engine {
namespace {
struct Settings {
    AmbientMode mode = AmbientMode::Flat;
    Color ambient{0.42f, 0.45f, 0.50f, 1};
    Color computed{0.42f, 0.45f, 0.50f, 1};
    bool computedSet = false;
    int recomputes = 0;
    bool fog = false;
    GraphicsDeviceType device = GraphicsDeviceType::Null;
    float wScale = 1, hScale = 1;
};
Settings& S() {
    static Settings s;
    return s;
}
}  // namespace

AmbientMode RenderSettings::ambientMode() { return S().mode; }
void RenderSettings::SetAmbientMode(AmbientMode m) { S().mode = m; }
Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
Color RenderSettings::ambientColor() {
    const auto& s = S();
    if (s.mode == AmbientMode::Flat || !s.computedSet) return s.ambient;
    return s.computed;
}
void RenderSettings::RecomputeAmbient() {
    auto& s = S();
    ++s.recomputes;
    if (s.mode == AmbientMode::Flat) {
        // Stored in Flat mode as well, so a later switch to Sky shows this colour until another
        // recompute.
        s.computed = s.ambient;
    } else {
        // A sky-lit scene takes a dimmed sky colour as its ambient light.
        const Camera* cam = Camera::main();
        // Without a main camera, the set ambient colour is dimmed in place of the sky.
        const Color sky = cam ? cam->backgroundColor : s.ambient;
        s.computed = Color(sky.r * 0.6f, sky.g * 0.6f, sky.b * 0.6f, 1);
    }
    s.computedSet = true;
}
int RenderSettings::recomputeCount() { return S().recomputes; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
// The device type is carried across the reset; the rest, including the buffer scales and the
// recompute count, returns to its defaults.
void RenderSettings::Reset() {
    const GraphicsDeviceType device = S().device;
    S() = Settings{};
    S().device = device;
}

GraphicsDeviceType SystemInfo::graphicsDeviceType() { return S().device; }
std::string SystemInfo::graphicsDeviceTypeName() {
    switch (S().device) {
        case GraphicsDeviceType::OpenGLCore: return "OpenGLCore";
        case GraphicsDeviceType::Vulkan: return "Vulkan";
        default: return "Null";
    }
}
void SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType t) { S().device = t; }

void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
    // Factors are held within 0.05 to 1, so 2 is stored as 1 and 0 as 0.05.
    S().wScale = std::clamp(widthScale, 0.05f, 1.0f);
    S().hScale = std::clamp(heightScale, 0.05f, 1.0f);
}
float ScalableBufferManager::widthScaleFactor() { return S().wScale; }
float ScalableBufferManager::heightScaleFactor() { return S().hScale; }

void RenderBufferSize(int screenW, int screenH, int* w, int* h) {
    int bw = screenW, bh = screenH;
    // A request counts only when both sides are positive, and each side is capped by the screen. A
    // 1280 x 720 request on a 1920 x 1080 screen with both scales at 0.5 gives 640 x 360.
    if (Screen::requestedWidth() > 0 && Screen::requestedHeight() > 0) {
        bw = std::min(Screen::requestedWidth(), screenW);
        bh = std::min(Screen::requestedHeight(), screenH);
    }
    *w = std::max(1, static_cast<int>(static_cast<float>(bw) * S().wScale));
    *h = std::max(1, static_cast<int>(static_cast<float>(bh) * S().hScale));
}

}  // namespace engine
