/*
 * Keeps a shared registry of live cameras and converts points between world, viewport and screen
 * space. The pixel size of the drawn rectangle gives the aspect ratio, which shapes the
 * projection; screen conversions go through viewport coordinates, and rays are built from
 * unprojected viewport points. The lookups for the main camera and for the drawing list filter the
 * registry down to the current engine.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.hpp"
#include "engine/render/render_texture.hpp"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

// The last camera moves into the freed slot, so removal needs no search, and its stored index must
// follow it or its own removal would hit the wrong slot. When this camera is the last, it is
// assigned to itself and then popped.
Camera::~Camera() {
    auto& r = Registry();
    Camera* last = r.back();
    r[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    r.pop_back();
}

const std::vector<Camera*>& Camera::All() { return Registry(); }

void Camera::AddCommandBuffer(CameraEvent, std::shared_ptr<CommandBuffer> buffer) {
    if (buffer) commands_.push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent, const std::shared_ptr<CommandBuffer>& buffer) {
    // Removes every entry for this buffer, so one that was added twice goes completely.
    std::erase(commands_, buffer);
}

int Camera::pixelWidth() const {
    const int w = target_ ? target_->width() : Screen::width();
    // Half of a 1280-pixel target gives 640. The minimum of 1 keeps a zero-sized rect or window
    // from causing a division by zero in aspect and the screen conversions.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * rect.width)));
}

int Camera::pixelHeight() const {
    const int h = target_ ? target_->height() : Screen::height();
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * rect.height)));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    Vector3 pos{0};
    Quaternion rot{1, 0, 0, 0};
    if (const Transform* t = transform()) {
        pos = t->position();
        rot = t->rotation();
    }
    // Inverse of the camera's placement (no scale), then +Z forward turned into -Z forward.
    const Matrix4 inv = glm::mat4_cast(glm::conjugate(rot)) * glm::translate(Matrix4(1), -pos);
    // For an unrotated camera at the origin, a point at (0, 0, 5) becomes (0, 0, -5), which is why
    // callers negate view z to get the distance ahead.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * inv;
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(fieldOfView * math::DEG2RAD, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    // In perspective, w is the distance ahead and reaches zero on the camera's own plane; the
    // substitute avoids dividing by zero. Behind the camera w is negative and x and y come out
    // mirrored, so check that z is positive.
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

// Works back from the visible extent at distance z instead of inverting the projection. With a 60
// degree field of view and z = 10, the top edge (y = 1) lies 10 * tan(30) = 5.77 units above the
// axis.
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, d = vp.z;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, -d};
    } else {
        const float t = std::tan(fieldOfView * math::DEG2RAD * 0.5f);
        view = {nx * d * t * aspect(), ny * d * t, -d};
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    const int tw = target_ ? target_->width() : Screen::width();
    const int th = target_ ? target_->height() : Screen::height();
    // On an 800-pixel-wide target with rect x and width both 0.5, viewport x = 0.5 gives 400 + 0.5
    // * 400 = 600.
    return {rect.x * static_cast<float>(tw) + vp.x * static_cast<float>(pixelWidth()),
            rect.y * static_cast<float>(th) + vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const int tw = target_ ? target_->width() : Screen::width();
    const int th = target_ ? target_->height() : Screen::height();
    const Vector3 vp{(screen.x - rect.x * static_cast<float>(tw)) / static_cast<float>(pixelWidth()),
                     (screen.y - rect.y * static_cast<float>(th)) / static_cast<float>(pixelHeight()), screen.z};
    return ViewportToWorldPoint(vp);
}

// The ray starts on the near plane, and the z passed in is ignored.
Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    const Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    Vector3 dir;
    if (orthographic) {
        dir = transform() ? transform()->forward() : Vector3(0, 0, 1);
    } else {
        // At depth 0 the unprojected point is the camera's position, so the difference points from
        // the camera through the viewport point.
        dir = ViewportToWorldPoint({vp.x, vp.y, 1.0f}) - ViewportToWorldPoint({vp.x, vp.y, 0.0f});
    }
    return {nearPoint, glm::normalize(dir)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const int tw = target_ ? target_->width() : Screen::width();
    const int th = target_ ? target_->height() : Screen::height();
    return ViewportPointToRay({(screen.x - rect.x * static_cast<float>(tw)) / static_cast<float>(pixelWidth()),
                               (screen.y - rect.y * static_cast<float>(th)) / static_cast<float>(pixelHeight()), 0});
}

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    Engine& e = Engine::Get();
    // Usually one camera qualifies; with several, the first tagged object in the engine's order wins.
    Camera* found = nullptr;
    int count = 0;
    for (Camera* c : Registry()) {
        if (&c->gameObject()->engine() != &e || !c->IsActiveAndEnabled() || !c->gameObject()->CompareTag("MainCamera"))
            continue;
        // A second match makes registry order matter, so the scan stops and the tag search below
        // decides.
        if (++count > 1) break;
        found = c;
    }
    if (count <= 1) return found;
    for (SceneObject* o : e.FindAllWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Shared by all callers: the next call overwrites the list, so copy it to keep it.
    static std::vector<Camera*> out;
    out.clear();
    if (!Engine::Exists()) return out;
    Engine* e = &Engine::Get();
    for (Camera* c : Registry())
        if (c->IsActiveAndEnabled() && &c->gameObject()->engine() == e) out.push_back(c);
    // By depth, keeping the order among equals (an insertion sort: few cameras, no allocation).
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        size_t j = i;
        // The strict comparison keeps equals in place: depths 1, 0, 1 become 0, 1, 1 with the two
        // 1s in their former order.
        for (; j > 0 && out[j - 1]->depth > c->depth; --j) out[j] = out[j - 1];
        out[j] = c;
    }
    return out;
}

}  // namespace engine
