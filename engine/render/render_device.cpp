/*
 * Holds the current device pointer and the two overlay events as function-local statics, each set
 * up on first use. The device is not owned here: SetCurrent swaps the pointer and deletes nothing.
 */
#include "engine/render/render_device.hpp"

#include "engine/render/render_texture.hpp"

namespace engine {
namespace {
RenderDevice*& CurrentDevice() {
    static RenderDevice* device = nullptr;
    return device;
}
}  // namespace

RenderDevice* RenderDevice::Current() { return CurrentDevice(); }
void RenderDevice::SetCurrent(RenderDevice* device) { CurrentDevice() = device; }

Event<int, int>& RenderDevice::onOverlay() {
    static Event<int, int> e;
    return e;
}

Event<int, int>& RenderDevice::onGuiOverlay() {
    static Event<int, int> e;
    return e;
}

void RenderDevice::MarkCreated(RenderTexture& t, bool created) { t.created_ = created; }

}  // namespace engine
