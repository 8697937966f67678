#pragma once
// The OpenGL 3.3 core renderer: draws every camera's view of the scene (the built-in meshes lit
// by one directional light and ambient), scales the 3D view, runs the post effect, draws the
// overlay and the GUI pass, and reads frames back for screen captures. Needs a current GL context.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/gl_meshes.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/render_device.hpp"

namespace engine {
class Engine;
class Camera;
class MeshRenderer;
}  // namespace engine

namespace engine::sdl {

class CaptureWriter;

class GlRenderer : public RenderDevice {
public:
    // Builds the GL objects and becomes the current render device; false in ok() on failure.
    explicit GlRenderer(Engine& engine);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Size of the window's drawable in pixels; set before each frame.
    void SetDrawableSize(int w, int h);
    // Draws the frame into the window's back buffer (subscribed to the engine's render phase).
    void DrawFrame();
    // Reads the pending captures from the back buffer; call after the frame, before the swap.
    void TakeCaptures();
    // Blocks until queued captures are written.
    void FlushCaptures();
    // The back buffer's pixels, RGB, bottom row first.
    std::vector<uint8_t> ReadBackBuffer(int* w, int* h) const;

    uint64_t framesDrawn() const { return framesDrawn_; }
    int drawCalls() const { return drawCalls_; }
    // Triangles sent to the meshes' draws in the last frame (full-screen passes left out).
    uint64_t trianglesDrawn() const { return trianglesDrawn_; }

    bool RequestCapture(const std::string& fullPath) override;
    bool CreateRenderTexture(RenderTexture& texture) override;
    void ReleaseRenderTexture(RenderTexture& texture) override;

private:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
    };
    // A built-in mesh as the CPU keeps it: each drawn instance is written out in world space.
    struct Mesh {
        std::vector<float> vertices;    // x y z nx ny nz per vertex
        std::vector<uint16_t> indices;  // triangles, wound outward
        std::vector<float> triangleNormals;  // per triangle: its unscaled normal x y z and length
        int vertexCount = 0;
        int indexCount = 0;
        bool twoSided = false;  // seen from both sides (flat): turned toward the camera when drawn
        bool flat = false;      // flat faces only: each face's corners share one colour
        Bounds local;           // the mesh's own bounds
        float radius = 0;       // of the sphere round its bounds, unscaled
        float inner = 0;        // of the largest sphere about its origin inside it, unscaled
    };
    struct Instance {
        float model[16];
        float color[4];
        float extra[4];  // emission rgb, unlit flag
    };
    // A vertex of the frame's stream: world position and its shaded colour.
    struct StreamVertex {
        float pos[3];
        float color[4];
    };
    // What the lit colour of a vertex depends on beside its own normal and material.
    struct Shading {
        Vector3 toLight{0, 1, 0};
        Vector3 light{0};
        Vector3 ambient{0};
    };

    bool Init();
    bool MakeTarget(Target& t, int w, int h);
    void FreeTarget(Target& t);
    Target* TargetFor(RenderTexture& texture);
    void DrawCamera(Camera& cam, const Target& target);
    // Writes one instance of a mesh into the stream at the current ends of streamVertices_ and
    // streamIndices_ (made large enough beforehand); with cull, without its back faces.
    void EmitInstance(const Mesh& m, const Instance& inst, const Shading& shading, bool cull, bool ortho,
                      const Vector3& camPos, const Vector3& camFwd);
    // A run of the stream drawn in one call, up to index end.
    struct Segment {
        size_t end;
        bool blend;
        bool scissor;
        bool flat;  // drawn with the program that keeps one colour per triangle
    };
    void UploadAndDraw(const Segment* segments, int count);
    // viewport: x, y, width, height in the target's pixels.
    bool FoldPlaneIntoClear(const Matrix4& viewProj, const Vector3& camPos, const Color& background,
                            const int viewport[4], Color* clear);
    // Build the full-screen passes' programs on first use; false (logged once) when they fail.
    bool BlitReady();
    bool PostReady();
    void Composite(bool post, const Camera* postCamera);

    Engine& engine_;
    Connection renderPhase_;
    bool ok_ = false;
    bool blitFailed_ = false, postFailed_ = false;
    bool software_ = false;  // the GL is a software rasterizer (llvmpipe and the like)
    std::string error_;
    int drawW_ = 1, drawH_ = 1;

    unsigned streamProgram_ = 0, flatProgram_ = 0, blitProgram_ = 0, postProgram_ = 0, brightProgram_ = 0;
    int uViewProj_ = -1, uFlatViewProj_ = -1;
    int uBlitTex_ = -1, uPostTex_ = -1, uPostTexel_ = -1, uPostParams_ = -1, uPostBloom_ = -1;
    int uBrightTex_ = -1, uBrightThreshold_ = -1;
    unsigned streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0, fullscreenVao_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // what the GL buffers hold
    size_t verticesUsed_ = 0, indicesUsed_ = 0;      // of them, written this frame
    std::vector<Mesh> meshes_;  // every kind's levels of detail
    // meshes_'s index of each kind at each level of detail (kinds with one level repeat it).
    std::vector<std::array<int, MESH_DETAILS>> meshOf_;
    Target scene_, bloom_;  // the 3D view when it is scaled or post-processed; its bright half
    std::unordered_map<uint64_t, Target> textures_;

    // One drawn instance of a mesh, opaque or see-through, with its distance along the view.
    struct Item {
        float distance;
        int mesh;
        Instance inst;
        bool under = false;  // reaches under a folded plane
        int face = -1;       // a face of a box of boxes_: the box * 8 + world axis * 2 + (outward along it)
        int ball = -1;       // its own entry in balls_, for an opaque sphere
    };
    // Writes a see-through instance into the stream (see EmitInstance).
    void EmitBlended(const Item& item, const Shading& shading, bool ortho, const Vector3& camPos, const Vector3& camFwd);
    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    // A folded plane with opaque meshes reaching under it: the plane, and the rectangle of the
    // view (x, y, width, height) where it is drawn over them.
    bool underPlane_ = false;
    Item underPlaneItem_{};
    int underRect_[4] = {0, 0, 0, 0};
    std::vector<std::pair<float, uint32_t>> order_;
    struct LatticeCell {
        int64_t x, y, z;
    };
    struct Cube {
        LatticeCell cell;
        Instance inst;
        int box;  // its entry in boxes_
    };
    static bool IsGridCube(const Matrix4& model);
    static LatticeCell LatticeKey(const Vector3& p);
    void EmitCubeFaces(bool ortho, const Vector3& camPos, const Vector3& camFwd);
    // box: the box's entry in boxes_ when it is axis-aligned, else -1.
    void EmitBoxFaces(const Matrix4& model, const Instance& inst, int box, bool ortho, const Vector3& camPos,
                      const Vector3& camFwd);
    // An opaque box of the view: its bounds in the world, the world-to-box map (onto the unit
    // cube at the origin), whether it is turned only by quarter turns (then the bounds are the
    // box), and whether it hides what lies behind it (the camera is outside it and it is wholly
    // beyond the near plane).
    struct OpaqueBox {
        Vector3 lo, hi;
        Vector3 toLocal[3];  // rows of the inverse of the box's axes
        Vector3 centre;
        bool aligned;
        bool hides;
    };
    static bool IsAlignedBox(const Matrix4& model);
    void AddBox(const Matrix4& model, bool aligned, const Vector3& camPos, const Vector3& camFwd, float nearClip);
    // The boxes of boxes_ by the unit cells of the world they reach into; then a face of an
    // axis-aligned box (world axis axis, side sign) is asked for: covered by another aligned box
    // that reaches out over it, so that it cannot be seen; and a round mesh: wholly behind one box.
    void IndexBoxes();
    bool FaceCovered(int box, int axis, int sign) const;
    int32_t FirstInCell(int64_t x, int64_t y, int64_t z) const;  // an entry of cellEntries_, or -1
    bool HiddenBehindABox(const Mesh& m, const Instance& inst, bool ortho, const Vector3& camPos, const Vector3& camFwd);
    std::vector<OpaqueBox> boxes_;
    // An opaque sphere of the view that hides what lies inside it (the camera outside it, it
    // wholly beyond the near plane): its bounds, the world-to-sphere map, and the squared
    // radius, in the sphere's own space, of a ball its drawn faces hold with some depth to spare.
    struct OpaqueBall {
        Vector3 lo, hi, centre;
        Vector3 toLocal[3];
        float inner2;
    };
    std::vector<OpaqueBall> balls_;
    // The balls that may hold parts of the mesh being written (see EmitInstance), at most 8.
    int ballsAround_[8] = {};
    int ballCount_ = 0;
    // An opaque sphere's entry in balls_, or -1 when it does not hide what lies inside it.
    int AddBall(const Matrix4& model, const Mesh& mesh, const Vector3& camPos, const Vector3& camFwd, float nearClip);
    void FindBallsAround(const Mesh& m, const Instance& inst, int self);
    // Per corner of the mesh being written: stamp_ once asked, and then which of the balls
    // around it hold it (a bit each).
    std::vector<uint32_t> insideStamp_;
    std::vector<uint8_t> insideFlag_;
    std::vector<uint32_t> boxStamp_;  // the last look-up that met each box
    uint32_t lookUp_ = 0;
    std::vector<uint64_t> cellKeys_;  // an open-addressed table of cells; the slot's first box
    std::vector<int32_t> cellHead_;
    std::vector<std::pair<int32_t, int32_t>> cellEntries_;  // a box and the next entry of its cell
    static const Matrix4& CubeFace(int f);  // the quad on face f of a unit cube (see FaceMatrix)
    std::vector<Cube> cubes_;
    std::vector<uint8_t> occupiedGrid_;
    std::vector<uint64_t> occupiedKeys_;
    // The camera's vertices and indices, written in place: kept at their largest size so far.
    std::vector<StreamVertex> streamVertices_;
    std::vector<uint32_t> streamIndices_;
    size_t streamVertexCount_ = 0, streamIndexCount_ = 0;
    // Per corner of the mesh being written: the instance that last used it (stamp_), its slot
    // among the corners written, and the corners in the order written.
    std::vector<uint32_t> cornerStamp_, cornerSlot_;
    std::vector<uint16_t> cornerOrder_;
    uint32_t stamp_ = 0;

    std::vector<std::string> pendingCaptures_;
    std::unique_ptr<CaptureWriter> writer_;
    uint64_t framesDrawn_ = 0;
    int drawCalls_ = 0;
    uint64_t trianglesDrawn_ = 0;
};

}  // namespace engine::sdl
