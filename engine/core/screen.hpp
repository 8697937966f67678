#pragma once
// The screen: size in pixels, the safe area, and resolution requests. The backend keeps it current.
#include <string>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(float px, float py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
};

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();
    static bool fullScreen();
    // A request to draw at w x h (the window backend scales its render buffer to it).
    static void SetResolution(int w, int h, bool fullscreen);
    static int requestedWidth();
    static int requestedHeight();

    // Written by the backend.
    static void SetSize(int w, int h);
    static void SetSafeArea(Rect r);
    static void SetDpi(float d);
    static void SetFullScreen(bool on);
};

}  // namespace engine
