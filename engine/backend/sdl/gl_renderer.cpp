#include "engine/backend/sdl/gl_renderer.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/capture_writer.hpp"
#include "engine/backend/sdl/gl_meshes.hpp"
#include "engine/backend/sdl/gl_util.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_texture.hpp"

namespace engine::sdl {
namespace {

// The stream's vertices come in world space with their colours already lit (see EmitInstance).
const char* STREAM_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vColor = aColor;
}
)";

const char* STREAM_FS = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The same for meshes of flat faces, whose corners on a face share one colour: nothing to
// interpolate across a triangle.
const char* FLAT_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
flat out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vColor = aColor;
}
)";

const char* FLAT_FS = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// One triangle that covers the screen; no vertex data needed.
const char* FULLSCREEN_VS = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* BLIT_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

// The bright parts of the view at half size: each sample averages 2 x 2 pixels of the view.
const char* BRIGHT_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uTex, vUv).rgb;
    float l = max(c.r, max(c.g, c.b));
    fragColor = vec4(c * (max(l - uThreshold, 0.0) / max(l, 1e-4)), 1.0);
}
)";

// The view with its bright parts blurred over it (two samples of the half-size image) and a
// mild colour grade.
const char* POST_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform sampler2D uBloom;
uniform vec2 uTexel; // one texel of the half-size image
uniform vec4 uParams; // threshold, intensity, saturation, contrast
out vec4 fragColor;
void main() {
    vec3 c = texture(uTex, vUv).rgb;
    vec3 b = texture(uBloom, vUv + uTexel * vec2(1.5, 1.5)).rgb + texture(uBloom, vUv - uTexel * vec2(1.5, -1.5)).rgb;
    c += b * (0.5 * uParams.y);
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(lum), c, uParams.z);
    c = (c - 0.5) * uParams.w + 0.5;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";


}  // namespace

GlRenderer::GlRenderer(Engine& engine) : engine_(engine) {
    ok_ = Init();
    if (!ok_) return;
    writer_ = std::make_unique<CaptureWriter>();
    RenderDevice::SetCurrent(this);
    renderPhase_ = engine_.onRenderPhase.Subscribe([this] { DrawFrame(); });
}

GlRenderer::~GlRenderer() {
    renderPhase_.Reset();
    if (writer_) writer_->Flush();
    if (RenderDevice::Current() == this) RenderDevice::SetCurrent(nullptr);
    for (auto& [id, t] : textures_) FreeTarget(t);
    // Render textures that outlive the device become plain sizes again.
    for (Camera* c : Camera::All())
        if (c->targetTexture()) MarkCreated(*c->targetTexture(), false);
    FreeTarget(scene_);
    FreeTarget(bloom_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    glDeleteVertexArrays(1, &fullscreenVao_);
    glDeleteProgram(streamProgram_);
    glDeleteProgram(flatProgram_);
    glDeleteProgram(blitProgram_);
    glDeleteProgram(postProgram_);
    glDeleteProgram(brightProgram_);
}

bool GlRenderer::Init() {
    // The full-screen passes' programs are built when first drawn (see BlitReady, PostReady):
    // a start that shows neither does not wait for their compiles.
    streamProgram_ = LinkProgram(STREAM_VS, STREAM_FS, &error_);
    if (!streamProgram_) return false;
    uViewProj_ = glGetUniformLocation(streamProgram_, "uViewProj");
    flatProgram_ = LinkProgram(FLAT_VS, FLAT_FS, &error_);
    if (!flatProgram_) return false;
    uFlatViewProj_ = glGetUniformLocation(flatProgram_, "uViewProj");
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = rendererName ? rendererName : "";
    software_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                name.find("SwiftShader") != std::string::npos;

    glGenVertexArrays(1, &fullscreenVao_);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, color)));
    glBindVertexArray(0);

    const int kinds = static_cast<int>(MeshKind::Count);
    meshOf_.resize(static_cast<size_t>(kinds));
    size_t largest = 0;
    for (int k = 0; k < kinds; ++k) {
        const auto kind = static_cast<MeshKind>(k);
        for (int d = 0; d < MESH_DETAILS; ++d) {
            if (d > 0 && !HasCoarseMeshes(kind)) {
                meshOf_[static_cast<size_t>(k)][static_cast<size_t>(d)] = meshOf_[static_cast<size_t>(k)][0];
                continue;
            }
            meshOf_[static_cast<size_t>(k)][static_cast<size_t>(d)] = static_cast<int>(meshes_.size());
            MeshData data = BuildMesh(kind, d);
            Mesh& m = meshes_.emplace_back();
            m.twoSided = kind == MeshKind::Quad || kind == MeshKind::Plane;
            m.flat = kind == MeshKind::Box || kind == MeshKind::Quad || kind == MeshKind::Plane || kind == MeshKind::Pyramid;
            m.local = MeshLocalBounds(kind);
            m.radius = glm::length(m.local.extents);
            m.vertexCount = static_cast<int>(data.vertices.size() / 6);
            m.indexCount = static_cast<int>(data.indices.size());
            m.vertices = std::move(data.vertices);
            m.indices = std::move(data.indices);
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const auto P = [&](size_t k) {
                    const float* p = m.vertices.data() + 6 * m.indices[t + k];
                    return Vector3(p[0], p[1], p[2]);
                };
                const Vector3 n = glm::cross(P(1) - P(0), P(2) - P(0));
                m.triangleNormals.insert(m.triangleNormals.end(), {n.x, n.y, n.z, glm::length(n)});
            }
            // The nearest of the faces' planes to the origin: a ball of that radius lies inside.
            m.inner = m.radius;
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const float* n = m.triangleNormals.data() + 4 * (t / 3);
                if (!(n[3] > 0)) continue;
                const float* p = m.vertices.data() + 6 * m.indices[t];
                m.inner = std::min(m.inner, (n[0] * p[0] + n[1] * p[1] + n[2] * p[2]) / n[3]);
            }
            largest = std::max(largest, static_cast<size_t>(m.vertexCount));
        }
    }
    // Room for a full scene from the start, so that frames do not grow these as they draw more.
    opaque_.reserve(2048);
    blended_.reserve(512);
    order_.reserve(2048);
    cubes_.reserve(512);
    boxes_.reserve(2048);
    balls_.reserve(512);
    boxStamp_.reserve(2048);
    cellKeys_.reserve(8192);
    cellHead_.reserve(8192);
    cellEntries_.reserve(8192);
    occupiedKeys_.reserve(512);
    occupiedGrid_.reserve(4096);
    streamVertices_.resize(16384);
    streamIndices_.resize(32768);
    cornerStamp_.assign(largest, 0);
    cornerSlot_.assign(largest, 0);
    cornerOrder_.assign(largest, 0);
    insideStamp_.assign(largest, 0);
    insideFlag_.assign(largest, 0);
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        error_ = "GL error " + std::to_string(err) + " while setting up the renderer";
        return false;
    }
    return true;
}

void GlRenderer::SetDrawableSize(int w, int h) {
    drawW_ = std::max(1, w);
    drawH_ = std::max(1, h);
}

bool GlRenderer::MakeTarget(Target& t, int w, int h) {
    FreeTarget(t);
    t.w = w;
    t.h = h;
    t.color = NewTexture(w, h);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("Render target of " + std::to_string(w) + "x" + std::to_string(h) + " could not be made");
        FreeTarget(t);
    }
    return complete;
}

void GlRenderer::FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

bool GlRenderer::CreateRenderTexture(RenderTexture& texture) {
    Target& t = textures_[texture.id()];
    const bool made = (t.fbo && t.w == texture.width() && t.h == texture.height()) ||
                      MakeTarget(t, texture.width(), texture.height());
    MarkCreated(texture, made);
    return made;
}

void GlRenderer::ReleaseRenderTexture(RenderTexture& texture) {
    auto it = textures_.find(texture.id());
    if (it == textures_.end()) return;
    FreeTarget(it->second);
    textures_.erase(it);
}

GlRenderer::Target* GlRenderer::TargetFor(RenderTexture& texture) {
    // Made on first use, also for a texture that was created under an earlier device.
    auto it = textures_.find(texture.id());
    if (it == textures_.end() || !it->second.fbo) {
        if (!CreateRenderTexture(texture)) return nullptr;
        it = textures_.find(texture.id());
    }
    return &it->second;
}

bool GlRenderer::RequestCapture(const std::string& fullPath) {
    pendingCaptures_.push_back(fullPath);
    return true;
}

namespace {
constexpr float LATTICE = 1024.0f;  // cube positions are compared in 1/1024 units
constexpr int64_t KEY_BIAS = int64_t{1} << 20;
// Radii on screen, in pixels, up to which a round mesh is drawn at the coarsest, the coarse and
// the fine level of detail: with 8, 14 and 16 segments around, its outline and where it cuts
// through another mesh then stay within half a pixel, a sixth and a sixth of a pixel of the
// finest level's (8 segments fall short of a circle by 7.6% of its radius, 14 by 2.5%, 16 by
// 1.9%, the finest level by 1.2%: 0.42 pixels at 6.5, 0.15 at 12 and at 22).
constexpr float COARSEST_PIXELS = 6.5f;
constexpr float COARSE_PIXELS = 12.0f;
constexpr float FINE_PIXELS = 22.0f;
// Triangles whose normal turns away from the view by more than this sine (squared) are dropped
// before the GL sees them.
constexpr float BACK_FACE_MARGIN2 = 1e-6f;

// An unscaled cube turned only by quarter turns: its faces are the world's axis planes.
bool IsGridCubeMatrix(const Matrix4& m) {
    for (int c = 0; c < 3; ++c) {
        int ones = 0;
        for (int r = 0; r < 3; ++r) {
            const float v = std::fabs(m[c][r]);
            if (std::fabs(v - 1.0f) < 1e-4f) ++ones;
            else if (v > 1e-4f) return false;
        }
        if (ones != 1) return false;
    }
    // Keys hold 21 bits per axis: cubes farther out are drawn whole.
    for (int r = 0; r < 3; ++r)
        if (!(std::fabs(m[3][r]) < 1000.0f)) return false;
    return std::fabs(m[0][3]) < 1e-6f && std::fabs(m[1][3]) < 1e-6f && std::fabs(m[2][3]) < 1e-6f &&
           std::fabs(m[3][3] - 1.0f) < 1e-6f;
}

// The quad (facing -Z) placed on the face of a unit cube at the origin whose normal is axis a, sign s.
Matrix4 FaceMatrix(int axis, int sign) {
    Vector3 n(0);
    n[axis] = static_cast<float>(sign);
    // Columns: x and y span the face, z points into the cube (the quad faces -Z, i.e. outward).
    Vector3 z = -n, x, y;
    if (axis == 1) x = Vector3(1, 0, 0);
    else x = Vector3(0, 1, 0);
    y = glm::cross(z, x);
    Matrix4 m(1);
    m[0] = Vector4(x, 0);
    m[1] = Vector4(y, 0);
    m[2] = Vector4(z, 0);
    m[3] = Vector4(n * 0.5f, 1);
    return m;
}
}  // namespace

bool GlRenderer::IsGridCube(const Matrix4& m) { return IsGridCubeMatrix(m); }

const Matrix4& GlRenderer::CubeFace(int f) {
    static const Matrix4 faces[6] = {FaceMatrix(0, -1), FaceMatrix(0, 1), FaceMatrix(1, -1),
                                     FaceMatrix(1, 1),  FaceMatrix(2, -1), FaceMatrix(2, 1)};
    return faces[f];
}

// An opaque box is drawn as the faces that face the camera, the ones face culling would keep:
// half the corners shaded and no triangles set up only to be dropped. A face's outward normal
// is the cross product of its two edge axes, turned round for a mirrored box.
// The faces of an axis-aligned box keep which of its world faces they are, for the test of
// FaceCovered once every box is known.
void GlRenderer::EmitBoxFaces(const Matrix4& model, const Instance& inst, int box, bool ortho, const Vector3& camPos,
                              const Vector3& camFwd) {
    const int quad = meshOf_[static_cast<size_t>(MeshKind::Quad)][0];
    const Vector3 axes[3] = {Vector3(model[0]), Vector3(model[1]), Vector3(model[2])};
    const Vector3 centre(model[3]);
    const float mirror = glm::dot(axes[0], glm::cross(axes[1], axes[2])) < 0 ? -1.0f : 1.0f;
    for (int f = 0; f < 6; ++f) {
        const int axis = f / 2;
        const float sign = (f % 2) ? 1.0f : -1.0f;
        const Vector3 winding = sign * mirror * glm::cross(axes[(axis + 1) % 3], axes[(axis + 2) % 3]);
        const Vector3 toFace = centre + axes[axis] * (0.5f * sign) - camPos;
        if ((ortho ? glm::dot(camFwd, winding) : glm::dot(toFace, winding)) >= 0) continue;  // turned away
        Item& face = opaque_.emplace_back();
        face.mesh = quad;
        face.inst = inst;
        if (box >= 0) {
            const Vector3& a = axes[axis];
            const int world = std::fabs(a.x) >= std::fabs(a.y) && std::fabs(a.x) >= std::fabs(a.z) ? 0
                              : std::fabs(a.y) >= std::fabs(a.z)                                 ? 1
                                                                                                  : 2;
            face.face = box * 8 + world * 2 + ((sign > 0) == (a[world] > 0) ? 1 : 0);
        }
        const Matrix4 m = model * CubeFace(f);
        std::memcpy(face.inst.model, glm::value_ptr(m), sizeof face.inst.model);
        face.distance = glm::dot(Vector3(m[3]) - camPos, camFwd);
    }
}

namespace {
// A face is covered by a box that holds it and reaches at least COVER_REACH out over it, so
// that the box's own faces lie in front of it at a depth the depth buffer tells apart. Boxes
// are found by the unit cell (centred on whole numbers) of a point CELL_PROBE out from the
// face's centre, and are filed under the cells their bounds reach into by more than CELL_INSET.
constexpr float COVER_REACH = 2e-3f;
constexpr float CELL_PROBE = 1e-3f;
constexpr float CELL_INSET = 0.5e-3f;
constexpr int MAX_BOX_CELLS = 64;     // larger boxes are not filed: they cover nothing
constexpr float MAX_BOX_COORD = 1e5f;  // nor are boxes this far out
constexpr uint64_t NO_CELL = ~uint64_t{0};
// A mesh counts as behind a box when the box is entered this share of the way short of it.
constexpr float BEHIND_MARGIN = 1e-3f;
// Bounds that meet within float rounding count as meeting.
float Slack(float v) { return 1e-5f * (1.0f + std::fabs(v)); }
uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
    return (static_cast<uint64_t>(x + KEY_BIAS) << 42) | (static_cast<uint64_t>(y + KEY_BIAS) << 21) |
           static_cast<uint64_t>(z + KEY_BIAS);
}
int64_t CellOf(float v) { return static_cast<int64_t>(std::floor(v + 0.5f)); }
// How far along the view lies the nearest point of the solid about `centre` whose corners are
// at plus or minus e along its axes a0, a1, a2.
float NearestAlongView(const Vector3& centre, const Vector3& a0, const Vector3& a1, const Vector3& a2, const Vector3& e,
                       const Vector3& camPos, const Vector3& camFwd) {
    return glm::dot(centre - camPos, camFwd) - (std::fabs(glm::dot(camFwd, a0)) * e.x + std::fabs(glm::dot(camFwd, a1)) * e.y +
                                                std::fabs(glm::dot(camFwd, a2)) * e.z);
}
// The rows of the inverse of the matrix whose columns are a0, a1, a2 (the world-to-solid map),
// written when it has one; false when its determinant is about zero.
bool InverseRows(const Vector3& a0, const Vector3& a1, const Vector3& a2, Vector3 rows[3]) {
    const Vector3 c0 = glm::cross(a1, a2), c1 = glm::cross(a2, a0), c2 = glm::cross(a0, a1);
    const float det = glm::dot(a0, c0);
    if (!(std::fabs(det) > 1e-12f)) return false;
    rows[0] = c0 / det;
    rows[1] = c1 / det;
    rows[2] = c2 / det;
    return true;
}
}  // namespace

// An unmirrored or mirrored box turned only by quarter turns, scaled along its own axes.
bool GlRenderer::IsAlignedBox(const Matrix4& m) {
    int rows = 0;
    for (int c = 0; c < 3; ++c) {
        int major = 0;
        for (int r = 1; r < 3; ++r)
            if (std::fabs(m[c][r]) > std::fabs(m[c][major])) major = r;
        const float size = std::fabs(m[c][major]);
        if (!(size > 1e-6f) || !(size < MAX_BOX_COORD)) return false;
        for (int r = 0; r < 3; ++r)
            if (r != major && std::fabs(m[c][r]) > 1e-6f * size) return false;
        rows |= 1 << major;
    }
    for (int r = 0; r < 3; ++r)
        if (!(std::fabs(m[3][r]) < MAX_BOX_COORD)) return false;
    return rows == 7 && m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f;
}

void GlRenderer::AddBox(const Matrix4& m, bool aligned, const Vector3& camPos, const Vector3& camFwd, float nearClip) {
    const Vector3 a0(m[0]), a1(m[1]), a2(m[2]), centre(m[3]);
    const Vector3 half = 0.5f * (glm::abs(a0) + glm::abs(a1) + glm::abs(a2));
    OpaqueBox& b = boxes_.emplace_back();
    b.lo = centre - half;
    b.hi = centre + half;
    b.centre = centre;
    b.aligned = aligned;
    // The box's nearest point along the view: a box reaching the near plane is cut open there.
    const float nearest = NearestAlongView(centre, a0, a1, a2, Vector3(0.5f), camPos, camFwd);
    b.hides = nearest > nearClip && glm::all(glm::lessThan(glm::abs(centre) + half, Vector3(MAX_BOX_COORD))) &&
              InverseRows(a0, a1, a2, b.toLocal);
}

namespace {
// The share of its inscribed radius within which a sphere hides what lies inside it: the rest
// is depth enough for the depth buffer to tell its faces apart from what they hide.
constexpr float BALL_INNER_SHARE = 0.99f;
}  // namespace

int GlRenderer::AddBall(const Matrix4& m, const Mesh& mesh, const Vector3& camPos, const Vector3& camFwd, float nearClip) {
    const Vector3 a0(m[0]), a1(m[1]), a2(m[2]), centre(m[3]);
    const Vector3& e = mesh.local.extents;
    const Vector3 half = glm::abs(a0) * e.x + glm::abs(a1) * e.y + glm::abs(a2) * e.z;
    // The sphere's nearest point along the view (of the box round it) beyond the near plane:
    // then the camera is outside it and it is not cut open.
    const float nearest = NearestAlongView(centre, a0, a1, a2, e, camPos, camFwd);
    Vector3 toLocal[3];
    if (!(nearest > nearClip) || !(mesh.inner > 0) || !glm::all(glm::lessThan(glm::abs(centre) + half, Vector3(MAX_BOX_COORD))) ||
        !InverseRows(a0, a1, a2, toLocal))
        return -1;
    OpaqueBall& b = balls_.emplace_back();
    b.lo = centre - half;
    b.hi = centre + half;
    b.centre = centre;
    std::copy(toLocal, toLocal + 3, b.toLocal);
    const float r = BALL_INNER_SHARE * mesh.inner;
    b.inner2 = r * r;
    return static_cast<int>(balls_.size() - 1);
}

// The balls whose bounds meet the mesh's, itself (self) left out.
void GlRenderer::FindBallsAround(const Mesh& m, const Instance& inst, int self) {
    ballCount_ = 0;
    if (balls_.empty() || m.twoSided) return;
    const float* mm = inst.model;
    const Vector3 ax(mm[0], mm[1], mm[2]), ay(mm[4], mm[5], mm[6]), az(mm[8], mm[9], mm[10]), at(mm[12], mm[13], mm[14]);
    const Vector3 centre = at + ax * m.local.center.x + ay * m.local.center.y + az * m.local.center.z;
    const Vector3 half = glm::abs(ax) * m.local.extents.x + glm::abs(ay) * m.local.extents.y + glm::abs(az) * m.local.extents.z;
    const Vector3 lo = centre - half, hi = centre + half;
    for (size_t i = 0; i < balls_.size() && ballCount_ < 8; ++i) {
        const OpaqueBall& b = balls_[i];
        if (static_cast<int>(i) == self || glm::any(glm::lessThan(b.hi, lo)) || glm::any(glm::greaterThan(b.lo, hi))) continue;
        ballsAround_[ballCount_++] = static_cast<int>(i);
    }
}

void GlRenderer::IndexBoxes() {
    cellEntries_.clear();
    // The cells a box is filed under, none when it is not filed.
    const auto cellsOf = [](const OpaqueBox& b, int64_t lo[3], int64_t hi[3]) -> int64_t {
        if (!b.hides) return 0;
        int64_t cells = 1;
        for (int k = 0; k < 3; ++k) {
            lo[k] = CellOf(b.lo[k] + CELL_INSET);
            hi[k] = CellOf(b.hi[k] - CELL_INSET);
            cells *= std::max<int64_t>(0, hi[k] - lo[k] + 1);
        }
        return cells <= MAX_BOX_CELLS ? cells : 0;
    };
    size_t filed = 0;
    int64_t lo[3], hi[3];
    for (const OpaqueBox& b : boxes_) filed += static_cast<size_t>(cellsOf(b, lo, hi));
    // At most half the slots taken, so that a look-up always meets an empty one.
    size_t slots = 64;
    while (slots < filed * 2) slots *= 2;
    cellKeys_.assign(slots, NO_CELL);
    cellHead_.assign(slots, -1);
    boxStamp_.assign(boxes_.size(), 0);
    lookUp_ = 0;
    if (filed == 0) return;
    const uint64_t mask = slots - 1;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (cellsOf(boxes_[i], lo, hi) == 0) continue;
        for (int64_t x = lo[0]; x <= hi[0]; ++x)
            for (int64_t y = lo[1]; y <= hi[1]; ++y)
                for (int64_t z = lo[2]; z <= hi[2]; ++z) {
                    const uint64_t key = CellKey(x, y, z);
                    uint64_t slot = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask;
                    while (cellKeys_[slot] != NO_CELL && cellKeys_[slot] != key) slot = (slot + 1) & mask;
                    cellKeys_[slot] = key;
                    cellEntries_.push_back({static_cast<int32_t>(i), cellHead_[slot]});
                    cellHead_[slot] = static_cast<int32_t>(cellEntries_.size() - 1);
                }
    }
}

int32_t GlRenderer::FirstInCell(int64_t x, int64_t y, int64_t z) const {
    const uint64_t key = CellKey(x, y, z);
    const uint64_t mask = cellKeys_.size() - 1;
    uint64_t slot = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask;
    while (cellKeys_[slot] != key) {
        if (cellKeys_[slot] == NO_CELL) return -1;
        slot = (slot + 1) & mask;
    }
    return cellHead_[slot];
}

// A face wholly inside another opaque box that reaches out over it is hidden from every view:
// the line of sight to any point of it passes through that box first (see AddBox for
// the views this holds in). The box found is the one holding a point just off the face's
// centre; a face covered only by several boxes together is drawn.
bool GlRenderer::FaceCovered(int box, int axis, int sign) const {
    if (cellEntries_.empty()) return false;
    const OpaqueBox& a = boxes_[static_cast<size_t>(box)];
    const float plane = sign > 0 ? a.hi[axis] : a.lo[axis];
    Vector3 probe = 0.5f * (a.lo + a.hi);
    probe[axis] = plane + static_cast<float>(sign) * CELL_PROBE;
    for (int32_t e = FirstInCell(CellOf(probe.x), CellOf(probe.y), CellOf(probe.z)); e >= 0;
         e = cellEntries_[static_cast<size_t>(e)].second) {
        const int32_t other = cellEntries_[static_cast<size_t>(e)].first;
        const OpaqueBox& b = boxes_[static_cast<size_t>(other)];
        if (other == box || !b.aligned) continue;
        bool holds = true;
        for (int k = 0; k < 3 && holds; ++k) {
            if (k == axis) continue;
            holds = b.lo[k] <= a.lo[k] + Slack(a.lo[k]) && b.hi[k] >= a.hi[k] - Slack(a.hi[k]);
        }
        if (!holds) continue;
        if (sign > 0 ? b.lo[axis] <= plane + Slack(plane) && b.hi[axis] >= plane + COVER_REACH
                     : b.hi[axis] >= plane - Slack(plane) && b.lo[axis] <= plane - COVER_REACH)
            return true;
    }
    return false;
}

// What lies behind a convex box as seen from the camera (the points whose line of sight enters
// the box before reaching them) is itself convex: a mesh whose bounds' eight corners all lie
// there is hidden by the box. The boxes asked are those reaching into the cells of the mesh's
// bounds, the mesh's own body parts among them.
bool GlRenderer::HiddenBehindABox(const Mesh& m, const Instance& inst, bool ortho, const Vector3& camPos,
                                  const Vector3& camFwd) {
    if (cellEntries_.empty()) return false;
    const float* mm = inst.model;
    const Vector3 ax(mm[0], mm[1], mm[2]), ay(mm[4], mm[5], mm[6]), az(mm[8], mm[9], mm[10]), at(mm[12], mm[13], mm[14]);
    const Vector3 centre = at + ax * m.local.center.x + ay * m.local.center.y + az * m.local.center.z;
    const Vector3 ex = ax * m.local.extents.x, ey = ay * m.local.extents.y, ez = az * m.local.extents.z;
    const Vector3 half = glm::abs(ex) + glm::abs(ey) + glm::abs(ez);
    int64_t lo[3], hi[3], cells = 1;
    for (int k = 0; k < 3; ++k) {
        if (!(std::fabs(centre[k]) + half[k] < MAX_BOX_COORD)) return false;
        lo[k] = CellOf(centre[k] - half[k]);
        hi[k] = CellOf(centre[k] + half[k]);
        cells *= hi[k] - lo[k] + 1;
    }
    if (cells > MAX_BOX_CELLS) return false;
    Vector3 corners[8];
    for (int c = 0; c < 8; ++c)
        corners[c] = centre + (c & 1 ? ex : -ex) + (c & 2 ? ey : -ey) + (c & 4 ? ez : -ez);
    if (++lookUp_ == 0) {
        std::fill(boxStamp_.begin(), boxStamp_.end(), 0u);
        lookUp_ = 1;
    }
    for (int64_t x = lo[0]; x <= hi[0]; ++x)
        for (int64_t y = lo[1]; y <= hi[1]; ++y)
            for (int64_t z = lo[2]; z <= hi[2]; ++z)
                for (int32_t e = FirstInCell(x, y, z); e >= 0; e = cellEntries_[static_cast<size_t>(e)].second) {
                    const auto b = static_cast<size_t>(cellEntries_[static_cast<size_t>(e)].first);
                    if (boxStamp_[b] == lookUp_) continue;
                    boxStamp_[b] = lookUp_;
                    const OpaqueBox& box = boxes_[b];
                    const auto local = [&](const Vector3& p) {
                        const Vector3 d = p - box.centre;
                        return Vector3(glm::dot(box.toLocal[0], d), glm::dot(box.toLocal[1], d), glm::dot(box.toLocal[2], d));
                    };
                    bool all = true;
                    for (int c = 0; c < 8 && all; ++c) {
                        // The line of sight from the camera (its plane, when orthographic) to the corner.
                        const Vector3 from = ortho ? corners[c] - camFwd * glm::dot(corners[c] - camPos, camFwd) : camPos;
                        const Vector3 s = local(from), d = local(corners[c]) - s;
                        float enter = 0, leave = 1;
                        for (int k = 0; k < 3 && enter <= leave; ++k) {
                            if (std::fabs(d[k]) < 1e-12f) {
                                if (std::fabs(s[k]) > 0.5f) enter = 2;
                                continue;
                            }
                            float t0 = (-0.5f - s[k]) / d[k], t1 = (0.5f - s[k]) / d[k];
                            if (t0 > t1) std::swap(t0, t1);
                            enter = std::max(enter, t0);
                            leave = std::min(leave, t1);
                        }
                        all = enter <= leave && enter < 1.0f - BEHIND_MARGIN;
                    }
                    if (all) return true;
                }
    return false;
}

GlRenderer::LatticeCell GlRenderer::LatticeKey(const Vector3& p) {
    return {static_cast<int64_t>(std::lround(p.x * LATTICE)), static_cast<int64_t>(std::lround(p.y * LATTICE)),
            static_cast<int64_t>(std::lround(p.z * LATTICE))};
}

// Cubes that touch face to face hide those faces from every view: each cube is drawn as the
// faces that have no cube beside them and that turn toward the camera.
void GlRenderer::EmitCubeFaces(bool ortho, const Vector3& camPos, const Vector3& camFwd) {
    if (cubes_.empty()) return;
    auto pack = [](const LatticeCell& c) {
        return (static_cast<uint64_t>(c.x + KEY_BIAS) << 42) ^ (static_cast<uint64_t>(c.y + KEY_BIAS) << 21) ^
               static_cast<uint64_t>(c.z + KEY_BIAS);
    };
    const int64_t step = static_cast<int64_t>(LATTICE);
    // Cubes on whole-unit cells inside a small box (the board) are found in a flat bitmap of
    // the box; any others in a sorted list of keys. Both are members reused from frame to frame.
    LatticeCell lo = cubes_[0].cell, hi = cubes_[0].cell;
    bool onGrid = true;
    for (const Cube& c : cubes_) {
        onGrid = onGrid && c.cell.x % step == 0 && c.cell.y % step == 0 && c.cell.z % step == 0;
        lo = {std::min(lo.x, c.cell.x), std::min(lo.y, c.cell.y), std::min(lo.z, c.cell.z)};
        hi = {std::max(hi.x, c.cell.x), std::max(hi.y, c.cell.y), std::max(hi.z, c.cell.z)};
    }
    const int64_t nx = (hi.x - lo.x) / step + 1, ny = (hi.y - lo.y) / step + 1, nz = (hi.z - lo.z) / step + 1;
    constexpr int64_t MAX_GRID_CELLS = 4096;
    const bool useGrid = onGrid && nx * ny * nz <= MAX_GRID_CELLS;
    if (useGrid) {
        occupiedGrid_.assign(static_cast<size_t>(nx * ny * nz), 0);
        for (const Cube& c : cubes_)
            occupiedGrid_[static_cast<size_t>(((c.cell.x - lo.x) / step * ny + (c.cell.y - lo.y) / step) * nz +
                                              (c.cell.z - lo.z) / step)] = 1;
    } else {
        occupiedKeys_.clear();
        for (const Cube& c : cubes_) occupiedKeys_.push_back(pack(c.cell));
        std::sort(occupiedKeys_.begin(), occupiedKeys_.end());
    }
    auto occupied = [&](const LatticeCell& c) {
        if (!useGrid) return std::binary_search(occupiedKeys_.begin(), occupiedKeys_.end(), pack(c));
        if (c.x < lo.x || c.y < lo.y || c.z < lo.z || c.x > hi.x || c.y > hi.y || c.z > hi.z) return false;
        return occupiedGrid_[static_cast<size_t>(((c.x - lo.x) / step * ny + (c.y - lo.y) / step) * nz +
                                                 (c.z - lo.z) / step)] != 0;
    };
    const int quad = meshOf_[static_cast<size_t>(MeshKind::Quad)][0];
    for (const Cube& c : cubes_) {
        const Vector3 centre(c.inst.model[12], c.inst.model[13], c.inst.model[14]);
        for (int f = 0; f < 6; ++f) {
            const int axis = f / 2, sign = (f % 2) ? 1 : -1;
            Vector3 n(0);
            n[axis] = static_cast<float>(sign);
            const Vector3 toFace = centre + n * 0.5f - camPos;
            if ((ortho ? glm::dot(camFwd, n) : glm::dot(toFace, n)) >= 0) continue;  // turned away
            LatticeCell next = c.cell;
            (axis == 0 ? next.x : axis == 1 ? next.y : next.z) += sign * step;
            if (occupied(next)) continue;  // covered by the neighbour
            if (FaceCovered(c.box, axis, sign)) continue;
            Item& face = opaque_.emplace_back();
            face.mesh = quad;
            face.inst = c.inst;
            Matrix4 m = CubeFace(f);
            m[3] += Vector4(centre, 0);
            std::memcpy(face.inst.model, glm::value_ptr(m), sizeof face.inst.model);
            face.distance = glm::dot(Vector3(m[3]) - camPos, camFwd);
        }
    }
}

// A see-through plane that fills the whole view, with everything else drawn on the camera's side
// of it, lays one colour over the background at every pixel where the background shows and
// nothing elsewhere (whatever stands in front of it hides it). That colour is then cleared to
// instead, and the plane is not drawn: a blended pass over every pixel saved. Surfaces on the
// camera's side of the plane are drawn over it, which is also the order drawing it would take.
// Meshes that reach under the plane (a block sinking into the sea) need it drawn over them: it
// is, within the rectangle of the view they can cover, cleared to the bare background there.
// The plane is nearer than anything under it and fails the depth test where an opaque mesh on
// the camera's side hides it; see-through meshes under it are drawn before it, the rest after.
bool GlRenderer::FoldPlaneIntoClear(const Matrix4& viewProj, const Vector3& camPos, const Color& background,
                                    const int viewport[4], Color* clear) {
    const int planeMesh = meshOf_[static_cast<size_t>(MeshKind::Plane)][0];
    const Item* plane = nullptr;
    for (const Item& b : blended_) {
        if (b.mesh != planeMesh) continue;
        if (plane) return false;  // more than one: left to the ordinary path
        plane = &b;
    }
    if (!plane) return false;
    Matrix4 model;
    std::memcpy(glm::value_ptr(model), plane->inst.model, sizeof plane->inst.model);
    const Vector3 origin(model[3]);
    // The plane's normal as the lit shader turns it (the model divided by its squared axes).
    const glm::mat3 m3(model);
    const Vector3 s2(glm::dot(m3[0], m3[0]), glm::dot(m3[1], m3[1]), glm::dot(m3[2], m3[2]));
    const Vector3 up = m3 * (Vector3(0, 1, 0) / glm::max(s2, Vector3(1e-12f)));
    if (!(glm::length(up) > 1e-12f)) return false;
    const Vector3 lightNormal = glm::normalize(up);
    const float camSide = glm::dot(lightNormal, camPos - origin);
    if (!(std::fabs(camSide) > 1e-4f)) return false;
    const Vector3 n = camSide > 0 ? lightNormal : -lightNormal;  // toward the camera

    // Every corner ray of the view meets the plane between the near and far planes, inside its
    // edges: then every ray between them does (the plane and the view are both convex).
    const Matrix4 inv = glm::inverse(viewProj);
    const Matrix4 toLocal = glm::inverse(model);
    const Bounds& extent = meshes_[static_cast<size_t>(planeMesh)].local;
    for (int c = 0; c < 4; ++c) {
        const float x = (c & 1) ? 1.0f : -1.0f, y = (c & 2) ? 1.0f : -1.0f;
        const Vector4 nh = inv * Vector4(x, y, -1, 1), fh = inv * Vector4(x, y, 1, 1);
        if (!(std::fabs(nh.w) > 1e-12f) || !(std::fabs(fh.w) > 1e-12f)) return false;
        const Vector3 nearP = Vector3(nh) / nh.w, farP = Vector3(fh) / fh.w;
        const float dn = glm::dot(n, nearP - origin), df = glm::dot(n, farP - origin);
        if (!(dn > 0 && df < 0)) return false;
        const Vector3 hit = nearP + (farP - nearP) * (dn / (dn - df));
        const Vector3 local(toLocal * Vector4(hit, 1));
        const Vector3 off = glm::abs(local - extent.center);
        if (off.x > extent.extents.x || off.z > extent.extents.z) return false;
    }

    // Everything else lies wholly on the camera's side (a face resting on the plane included).
    constexpr float ON_PLANE = 1e-3f;
    auto onCameraSide = [&](const Instance& inst, const Bounds& local) {
        const float* m = inst.model;
        const Vector3 ax(m[0], m[1], m[2]), ay(m[4], m[5], m[6]), az(m[8], m[9], m[10]);
        const Vector3 centre = Vector3(m[12], m[13], m[14]) + ax * local.center.x + ay * local.center.y +
                               az * local.center.z;
        const float reach = std::fabs(glm::dot(n, ax)) * local.extents.x + std::fabs(glm::dot(n, ay)) * local.extents.y +
                            std::fabs(glm::dot(n, az)) * local.extents.z;
        return glm::dot(n, centre - origin) - reach >= -ON_PLANE;
    };
    // The rectangle on screen round the corners of the bounds of what reaches under the plane.
    Vector2 lo(1e30f), hi(-1e30f);
    bool under = false;
    auto reachesUnder = [&](Item& item) {
        item.under = false;
        const Bounds& local = meshes_[static_cast<size_t>(item.mesh)].local;
        if (onCameraSide(item.inst, local)) return true;
        const float* m = item.inst.model;
        const Vector3 ax(m[0], m[1], m[2]), ay(m[4], m[5], m[6]), az(m[8], m[9], m[10]);
        const Vector3 centre = Vector3(m[12], m[13], m[14]) + ax * local.center.x + ay * local.center.y +
                               az * local.center.z;
        for (int c = 0; c < 8; ++c) {
            const Vector3 p = centre + ax * (c & 1 ? local.extents.x : -local.extents.x) +
                              ay * (c & 2 ? local.extents.y : -local.extents.y) +
                              az * (c & 4 ? local.extents.z : -local.extents.z);
            const Vector4 h = viewProj * Vector4(p, 1);
            if (!(h.w > 1e-6f)) return false;  // reaches behind the camera: left to the ordinary path
            lo = glm::min(lo, Vector2(h) / h.w);
            hi = glm::max(hi, Vector2(h) / h.w);
        }
        item.under = true;
        under = true;
        return true;
    };
    for (Item& o : opaque_)
        if (!reachesUnder(o)) return false;
    for (Item& b : blended_)
        if (&b != plane && !reachesUnder(b)) return false;
    underPlane_ = under;
    if (under) {
        // From -1..1 across the view to its pixels, a pixel wider on every side.
        const auto px = [&](float ndc, int at, int size) {
            return static_cast<float>(at) + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
        };
        const int x0 = std::max(viewport[0], static_cast<int>(std::floor(std::max(px(lo.x, viewport[0], viewport[2]), -1e6f))) - 1);
        const int y0 = std::max(viewport[1], static_cast<int>(std::floor(std::max(px(lo.y, viewport[1], viewport[3]), -1e6f))) - 1);
        const int x1 = std::min(viewport[0] + viewport[2], static_cast<int>(std::ceil(std::min(px(hi.x, viewport[0], viewport[2]), 1e6f))) + 1);
        const int y1 = std::min(viewport[1] + viewport[3], static_cast<int>(std::ceil(std::min(px(hi.y, viewport[1], viewport[3]), 1e6f))) + 1);
        underRect_[0] = x0;
        underRect_[1] = y0;
        underRect_[2] = std::max(0, x1 - x0);
        underRect_[3] = std::max(0, y1 - y0);
        underPlaneItem_ = *plane;
    }

    // The plane's colour as the lit shader gives it (flat, so the same at every corner), laid
    // over the background as the blend would.
    const float* col = plane->inst.color;
    const float* extra = plane->inst.extra;
    const Light* light = Light::Main();
    const Vector3 dir = light ? glm::normalize(light->direction()) : Vector3(0, -1, 0);
    const Color lc = light ? light->color : Color::Black();
    const float li = light ? light->intensity : 0.0f;
    const Color amb = RenderSettings::ambientColor();
    const float d = std::max(glm::dot(lightNormal, -dir), 0.0f);
    const Vector3 base(col[0], col[1], col[2]);
    const Vector3 lit = base * (Vector3(amb.r, amb.g, amb.b) + Vector3(lc.r, lc.g, lc.b) * li * d) +
                        Vector3(extra[0], extra[1], extra[2]);
    const Vector3 shade = glm::clamp(glm::mix(lit, base, extra[3]), Vector3(0), Vector3(1));
    const float a = std::clamp(col[3], 0.0f, 1.0f);
    const Vector3 bg = glm::clamp(Vector3(background.r, background.g, background.b), Vector3(0), Vector3(1));
    const Vector3 over = shade * a + bg * (1.0f - a);
    *clear = Color(over.x, over.y, over.z, 1.0f);
    blended_.erase(blended_.begin() + (plane - blended_.data()));
    return true;
}

void GlRenderer::DrawCamera(Camera& cam, const Target& target) {
    const int vx = static_cast<int>(cam.rect.x * static_cast<float>(target.w));
    const int vy = static_cast<int>(cam.rect.y * static_cast<float>(target.h));
    const int vw = std::max(1, static_cast<int>(cam.rect.width * static_cast<float>(target.w)));
    const int vh = std::max(1, static_cast<int>(cam.rect.height * static_cast<float>(target.h)));
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(vx, vy, vw, vh);
    // A scissored clear is drawn pixel by pixel on the software renderer; a whole-target clear
    // is fast, so scissor only a camera that covers part of its target.
    const bool partial = vx != 0 || vy != 0 || vw != target.w || vh != target.h;
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }

    // The camera's aspect follows the area it draws into, which may be a scaled buffer.
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    Matrix4 proj;
    if (cam.orthographic)
        proj = glm::ortho(-cam.orthographicSize * aspect, cam.orthographicSize * aspect, -cam.orthographicSize,
                          cam.orthographicSize, cam.nearClipPlane, cam.farClipPlane);
    else
        proj = glm::perspective(cam.fieldOfView * math::DEG2RAD, aspect, cam.nearClipPlane, cam.farClipPlane);
    const Matrix4 view = cam.worldToCameraMatrix();
    const Matrix4 viewProj = proj * view;
    const Vector3 camPos = cam.transform()->position();
    const Vector3 camFwd = cam.transform()->forward();
    // The view's six planes (inside where dot(plane, (p, 1)) >= 0), for culling what it cannot see.
    Vector4 planes[6];
    for (int i = 0; i < 3; ++i) {
        const Vector4 row(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
        const Vector4 w(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
        planes[2 * i] = w + row;
        planes[2 * i + 1] = w - row;
    }
    for (Vector4& p : planes) p /= std::max(1e-12f, glm::length(Vector3(p)));
    // Pixels per world unit at distance one (perspective) or anywhere (orthographic).
    const float pixelsPerUnit = cam.orthographic ? static_cast<float>(vh) / (2.0f * std::max(1e-6f, cam.orthographicSize))
                                                 : static_cast<float>(vh) / (2.0f * std::tan(cam.fieldOfView * math::DEG2RAD * 0.5f));

    opaque_.clear();
    blended_.clear();
    cubes_.clear();
    boxes_.clear();
    balls_.clear();
    underPlane_ = false;
    for (MeshRenderer* r : MeshRenderer::Shown()) {
        if (!r->IsVisible() || &r->gameObject()->engine() != &engine_) continue;
        const int layer = r->gameObject()->layer;
        if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1 << layer))) continue;
        const int kind = static_cast<int>(r->mesh);
        if (kind < 0 || kind >= static_cast<int>(MeshKind::Count)) continue;
        Instance inst;
        const Matrix4 model = r->transform()->localToWorldMatrix();
        std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
        const Material* mat = r->sharedMaterial().get();
        const Color c = mat ? mat->color : Color::White();
        const Color e = mat ? mat->emission : Color::Black();
        inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
        inst.extra[0] = e.r, inst.extra[1] = e.g, inst.extra[2] = e.b, inst.extra[3] = mat && mat->unlit ? 1.0f : 0.0f;
        // A see-through material at full alpha blends to its own colour: it is drawn as opaque.
        const bool transparent = mat && mat->transparent && c.a < 1.0f;
        if (!transparent && r->mesh == MeshKind::Box && IsGridCube(model)) {
            cubes_.push_back({LatticeKey(Vector3(model[3])), inst, static_cast<int>(boxes_.size())});
            AddBox(model, true, camPos, camFwd, cam.nearClipPlane);
            continue;
        }
        // Left out when its bounding sphere is wholly outside the view.
        const Vector3 centre(model[3]);
        const float scale = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])),
                                                glm::dot(Vector3(model[1]), Vector3(model[1])),
                                                glm::dot(Vector3(model[2]), Vector3(model[2]))}));
        int mesh = meshOf_[static_cast<size_t>(kind)][0];
        const float radius = meshes_[static_cast<size_t>(mesh)].radius * scale;
        bool outside = false;
        for (const Vector4& p : planes) outside = outside || glm::dot(Vector3(p), centre) + p.w < -radius;
        if (outside) continue;
        const float depth = glm::dot(centre - camPos, camFwd);
        if (HasCoarseMeshes(r->mesh)) {
            // A round mesh takes the coarsest level that looks like the finest at its size on
            // screen. A cylinder or cone is round only across its axis (Y); along it, straight.
            const float across = std::sqrt(std::max(glm::dot(Vector3(model[0]), Vector3(model[0])),
                                                    glm::dot(Vector3(model[2]), Vector3(model[2]))));
            const bool straightAxis = r->mesh == MeshKind::Cylinder || r->mesh == MeshKind::Cone;
            const float curve = 0.5f * (straightAxis ? across : scale);
            const float px = cam.orthographic ? curve * pixelsPerUnit
                             : depth > curve  ? curve * pixelsPerUnit / depth
                                              : 1e9f;
            const int detail = px <= COARSEST_PIXELS ? 3 : px <= COARSE_PIXELS ? 2 : px <= FINE_PIXELS ? 1 : 0;
            mesh = meshOf_[static_cast<size_t>(kind)][static_cast<size_t>(detail)];
        }
        if (transparent)
            blended_.push_back({depth, mesh, inst});
        else if (r->mesh == MeshKind::Box) {
            const bool aligned = IsAlignedBox(model);
            const int box = aligned ? static_cast<int>(boxes_.size()) : -1;
            AddBox(model, aligned, camPos, camFwd, cam.nearClipPlane);
            EmitBoxFaces(model, inst, box, cam.orthographic, camPos, camFwd);
        } else {
            Item& item = opaque_.emplace_back();
            item.distance = depth;
            item.mesh = mesh;
            item.inst = inst;
            if (r->mesh == MeshKind::Sphere) item.ball = AddBall(model, meshes_[static_cast<size_t>(mesh)], camPos, camFwd, cam.nearClipPlane);
        }
    }
    // Faces of axis-aligned boxes that other such boxes cover, and round meshes wholly behind a
    // box, are left out, in place.
    IndexBoxes();
    if (!cellEntries_.empty()) {
        size_t kept = 0;
        for (size_t i = 0; i < opaque_.size(); ++i) {
            const int f = opaque_[i].face;
            if (f >= 0 && FaceCovered(f / 8, f / 2 % 4, f % 2 ? 1 : -1)) continue;
            const Mesh& m = meshes_[static_cast<size_t>(opaque_[i].mesh)];
            if (!m.flat && !m.twoSided && HiddenBehindABox(m, opaque_[i].inst, cam.orthographic, camPos, camFwd)) continue;
            if (kept != i) opaque_[kept] = opaque_[i];
            ++kept;
        }
        opaque_.resize(kept);
    }
    EmitCubeFaces(cam.orthographic, camPos, camFwd);

    GLbitfield clear = 0;
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        Color b = cam.backgroundColor;
        const int viewport[4] = {vx, vy, vw, vh};
        if (!cam.orthographic) FoldPlaneIntoClear(viewProj, camPos, cam.backgroundColor, viewport, &b);
        glClearColor(b.r, b.g, b.b, 1.0f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    if (underPlane_ && underRect_[2] > 0 && underRect_[3] > 0) {
        // Where the plane is drawn over what reaches under it, the background starts bare.
        const Color& bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glEnable(GL_SCISSOR_TEST);
        glScissor(underRect_[0], underRect_[1], underRect_[2], underRect_[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const Light* light = Light::Main();
    const Vector3 dir = light ? glm::normalize(light->direction()) : Vector3(0, -1, 0);
    const Color lc = light ? light->color : Color::Black();
    const float li = light ? light->intensity : 0.0f;
    const Color amb = RenderSettings::ambientColor();
    Shading shading;
    shading.toLight = -dir;
    shading.light = Vector3(lc.r, lc.g, lc.b) * li;
    shading.ambient = Vector3(amb.r, amb.g, amb.b);

    // The stream holds the opaque instances near to far, so that hidden surfaces fail the depth
    // test before they are shaded, then the see-through ones far to near; equal distances keep
    // the order they were found in (std::sort with the index as a tie-break needs no buffer,
    // unlike a stable sort).
    size_t vertices = 0, indices = 0;
    for (const Item& o : opaque_) {
        vertices += static_cast<size_t>(meshes_[static_cast<size_t>(o.mesh)].vertexCount);
        indices += static_cast<size_t>(meshes_[static_cast<size_t>(o.mesh)].indexCount);
    }
    for (const Item& b : blended_) {
        vertices += static_cast<size_t>(meshes_[static_cast<size_t>(b.mesh)].vertexCount);
        indices += static_cast<size_t>(meshes_[static_cast<size_t>(b.mesh)].indexCount);
    }
    if (underPlane_) {
        vertices += static_cast<size_t>(meshes_[static_cast<size_t>(underPlaneItem_.mesh)].vertexCount);
        indices += static_cast<size_t>(meshes_[static_cast<size_t>(underPlaneItem_.mesh)].indexCount);
    }
    if (streamVertices_.size() < vertices) streamVertices_.resize(vertices + vertices / 2);
    if (streamIndices_.size() < indices) streamIndices_.resize(indices + indices / 2);
    streamVertexCount_ = streamIndexCount_ = 0;
    order_.clear();
    for (uint32_t i = 0; i < opaque_.size(); ++i) order_.push_back({opaque_[i].distance, i});
    std::sort(order_.begin(), order_.end());
    // Meshes of round surfaces first (the figures, nearer the camera as a rule), then those of flat faces.
    Segment segments[5];
    int segmentCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& o : order_) {
            const Item& item = opaque_[o.second];
            const Mesh& m = meshes_[static_cast<size_t>(item.mesh)];
            if (m.flat != (pass == 1)) continue;
            if (!m.flat) FindBallsAround(m, item.inst, item.ball);
            EmitInstance(m, item.inst, shading, true, cam.orthographic, camPos, camFwd);
            ballCount_ = 0;
        }
        segments[segmentCount++] = {streamIndexCount_, false, false, pass == 1};
    }
    order_.clear();
    for (uint32_t i = 0; i < blended_.size(); ++i) order_.push_back({-blended_[i].distance, i});
    std::sort(order_.begin(), order_.end());
    // See-through meshes that reach under a folded plane, the plane over them and over the
    // opaque ones under it, then the rest (see FoldPlaneIntoClear).
    if (underPlane_) {
        for (const auto& o : order_) {
            const Item& item = blended_[o.second];
            if (item.under) EmitBlended(item, shading, cam.orthographic, camPos, camFwd);
        }
        segments[segmentCount++] = {streamIndexCount_, true, false, false};
        EmitInstance(meshes_[static_cast<size_t>(underPlaneItem_.mesh)], underPlaneItem_.inst, shading, false,
                     cam.orthographic, camPos, camFwd);
        segments[segmentCount++] = {streamIndexCount_, true, true, true};
    }
    for (const auto& o : order_) {
        const Item& item = blended_[o.second];
        if (!underPlane_ || !item.under) EmitBlended(item, shading, cam.orthographic, camPos, camFwd);
    }
    segments[segmentCount++] = {streamIndexCount_, true, false, false};

    glUseProgram(flatProgram_);
    glUniformMatrix4fv(uFlatViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUseProgram(streamProgram_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips Z (left-handed world), so outward-wound triangles reach the screen clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    UploadAndDraw(segments, segmentCount);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// A see-through mesh is blended with both its sides. An unlit box shows one colour on every
// face, and inside its outline on screen each pixel is covered by one face turned toward the
// camera and one turned away: two layers of alpha a over what lies behind are one layer of
// a (2 - a) in the same colour, so it is drawn as its front faces alone at that alpha.
void GlRenderer::EmitBlended(const Item& item, const Shading& shading, bool ortho, const Vector3& camPos,
                             const Vector3& camFwd) {
    if (item.mesh == meshOf_[static_cast<size_t>(MeshKind::Box)][0] && item.inst.extra[3] == 1.0f) {
        Instance inst = item.inst;
        const float a = std::clamp(inst.color[3], 0.0f, 1.0f);
        inst.color[3] = a * (2.0f - a);
        EmitInstance(meshes_[static_cast<size_t>(item.mesh)], inst, shading, true, ortho, camPos, camFwd);
        return;
    }
    EmitInstance(meshes_[static_cast<size_t>(item.mesh)], item.inst, shading, false, ortho, camPos, camFwd);
}

// The mesh's corners in world space with the colour the lit shading gives each: the model
// matrix's normal transform is the model divided by its squared axis lengths (a rotation times
// a scale), the light one directional light and ambient, an unlit material its own colour.
void GlRenderer::EmitInstance(const Mesh& m, const Instance& inst, const Shading& shading, bool cull, bool ortho,
                              const Vector3& camPos, const Vector3& camFwd) {
    const float* mm = inst.model;
    const Vector3 ax(mm[0], mm[1], mm[2]), ay(mm[4], mm[5], mm[6]), az(mm[8], mm[9], mm[10]), at(mm[12], mm[13], mm[14]);
    // The model's cofactors: the camera in the mesh's own space is found with them, and in that
    // space a triangle faces the camera as its world-space image does (a mirroring model turns
    // the winding, which is turned back when written).
    const Vector3 c0 = glm::cross(ay, az), c1 = glm::cross(az, ax), c2 = glm::cross(ax, ay);
    const float det = glm::dot(ax, c0);
    const bool solid = std::fabs(det) > 1e-12f;
    Vector3 eye(0);  // the camera's position in mesh space, or its view direction when orthographic
    if (solid) {
        const Vector3 d = ortho ? camFwd : camPos - at;
        eye = Vector3(glm::dot(c0, d), glm::dot(c1, d), glm::dot(c2, d)) / det;
    }
    const float* v = m.vertices.data();
    const uint16_t* src = m.indices.data();
    const float* tn = m.triangleNormals.data();
    // How much a triangle turns away from the camera, in mesh space: above zero, away.
    const auto away = [&](int t) {
        const float* n = tn + 4 * t;
        const float* a = v + 6 * m.indices[static_cast<size_t>(3 * t)];
        const Vector3 view = ortho ? eye : Vector3(a[0], a[1], a[2]) - eye;
        const float f = n[0] * view.x + n[1] * view.y + n[2] * view.z;
        return f > 0 && f * f > BACK_FACE_MARGIN2 * n[3] * n[3] * glm::dot(view, view) ? f : 0.0f;
    };
    // Culling keeps the triangles whose outward side faces the camera. A mirrored instance turns
    // its triangles' winding, and a flat two-sided mesh seen from behind is wound the other way.
    bool flip = det < 0;
    if (m.twoSided && m.indexCount >= 3 && solid) {
        const float* n = tn;
        const float* a = v + 6 * src[0];
        const Vector3 view = ortho ? eye : Vector3(a[0], a[1], a[2]) - eye;
        flip = (n[0] * view.x + n[1] * view.y + n[2] * view.z) * det > 0;
    }
    const uint32_t i1 = flip ? 2 : 1, i2 = flip ? 1 : 2;
    const auto base0 = static_cast<uint32_t>(streamVertexCount_);
    uint32_t* idx = streamIndices_.data() + streamIndexCount_;
    uint32_t* const idxStart = idx;
    uint32_t used = 0;
    if (cull && !m.twoSided && solid) {
        // Triangles plainly turned away from the camera are left out here rather than set up
        // only to be culled (ones nearly edge-on are left to the GL's own test), and so are the
        // corners only they use.
        if (++stamp_ == 0) {
            std::fill(cornerStamp_.begin(), cornerStamp_.end(), 0u);
            std::fill(insideStamp_.begin(), insideStamp_.end(), 0u);
            stamp_ = 1;
        }
        // Which of the balls around the mesh hold a corner, a bit each (see FindBallsAround).
        const auto inside = [&](uint16_t k) -> uint8_t {
            if (insideStamp_[k] != stamp_) {
                insideStamp_[k] = stamp_;
                const float* c = v + 6 * k;
                const Vector3 p = ax * c[0] + ay * c[1] + az * c[2] + at;
                uint8_t in = 0;
                for (int b = 0; b < ballCount_; ++b) {
                    const OpaqueBall& ball = balls_[static_cast<size_t>(ballsAround_[b])];
                    const Vector3 d = p - ball.centre;
                    const Vector3 q(glm::dot(ball.toLocal[0], d), glm::dot(ball.toLocal[1], d), glm::dot(ball.toLocal[2], d));
                    if (glm::dot(q, q) < ball.inner2) in = static_cast<uint8_t>(in | 1u << b);
                }
                insideFlag_[k] = in;
            }
            return insideFlag_[k];
        };
        const int triangles = m.indexCount / 3;
        for (int t = 0; t < triangles; ++t, src += 3) {
            if (away(t) > 0) continue;
            // A triangle with its corners inside one ball lies inside it (a ball is convex), and
            // a ball hides what lies inside it.
            if (ballCount_ > 0 && (inside(src[0]) & inside(src[1]) & inside(src[2])) != 0) continue;
            const uint16_t corner[3] = {src[0], src[i1], src[i2]};
            for (uint16_t k : corner) {
                if (cornerStamp_[k] != stamp_) {
                    cornerStamp_[k] = stamp_;
                    cornerSlot_[k] = used;
                    cornerOrder_[used++] = k;
                }
                *idx++ = base0 + cornerSlot_[k];
            }
        }
    } else {
        for (int t = 0; t < m.indexCount; t += 3, src += 3, idx += 3) {
            idx[0] = base0 + src[0];
            idx[1] = base0 + src[i1];
            idx[2] = base0 + src[i2];
        }
        used = static_cast<uint32_t>(m.vertexCount);
        for (uint32_t k = 0; k < used; ++k) cornerOrder_[k] = static_cast<uint16_t>(k);
    }

    const Vector3 nx = ax / std::max(glm::dot(ax, ax), 1e-12f), ny = ay / std::max(glm::dot(ay, ay), 1e-12f),
                  nz = az / std::max(glm::dot(az, az), 1e-12f);
    const Vector3 base(inst.color[0], inst.color[1], inst.color[2]);
    const Vector3 emission(inst.extra[0], inst.extra[1], inst.extra[2]);
    const float unlit = inst.extra[3], alpha = inst.color[3];
    StreamVertex* out = streamVertices_.data() + streamVertexCount_;
    float lastN[3] = {0, 0, 0};
    float rgb[3] = {0, 0, 0};
    for (uint32_t i = 0; i < used; ++i, ++out) {
        const float* c = v + 6 * cornerOrder_[i];
        const Vector3 p = ax * c[0] + ay * c[1] + az * c[2] + at;
        out->pos[0] = p.x, out->pos[1] = p.y, out->pos[2] = p.z;
        // Corners of one flat face follow one another and share a normal: shaded once.
        if (i == 0 || c[3] != lastN[0] || c[4] != lastN[1] || c[5] != lastN[2]) {
            lastN[0] = c[3], lastN[1] = c[4], lastN[2] = c[5];
            const Vector3 n = nx * c[3] + ny * c[4] + nz * c[5];
            const float len2 = glm::dot(n, n);
            const float d = len2 > 0 ? std::max(glm::dot(n, shading.toLight) / std::sqrt(len2), 0.0f) : 0.0f;
            const Vector3 lit = base * (shading.ambient + shading.light * d) + emission;
            const Vector3 col = lit * (1.0f - unlit) + base * unlit;
            rgb[0] = col.x, rgb[1] = col.y, rgb[2] = col.z;
        }
        out->color[0] = rgb[0], out->color[1] = rgb[1], out->color[2] = rgb[2], out->color[3] = alpha;
    }
    const auto written = static_cast<size_t>(idx - idxStart);
    streamVertexCount_ += used;
    streamIndexCount_ += written;
    trianglesDrawn_ += written / 3;
}

// The frame's cameras write their streams one after another into buffers that persist across
// frames: re-made only to grow, otherwise written in place. The stream is drawn in segments:
// opaque ones with face culling, see-through ones blended without depth writes, both sides
// shown, a scissored one within underRect_.
void GlRenderer::UploadAndDraw(const Segment* segments, int count) {
    if (streamIndexCount_ == 0) return;
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    if (verticesUsed_ + streamVertexCount_ > vertexCapacity_ || indicesUsed_ + streamIndexCount_ > indexCapacity_) {
        // Draws already made this frame keep the old storage; the new one starts empty.
        vertexCapacity_ = std::max({streamVertexCount_ * 2, vertexCapacity_ * 2, size_t{16384}});
        indexCapacity_ = std::max({streamIndexCount_ * 2, indexCapacity_ * 2, size_t{32768}});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(StreamVertex)), nullptr, GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_ * sizeof(uint32_t)), nullptr, GL_DYNAMIC_DRAW);
        verticesUsed_ = indicesUsed_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(verticesUsed_ * sizeof(StreamVertex)),
                    static_cast<GLsizeiptr>(streamVertexCount_ * sizeof(StreamVertex)), streamVertices_.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indicesUsed_ * sizeof(uint32_t)),
                    static_cast<GLsizeiptr>(streamIndexCount_ * sizeof(uint32_t)), streamIndices_.data());
    const auto baseVertex = static_cast<GLint>(verticesUsed_);
    const size_t firstIndex = indicesUsed_;
    verticesUsed_ += streamVertexCount_;
    indicesUsed_ += streamIndexCount_;
    size_t start = 0;
    bool flat = false;
    for (int i = 0; i < count; ++i) {
        const Segment& seg = segments[i];
        if (seg.end > start) {
            if (seg.flat != flat) {
                flat = seg.flat;
                glUseProgram(flat ? flatProgram_ : streamProgram_);
            }
            if (seg.blend) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                glDisable(GL_CULL_FACE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                glEnable(GL_CULL_FACE);
            }
            if (seg.scissor) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(underRect_[0], underRect_[1], underRect_[2], underRect_[3]);
            }
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(seg.end - start), GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>((firstIndex + start) * sizeof(uint32_t)), baseVertex);
            ++drawCalls_;
            if (seg.scissor) glDisable(GL_SCISSOR_TEST);
        }
        start = seg.end;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool GlRenderer::BlitReady() {
    if (blitProgram_ || blitFailed_) return blitProgram_ != 0;
    std::string error;
    blitProgram_ = LinkProgram(FULLSCREEN_VS, BLIT_FS, &error);
    if (!blitProgram_) {
        blitFailed_ = true;
        Log::Error("Renderer: copies onto the screen are left out: " + error);
        return false;
    }
    uBlitTex_ = glGetUniformLocation(blitProgram_, "uTex");
    return true;
}

bool GlRenderer::PostReady() {
    if (postProgram_ || postFailed_) return postProgram_ != 0;
    std::string error;
    const unsigned post = LinkProgram(FULLSCREEN_VS, POST_FS, &error);
    const unsigned bright = post ? LinkProgram(FULLSCREEN_VS, BRIGHT_FS, &error) : 0;
    if (!bright) {
        if (post) glDeleteProgram(post);
        postFailed_ = true;
        Log::Error("Renderer: the post effect is left out: " + error);
        return false;
    }
    postProgram_ = post;
    brightProgram_ = bright;
    uPostTex_ = glGetUniformLocation(postProgram_, "uTex");
    uPostTexel_ = glGetUniformLocation(postProgram_, "uTexel");
    uPostParams_ = glGetUniformLocation(postProgram_, "uParams");
    uPostBloom_ = glGetUniformLocation(postProgram_, "uBloom");
    uBrightTex_ = glGetUniformLocation(brightProgram_, "uTex");
    uBrightThreshold_ = glGetUniformLocation(brightProgram_, "uThreshold");
    return true;
}

void GlRenderer::DrawFrame() {
    drawCalls_ = 0;
    trianglesDrawn_ = 0;
    verticesUsed_ = indicesUsed_ = 0;
    // Whatever the overlay left behind, the 3D view starts from a known state.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    int bw = drawW_, bh = drawH_;
    RenderBufferSize(drawW_, drawH_, &bw, &bh);
    Camera* main = Camera::main();
    const PostEffect* post = main ? main->GetComponent<PostEffect>() : nullptr;
    const bool usePost = post && post->IsActiveAndEnabled() && PostReady();
    // A software rasterizer spends more on scaling a smaller view up to the window (a filtered
    // pass over every window pixel) than it saves on the view's pixels: without the post effect,
    // which reads the view as a texture anyway, it draws the view at the window's size.
    if (software_ && !usePost) {
        bw = drawW_;
        bh = drawH_;
    }
    const bool offscreen = usePost || bw != drawW_ || bh != drawH_;
    Target screen{0, 0, 0, drawW_, drawH_};
    if (offscreen) {
        if ((scene_.w != bw || scene_.h != bh || !scene_.fbo) && !MakeTarget(scene_, bw, bh)) return;
        screen = scene_;
    }

    const std::vector<Camera*>& cams = Camera::allCameras();
    bool drewScreen = false;
    // In depth order; a camera's copies onto the back buffer follow its own drawing.
    for (Camera* cam : cams) {
        const bool toTexture = cam->targetTexture() != nullptr;
        const Target* t = toTexture ? TargetFor(*cam->targetTexture()) : &screen;
        if (!t) continue;
        DrawCamera(*cam, *t);
        drewScreen |= !toTexture;
        for (const auto& cb : cam->commandBuffers())
            for (const auto& src : cb->blits) {
                const Target* from = src ? TargetFor(*src) : nullptr;
                if (!from || !BlitReady()) continue;
                glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
                glViewport(0, 0, screen.w, screen.h);
                glUseProgram(blitProgram_);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, from->color);
                glUniform1i(uBlitTex_, 0);
                glBindVertexArray(fullscreenVao_);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                drewScreen = true;
            }
    }
    if (!drewScreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
        glViewport(0, 0, screen.w, screen.h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    const int hw = std::max(1, scene_.w / 2), hh = std::max(1, scene_.h / 2);
    const bool bloom = usePost && ((bloom_.fbo && bloom_.w == hw && bloom_.h == hh) || MakeTarget(bloom_, hw, hh));
    if (bloom) {
        glBindFramebuffer(GL_FRAMEBUFFER, bloom_.fbo);
        glViewport(0, 0, hw, hh);
        glUseProgram(brightProgram_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene_.color);
        glUniform1i(uBrightTex_, 0);
        glUniform1f(uBrightThreshold_, post->bloomThreshold);
        glBindVertexArray(fullscreenVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        drawCalls_ += 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawW_, drawH_);
    if (offscreen) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene_.color);
        if (bloom) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, bloom_.color);
            glActiveTexture(GL_TEXTURE0);
            glUseProgram(postProgram_);
            glUniform1i(uPostTex_, 0);
            glUniform1i(uPostBloom_, 1);
            glUniform2f(uPostTexel_, 1.0f / static_cast<float>(hw), 1.0f / static_cast<float>(hh));
            glUniform4f(uPostParams_, post->bloomThreshold, post->bloomIntensity, post->saturation, post->contrast);
            glBindVertexArray(fullscreenVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        } else {
            // A framebuffer blit: much cheaper than a textured pass on the software renderer.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, scene_.w, scene_.h, 0, 0, drawW_, drawH_, GL_COLOR_BUFFER_BIT,
                              scene_.w == drawW_ && scene_.h == drawH_ ? GL_NEAREST : GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        drawCalls_ += 1;
    }
    glBindVertexArray(0);
    glUseProgram(0);

    // The UI layer draws over the 3D view with ordinary alpha blending, then the GUI pass.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    onOverlay().Invoke(drawW_, drawH_);
    engine_.RunGuiPass();
    onGuiOverlay().Invoke(drawW_, drawH_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    ++framesDrawn_;
}

std::vector<uint8_t> GlRenderer::ReadBackBuffer(int* w, int* h) const {
    *w = drawW_;
    *h = drawH_;
    std::vector<uint8_t> px(static_cast<size_t>(drawW_) * static_cast<size_t>(drawH_) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawW_, drawH_, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

void GlRenderer::TakeCaptures() {
    if (pendingCaptures_.empty()) return;
    std::vector<std::string> paths;
    paths.swap(pendingCaptures_);
    if (framesDrawn_ == 0) {
        for (const auto& p : paths) Log::Warning("Screen capture: no frame was drawn yet; " + p + " was not written");
        return;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> px = ReadBackBuffer(&w, &h);
    for (size_t i = 0; i < paths.size(); ++i)
        writer_->Enqueue(paths[i], w, h, i + 1 == paths.size() ? std::move(px) : px);
}

void GlRenderer::FlushCaptures() {
    if (writer_) writer_->Flush();
}

}  // namespace engine::sdl
