#pragma once
// An offscreen render target: colour and depth of a fixed size. The window backend allocates
// its GL objects when it is first drawn into; on the null path it is only a size.
#include <cstdint>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    // Creates the GPU storage now (the backend does it on first use otherwise).
    bool Create();
    // Frees the GPU storage; a later draw creates it again.
    void Release();
    bool IsCreated() const { return created_; }
    // A process-unique id; the backend keys its GL objects by it.
    uint64_t id() const { return id_; }

private:
    friend class RenderDevice;
    int width_, height_, depth_;
    uint64_t id_;
    bool created_ = false;
};

}  // namespace engine
