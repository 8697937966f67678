/*
 * Redirects a camera into a render texture of reduced size and blits that texture to the back
 * buffer once the camera has finished. Apply works out the size, then builds the buffer, the
 * camera target and the blit command in that order, because the last two both take the current
 * m_FrameBuffer. OnRemove undoes the same steps.
 */
#include "core/resolution_converter.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_texture.hpp"

void ResolutionConverter::OnCreate() {
    m_Camera = GetComponent<engine::Camera>();
    Apply(m_Resolution);
}

void ResolutionConverter::OnRemove() {
    RemoveCommand();
    // The target is cleared only if it is still this component's own buffer, so a target set by
    // someone else stays in place.
    if (m_Camera && m_Camera->targetTexture() == m_FrameBuffer) m_Camera->SetTargetTexture(nullptr);
    if (m_FrameBuffer) m_FrameBuffer->Release();
    m_FrameBuffer.reset();
}

ResolutionConverter::Size ResolutionConverter::GetResolutionSize(Resolution resolution, int screenW, int screenH) {
    const bool portrait = screenH > screenW;
    switch (resolution) {
        case Resolution::HD: return portrait ? Size{720, 1280} : Size{1280, 720};
        case Resolution::FULLHD: return portrait ? Size{1080, 1920} : Size{1920, 1080};
        default: return {screenW, screenH};
    }
}

// The longer side is capped at the target and the other follows the screen's ratio: 2400 x 1080
// with a target of 1920 x 1080 gives 1920 x 864. A screen that already fits is returned as it is.
ResolutionConverter::Size ResolutionConverter::FitScreenAspect(int screenW, int screenH, int targetW, int targetH) {
    if (screenW <= targetW && screenH <= targetH) return {screenW, screenH};
    if (screenW > screenH) {
        const int w = std::min(screenW, targetW);
        const float ratio = static_cast<float>(screenH) / static_cast<float>(screenW);
        return {w, engine::math::RoundToInt(ratio * static_cast<float>(w))};
    }
    const int h = std::min(screenH, targetH);
    const float ratio = static_cast<float>(screenW) / static_cast<float>(screenH);
    return {engine::math::RoundToInt(ratio * static_cast<float>(h)), h};
}

void ResolutionConverter::Apply(Resolution resolution) {
    m_Resolution = resolution;
    if (resolution == Resolution::None) return;
    const int sw = engine::Screen::width(), sh = engine::Screen::height();
    const Size target = GetResolutionSize(resolution, sw, sh);
    const Size fitted = FitScreenAspect(sw, sh, target.width, target.height);
    UpdateFrameBuffer(fitted.width, fitted.height, 24);
    UpdateCameraTarget();
    AddCommand();
}

void ResolutionConverter::UpdateFrameBuffer(int width, int height, int depth) {
    if (m_FrameBuffer) m_FrameBuffer->Release();
    // The lower bound of 1 keeps the texture size valid when the screen reports 0 or rounding
    // yields 0.
    m_FrameBuffer = std::make_shared<engine::RenderTexture>(std::max(1, width), std::max(1, height), depth);
}

void ResolutionConverter::UpdateCameraTarget() {
    if (m_Camera) m_Camera->SetTargetTexture(m_FrameBuffer);
}

void ResolutionConverter::AddCommand() {
    // Dropping the previous command first keeps repeated Apply calls from stacking several blits
    // on the camera.
    RemoveCommand();
    if (!m_Camera) return;
    m_CommandBuffer = std::make_shared<engine::CommandBuffer>("blit to Back buffer");
    m_CommandBuffer->BlitToBackBuffer(m_FrameBuffer);
    m_Camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, m_CommandBuffer);
}

void ResolutionConverter::RemoveCommand() {
    if (m_Camera && m_CommandBuffer) m_Camera->RemoveCommandBuffer(engine::CameraEvent::AfterEverything, m_CommandBuffer);
    m_CommandBuffer.reset();
}
