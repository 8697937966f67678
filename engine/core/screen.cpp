/*
 * Keeps the screen's values in one process-wide state; a requested resolution is stored apart from
 * the actual size, so width() and height() change only through SetSize.
 */
#include "engine/core/screen.hpp"

namespace engine {
namespace {
struct ScreenState {
    int w = 720, h = 1280;
    Rect safe{0, 0, 720, 1280};
    bool safeSet = false;
    float dpi = 160;
    bool full = false;
    int reqW = 0, reqH = 0;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().w; }
int Screen::height() { return S().h; }
Rect Screen::safeArea() {
    auto& s = S();
    // Until a safe area is set, the whole screen counts as safe and follows SetSize: 1080 x 1920
    // gives {0, 0, 1080, 1920}. Afterwards a new size leaves it unchanged.
    return s.safeSet ? s.safe : Rect{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
}
float Screen::dpi() { return S().dpi; }
bool Screen::fullScreen() { return S().full; }
void Screen::SetResolution(int w, int h, bool fullscreen) {
    S().reqW = w;
    S().reqH = h;
    S().full = fullscreen;
}
int Screen::requestedWidth() { return S().reqW; }
int Screen::requestedHeight() { return S().reqH; }
void Screen::SetSize(int w, int h) {
    S().w = w;
    S().h = h;
}
void Screen::SetSafeArea(Rect r) {
    S().safe = r;
    S().safeSet = true;
}
void Screen::SetDpi(float d) { S().dpi = d; }
void Screen::SetFullScreen(bool on) { S().full = on; }

}  // namespace engine
