#pragma once
// What the window backend offers the render components. The null path has no device: nothing
// is drawn and captures are refused.
#include <string>

#include "engine/core/event.hpp"

namespace engine {

class RenderTexture;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The device in use, or null (batch mode, headless tests).
    static RenderDevice* Current();
    static void SetCurrent(RenderDevice* device);

    // Queues a PNG capture of the frame being drawn to fullPath; false if it cannot be taken.
    virtual bool RequestCapture(const std::string& fullPath) = 0;
    virtual bool CreateRenderTexture(RenderTexture& texture) = 0;
    virtual void ReleaseRenderTexture(RenderTexture& texture) = 0;

    // Drawn after the 3D view, before the GUI pass, in window pixels (origin lower left):
    // the UI layer draws here. Arguments: drawable width and height in pixels.
    static Event<int, int>& onOverlay();
    // Drawn right after the GUI pass, in the same frame and pixels: what that pass asked for
    // goes on top of everything else.
    static Event<int, int>& onGuiOverlay();

protected:
    static void MarkCreated(RenderTexture& t, bool created);
};

}  // namespace engine
