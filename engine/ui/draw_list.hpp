#pragma once
// What the UI draws this frame, in order, in screen pixels: textured quads and text runs.
// Built headless from the canvases and the GUI pass; the window backend only rasterizes it.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
class Engine;
}

namespace engine::ui {

struct DrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Rect rect;                     // screen pixels, origin lower left, y up
    Vector4 uv{0, 0, 1, 1};        // u0, v0 (top), u1, v1 (bottom) of the sprite
    Color color = Color::White();  // alpha already includes the groups above
    SpritePtr sprite;              // none: a solid quad
    // Text runs
    std::string text;
    Font font;
    int pixelSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float textScale = 1;    // the transforms' scale: the rasterized run is stretched by it
    float layoutWidth = 0;  // the line width in pixels before that scale
    // Clipping (RectMask above the element)
    bool clipped = false;
    Rect clip;
};

struct DrawList {
    std::vector<DrawItem> items;
    // Empties the list; the items' text buffers are kept for the items added next, so that a
    // list rebuilt every frame allocates nothing once warm.
    void Clear();
    // A new item at the end (default values, a kept text buffer).
    DrawItem& Add();

private:
    std::vector<std::string> spareTexts_;
};

// Every active canvas of the engine in sorting order, then the GUI pass's commands.
void BuildDrawList(Engine& engine, DrawList& out);
// Only the canvases (no GUI pass).
void BuildCanvasDrawList(Engine& engine, DrawList& out);
// Only what the last GUI pass drew.
void AppendGuiDrawList(DrawList& out);

}  // namespace engine::ui
