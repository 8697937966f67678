/*
 * Gives an offscreen target its clamped size and its id, and passes creation and release to the
 * current render device when there is one.
 */
#include "engine/render/render_texture.hpp"

#include <algorithm>
#include <atomic>

#include "engine/render/render_device.hpp"

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

// Sizes below 1 are raised, so 0 by 256 becomes 1 by 256.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depthBits), id_(nextId++) {}

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() {
    if (created_) return true;
    if (RenderDevice* d = RenderDevice::Current()) return d->CreateRenderTexture(*this);
    created_ = true;  // no GPU on the null path: the target is its size only
    return true;
}

void RenderTexture::Release() {
    if (!created_) return;
    if (RenderDevice* d = RenderDevice::Current()) d->ReleaseRenderTexture(*this);
    created_ = false;
}

}  // namespace engine
