/*
 * Turns a capture request into a full file path and hands it to the render device, logging a
 * warning when the name, the device or the capture fails.
 */
#include "engine/render/screen_capture.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_device.hpp"

namespace engine {

std::string ScreenCapture::ResolvePath(const std::string& path) {
    // Only a leading slash makes a path absolute; "shots/a.png" goes under the persistent data
    // folder.
    if (!path.empty() && path.front() == '/') return path;
    return Application::persistentDataPath() + "/" + path;
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Warning("Screen capture: no file name given; nothing written");
        return;
    }
    const std::string full = ResolvePath(path);
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Log::Warning("Screen capture: no frame was drawn (no window); " + full + " was not written");
        return;
    }
    if (!device->RequestCapture(full)) Log::Warning("Screen capture: could not capture the frame into " + full);
}

}  // namespace engine
