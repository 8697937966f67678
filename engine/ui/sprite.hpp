#pragma once
// Sprites: RGBA images in memory (drawn procedurally), found by name or resource path.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::ui {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, first row at the top
    // Nine-slice border in pixels: left, bottom, right, top. Zero: the sprite stretches whole.
    Vector4 border{0};
    // Pixels per canvas unit at which the border is drawn.
    float pixelsPerUnit = 1;
    // Unique for the life of the process: lets a renderer cache the sprite's texture.
    uint64_t id = 0;

    Sprite();
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height);
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites by name or resource path ("Sprites/Buttons/@1x/Close"). Process-wide: sprites are data.
class SpriteRegistry {
public:
    static void Register(const std::string& path, SpritePtr sprite);
    // Registers a sprite that is painted the first time it is loaded.
    static void RegisterLazy(const std::string& path, std::function<SpritePtr()> paint);
    // The sprite registered under path, or none.
    static SpritePtr Load(const std::string& path);
    static bool Contains(const std::string& path);
    static void Remove(const std::string& path);
    static size_t Count();
};

}  // namespace engine::ui
