#pragma once
// A GL 3.3 context of its own with an offscreen framebuffer: the UI can be drawn and read back
// without a visible window (tests, benchmarks and snapshots of what the UI draws).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Window;

namespace engine::sdl {

class UiOffscreenTarget {
public:
    UiOffscreenTarget() = default;
    ~UiOffscreenTarget();
    UiOffscreenTarget(const UiOffscreenTarget&) = delete;
    UiOffscreenTarget& operator=(const UiOffscreenTarget&) = delete;

    // False with error() set when no GL 3.3 context can be made.
    bool Create(int width, int height);
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Bind();
    void Clear(const Color& c);
    // Waits until every command has been drawn.
    void Finish();
    // RGBA pixels, first row at the top.
    std::vector<uint8_t> ReadPixels();
    bool WritePng(const std::string& path);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool ownsVideo_ = false;
    std::string error_;
};

}  // namespace engine::sdl
