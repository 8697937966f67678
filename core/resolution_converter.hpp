#pragma once
// Lets a camera draw at HD or Full HD (fitted to the screen's aspect) into an offscreen buffer
// that is then copied onto the screen.
#include <memory>

#include "engine/core/component.hpp"

namespace engine {
class Camera;
class RenderTexture;
class CommandBuffer;
}  // namespace engine

class ResolutionConverter : public engine::Component {
public:
    enum class Resolution { None = 0, HD = 1, FULLHD = 2 };
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    Resolution m_Resolution = Resolution::None;
    engine::Camera* m_Camera = nullptr;
    std::shared_ptr<engine::RenderTexture> m_FrameBuffer;
    std::shared_ptr<engine::CommandBuffer> m_CommandBuffer;

    void OnCreate() override;
    void OnRemove() override;
    void Apply(Resolution resolution);

    // The target size for a resolution on a screen of screenW x screenH.
    static Size GetResolutionSize(Resolution resolution, int screenW, int screenH);
    // The size to draw at: the target fitted to the screen's aspect, never above the screen.
    static Size FitScreenAspect(int screenW, int screenH, int targetW, int targetH);

private:
    void UpdateFrameBuffer(int width, int height, int depth);
    void UpdateCameraTarget();
    void AddCommand();
    void RemoveCommand();
};
