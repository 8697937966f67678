#pragma once
// Cameras: perspective or orthographic view of the scene along the object's forward (+Z) axis.
// Screen points are pixels with the origin at the lower left; z is the distance in world units
// in front of the camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/geometry.hpp"

namespace engine {

class RenderTexture;

// There is no sky box: Skybox clears to the background colour like SolidColor.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Where in a camera's drawing a command list runs.
enum class CameraEvent { AfterEverything };

// A list of drawing commands attached to a camera.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string n = {}) : name(std::move(n)) {}
    // Copies source onto the window's back buffer, stretched over the whole window.
    void BlitToBackBuffer(std::shared_ptr<RenderTexture> source) { blits.push_back(std::move(source)); }
    void Clear() { blits.clear(); }

    std::string name;
    std::vector<std::shared_ptr<RenderTexture>> blits;
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw in increasing depth; the higher one draws on top.
    float depth = 0.0f;
    // The part of the target drawn into, as fractions (0..1) of its size.
    Rect rect{0, 0, 1, 1};
    // Bit i set: objects on layer i are drawn.
    int cullingMask = -1;

    // Draw into this offscreen target instead of the window (null: the window).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    void AddCommandBuffer(CameraEvent when, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent when, const std::shared_ptr<CommandBuffer>& buffer);
    const std::vector<std::shared_ptr<CommandBuffer>>& commandBuffers() const { return commands_; }

    // Size in pixels of what the camera draws into (its rect of the target or the screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to view space: view space is right-handed with the camera looking along -Z.
    Matrix4 worldToCameraMatrix() const;
    // View space to clip space (OpenGL conventions).
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The enabled camera on the first active object tagged "MainCamera" of the live engine.
    static Camera* main();
    // Every active, enabled camera of the live engine, in drawing order (depth, then creation).
    // The list is reused: it holds until the next call.
    static const std::vector<Camera*>& allCameras();
    // Every camera alive (any engine).
    static const std::vector<Camera*>& All();

private:
    std::shared_ptr<RenderTexture> target_;
    std::vector<std::shared_ptr<CommandBuffer>> commands_;
    size_t registryIndex_ = 0;
};

}  // namespace engine
