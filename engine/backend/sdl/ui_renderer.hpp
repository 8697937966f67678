#pragma once
// Draws the UI's draw list with OpenGL 3.3 over whatever the framebuffer holds: its own shader,
// vertex buffer and textures, nothing shared with the 3D renderer. Sprite textures are made once
// per sprite, text textures once per change of a text run; unused ones are released.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/ui_atlas.hpp"
#include "engine/backend/sdl/ui_text.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/draw_list.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

class UiRenderer {
public:
    // Text runs share pages of at most textPageSize pixels square (at most two pages before they
    // are all cleared and rasterized again as they are shown).
    explicit UiRenderer(int textPageSize = 2048);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL 3.3 context; false (logged) when the shader cannot be built.
    bool Init();
    void Shutdown();
    bool ready() const { return program_ != 0; }

    // Draws the list into the bound framebuffer of width x height pixels; the list's
    // coordinates span coordWidth x coordHeight (the screen size; 0 = the same as the
    // framebuffer). GL state that it changes is put back afterwards.
    void Render(const ui::DrawList& list, int width, int height, int coordWidth = 0, int coordHeight = 0);
    // Builds the engine's draw list (canvases, then the GUI pass) and renders it.
    void DrawEngineUi(Engine& engine, int width, int height);

    // Text runs rasterized so far (each change of a run counts once).
    uint64_t textRasterizations() const { return textRasterizations_; }
    size_t cachedTextures() const { return sprites_.size() + texts_.size(); }
    // Bytes of texture memory the sprite and text atlases take.
    size_t atlasBytes() const { return spriteAtlas_.bytes() + textAtlas_.bytes(); }
    // Frames a text run may go unused before its cache entry is dropped.
    int keepUnusedFrames = 120;

private:
    // Where an image lives: a region of an atlas page, or a texture of its own when too big.
    struct Cached {
        UiAtlas::Region region;
        int width = 0;
        int height = 0;
        unsigned ownTexture = 0;
        uint64_t lastUsed = 0;
    };
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned texture;
        int first;
        int count;
        bool clipped;
        int sx, sy, sw, sh;
    };
    UiAtlas::Uv SpriteUv(const ui::SpritePtr& sprite);
    const Cached* TextEntry(const ui::DrawItem& item);
    void Store(Cached& c, UiAtlas& atlas, int w, int h, const uint8_t* pixels);
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c,
                 const UiAtlas::Uv& region, const ui::DrawItem& item);
    void AddItems(const ui::DrawList& list);
    void DrawBatches(int width, int height, int coordWidth, int coordHeight);
    void ReleaseUnused();
    void DropTexts();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int viewportLoc_ = -1;
    size_t vboBytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t textRasterizations_ = 0;
    bool textAtlasFull_ = false;
    std::unordered_map<uint64_t, Cached> sprites_;
    std::unordered_map<std::string, Cached> texts_;
    std::string key_;  // the text key being looked up
    UiAtlas spriteAtlas_{2048, 4, 4};
    UiAtlas textAtlas_;  // one channel: coverage
    int textPageSize_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::unique_ptr<UiTextRasterizer> text_;
    ui::DrawList list_;
};

// Draws the engine's UI in the window backend's frame: the canvases on the overlay hook, after
// the 3D view; what the GUI pass drew on the GUI overlay hook, right after that pass.
class UiOverlay {
public:
    explicit UiOverlay(Engine& engine);
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;
    UiRenderer& renderer() { return renderer_; }

private:
    bool Ready();
    void DrawCanvases(int width, int height);
    void DrawGui(int width, int height);
    Engine& engine_;
    UiRenderer renderer_;
    ui::DrawList list_;
    Connection overlayHook_;
    Connection guiHook_;
    bool failed_ = false;
};

}  // namespace engine::sdl
