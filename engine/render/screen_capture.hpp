#pragma once
// Screen capture: the drawn frame written as a PNG file.
#include <string>

namespace engine {

class ScreenCapture {
public:
    // Writes the frame being drawn to path (a relative path is inside the persistent data
    // folder) once it is complete, off the main thread. With no window (batch mode) nothing is
    // drawn: a warning is logged and no file is written. A failed write logs the reason.
    static void CaptureScreenshot(const std::string& path);
    // The file a capture of path is written to.
    static std::string ResolvePath(const std::string& path);
};

}  // namespace engine
