/*
 * Draws UI lists with OpenGL: items become textured quads, neighbouring quads with the same
 * texture and clip share one draw call, and images and rasterized text are cached in two atlases.
 * Render builds the vertices from the list, builds them again if an atlas page moved meanwhile,
 * then draws with the GL state saved around it. Init must have succeeded before Render draws
 * anything, and Shutdown needs the same context still current. UiOverlay ties this to the engine:
 * one hook draws the canvases, a later one the GUI commands, and the renderer is set up on first
 * use.
 */
#include "engine/backend/sdl/ui_renderer.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/backend/sdl/gl_util.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_device.hpp"
#include "engine/ui/gui.hpp"

namespace engine::sdl {
namespace {
// Positions count from the bottom-left corner with y up: on a 720-wide viewport x = 0, 360 and 720
// become -1, 0 and 1.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    if (c.a <= 0.002) discard;  // transparent texels: no blend and no write
    fragColor = c;
}
)";

// Out-of-range values are clamped first; 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The text cache's key: font, size, wrap width, alignment and text, built into a reused buffer.
void TextKey(const ui::DrawItem& it, int wrapWidth, std::string& k) {
    auto number = [&k](int v) {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        k.append(buf, r.ptr);
    };
    k.assign(it.font.name);
    // The separators keep the fields apart: without them size 12 with wrap 3 and size 1 with wrap
    // 23 would both read 123.
    k += '\x1f';
    number(it.pixelSize);
    k += '\x1f';
    number(wrapWidth);
    k += '\x1f';
    number(static_cast<int>(it.alignment));
    k += '\x1f';
    k += it.text;
}
}  // namespace

UiRenderer::UiRenderer(int textPageSize) : textAtlas_(textPageSize, 2, 1), textPageSize_(textPageSize) {}
UiRenderer::~UiRenderer() { Shutdown(); }

bool UiRenderer::Init() {
    // A set program_ marks the renderer as ready, so a second call does nothing; a failed link
    // leaves it at 0.
    if (program_) return true;
    std::string error;
    const GLuint p = LinkProgram(VERTEX_SHADER, FRAGMENT_SHADER, &error);
    if (!p) {
        Log::Error("UI " + error);
        return false;
    }
    program_ = p;
    viewportLoc_ = glGetUniformLocation(p, "uViewport");
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTex"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Reads the four bytes r, g, b, a as one attribute; normalizing turns 0 to 255 into 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = NewTexture(1, 1, white);
    glBindTexture(GL_TEXTURE_2D, 0);
    text_ = std::make_unique<UiTextRasterizer>();
    return true;
}

void UiRenderer::Shutdown() {
    // Returns early if Init has not succeeded or Shutdown already ran, so UiOverlay and the
    // destructor may both call it.
    if (!program_) return;
    for (auto& [id, c] : sprites_)
        if (c.ownTexture) glDeleteTextures(1, &c.ownTexture);
    for (auto& [k, c] : texts_)
        if (c.ownTexture) glDeleteTextures(1, &c.ownTexture);
    sprites_.clear();
    texts_.clear();
    spriteAtlas_.Release();
    textAtlas_.Release();
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    program_ = vao_ = vbo_ = white_ = 0;
    // A buffer made by a later Init has no storage, and 0 makes DrawBatches allocate it.
    vboBytes_ = 0;
    text_.reset();
}

void UiRenderer::Store(Cached& c, UiAtlas& atlas, int w, int h, const uint8_t* pixels) {
    c.width = w;
    c.height = h;
    // When the atlas cannot take the image it gets a texture of its own, and page -1 tells Resolve
    // to use the whole of it. Whoever removes the entry has to delete ownTexture.
    if (atlas.Add(w, h, pixels, &c.region)) return;
    c.ownTexture = NewTexture(w, h, pixels, atlas.channels());
    c.region = UiAtlas::Region{c.ownTexture, -1, 0, 0, w, h};
}

UiAtlas::Uv UiRenderer::SpriteUv(const ui::SpritePtr& sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return UiAtlas::Uv{white_, 0, 0, 1, 1};
    auto [it, added] = sprites_.try_emplace(sprite->id);
    if (added) Store(it->second, spriteAtlas_, sprite->width, sprite->height, sprite->rgba.data());
    it->second.lastUsed = frame_;
    return spriteAtlas_.Resolve(it->second.region);
}

const UiRenderer::Cached* UiRenderer::TextEntry(const ui::DrawItem& item) {
    // 0 means no wrapping, and a wrapped item gets at least 1 so that a tiny width is not taken
    // for it.
    const int wrapWidth = item.wrap ? std::max(1, static_cast<int>(std::lround(item.layoutWidth))) : 0;
    // Colour, position and textScale are not in the key, so the same text drawn in two colours is
    // rasterized once and tinted by the vertices.
    TextKey(item, wrapWidth, key_);
    auto it = texts_.find(key_);
    const bool added = it == texts_.end();
    if (added) it = texts_.try_emplace(key_).first;
    if (added) {
        ++textRasterizations_;
        const RasterizedText r = text_ ? text_->Render(item.font, item.pixelSize, item.text, wrapWidth, item.alignment)
                                       : RasterizedText{};
        // An empty result stays cached with width 0, so it is not rasterized again in every frame.
        if (r.width > 0) {
            Store(it->second, textAtlas_, r.width, r.height, r.coverage.data());
            // A text that would fit a page with its 2 pixels of border yet got its own texture
            // means the atlas is out of room. One too large for a page does not count, as clearing
            // would not help it.
            if (it->second.ownTexture && r.width + 2 <= textPageSize_ && r.height + 2 <= textPageSize_) textAtlasFull_ = true;
        }
    }
    it->second.lastUsed = frame_;
    return it->second.width > 0 ? &it->second : nullptr;
}

// Cache and atlas are emptied together, since a kept entry would point at space given to another
// text.
void UiRenderer::DropTexts() {
    for (auto& [k, c] : texts_)
        if (c.ownTexture) glDeleteTextures(1, &c.ownTexture);
    texts_.clear();
    textAtlas_.Clear();
    textAtlasFull_ = false;
}

void UiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         const Color& c, const UiAtlas::Uv& reg, const ui::DrawItem& item) {
    const unsigned texture = reg.texture;
    const float du = reg.u1 - reg.u0, dv = reg.v1 - reg.v0;
    // Maps the item's fractions into its part of the page: with a region from 0.25 to 0.5, u = 0.5
    // becomes 0.25 + 0.5 * 0.25 = 0.375.
    u0 = reg.u0 + u0 * du;
    u1 = reg.u0 + u1 * du;
    v0 = reg.v0 + v0 * dv;
    v1 = reg.v0 + v1 * dv;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (item.clipped) {
        // Rounds outwards so that a partly covered edge stays in: 10.4 to 20.2 gives start 10 and
        // width 21 - 10 = 11.
        sx = static_cast<int>(std::floor(item.clip.x));
        sy = static_cast<int>(std::floor(item.clip.y));
        sw = static_cast<int>(std::ceil(item.clip.xMax())) - sx;
        sh = static_cast<int>(std::ceil(item.clip.yMax())) - sy;
        if (sw <= 0 || sh <= 0) return;
    }
    const int first = static_cast<int>(vertices_.size());
    const uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
    // y0 is the bottom edge and takes v1 (the sprite's lower row).
    const Vertex bl{x0, y0, u0, v1, r, g, b, a}, br{x1, y0, u1, v1, r, g, b, a};
    const Vertex tl{x0, y1, u0, v0, r, g, b, a}, tr{x1, y1, u1, v0, r, g, b, a};
    vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    // Only the last batch is tried, because joining an earlier one could change which quads lie on
    // top.
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.clipped == item.clipped &&
            (!item.clipped || (last.sx == sx && last.sy == sy && last.sw == sw && last.sh == sh))) {
            last.count += 6;
            return;
        }
    }
    batches_.push_back({texture, first, 6, item.clipped, sx, sy, sw, sh});
}

void UiRenderer::Render(const ui::DrawList& list, int width, int height, int coordWidth, int coordHeight) {
    if (!program_ || width <= 0 || height <= 0) return;
    if (coordWidth <= 0 || coordHeight <= 0) {
        coordWidth = width;
        coordHeight = height;
    }
    // Counts Render calls, not displayed frames: an overlay that draws both canvases and GUI adds
    // two per frame, and lastUsed is measured in these.
    ++frame_;
    if (textAtlasFull_) DropTexts();  // between frames: no quad of this frame points into it yet
    // A page that grows while the quads are made moves the ones made before: make them again
    // (the images are all in place by then).
    const uint64_t spriteGen = spriteAtlas_.generation(), textGen = textAtlas_.generation();
    AddItems(list);
    if (spriteAtlas_.generation() != spriteGen || textAtlas_.generation() != textGen) AddItems(list);
    DrawBatches(width, height, coordWidth, coordHeight);
    if (frame_ % 60 == 0) ReleaseUnused();
}

void UiRenderer::AddItems(const ui::DrawList& list) {
    vertices_.clear();
    batches_.clear();
    for (const ui::DrawItem& it : list.items) {
        if (it.kind == ui::DrawItem::Kind::Quad) {
            AddQuad(it.rect.x, it.rect.y, it.rect.xMax(), it.rect.yMax(), it.uv.x, it.uv.y, it.uv.z, it.uv.w, it.color,
                    SpriteUv(it.sprite), it);
            continue;
        }
        const Cached* t = TextEntry(it);
        if (!t) continue;
        const float w = t->width * it.textScale, h = t->height * it.textScale;
        // Starts as upper left, with y up: for a rect at y = 100 of height 50 and text 20 high,
        // upper gives 130, middle 115 and lower 100.
        float x = it.rect.x, y = it.rect.yMax() - h;
        switch (it.alignment) {
            case ui::TextAnchor::UpperCenter:
            case ui::TextAnchor::MiddleCenter:
            case ui::TextAnchor::LowerCenter: x = it.rect.x + (it.rect.width - w) * 0.5f; break;
            case ui::TextAnchor::UpperRight:
            case ui::TextAnchor::MiddleRight:
            case ui::TextAnchor::LowerRight: x = it.rect.xMax() - w; break;
            default: break;
        }
        switch (it.alignment) {
            case ui::TextAnchor::MiddleLeft:
            case ui::TextAnchor::MiddleCenter:
            case ui::TextAnchor::MiddleRight: y = it.rect.y + (it.rect.height - h) * 0.5f; break;
            case ui::TextAnchor::LowerLeft:
            case ui::TextAnchor::LowerCenter:
            case ui::TextAnchor::LowerRight: y = it.rect.y; break;
            default: break;
        }
        if (it.textScale == 1.0f) {  // whole pixels keep unscaled text sharp
            x = std::round(x);
            y = std::round(y);
        }
        // Resolved after TextEntry, which may just have grown the page.
        AddQuad(x, y, x + w, y + h, 0, 0, 1, 1, it.color, textAtlas_.Resolve(t->region), it);
    }
}

void UiRenderer::DrawBatches(int width, int height, int coordWidth, int coordHeight) {
    // Save what the 3D renderer may rely on, draw, put it back.
    GLint prevProgram = 0, prevVao = 0, prevBuffer = 0, prevTexture = 0, prevActive = 0;
    GLint prevViewport[4], prevScissor[4];
    GLint srcRgb, dstRgb, srcA, dstA;
    glGetIntegerv(GL_CURRENT_PROGRAM, &prevProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &prevVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &prevBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &prevActive);
    // The texture binding belongs to the active unit, so unit 0 is selected before its binding is
    // read.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTexture);
    glGetIntegerv(GL_VIEWPORT, prevViewport);
    glGetIntegerv(GL_SCISSOR_BOX, prevScissor);
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstA);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                    blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    if (!vertices_.empty()) {
        glViewport(0, 0, width, height);
        // List order alone decides what lies on top, so depth is neither tested nor written.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Colour blends by source alpha. Alpha itself uses a source factor of one so that coverage
        // adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glUniform2f(viewportLoc_, static_cast<float>(coordWidth), static_cast<float>(coordHeight));
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const size_t bytes = vertices_.size() * sizeof(Vertex);
        if (bytes > vboBytes_) {  // grows only; later frames overwrite it in place
            // Twice the need, but at least 64 KiB: 20,000 bytes allocate 65,536 and 50,000
            // allocate 100,000.
            vboBytes_ = std::max<size_t>(bytes * 2, 64 * 1024);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
        for (const Batch& b : batches_) {
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(b.sx, b.sy, b.sw, b.sh);
            } else {
                // The previous batch, or the caller, may have left the test on.
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }
    }

    glUseProgram(static_cast<GLuint>(prevProgram));
    glBindVertexArray(static_cast<GLuint>(prevVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(prevBuffer));
    // Goes back while unit 0 is still active; selecting the previous unit first could bind it to
    // the wrong one.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(prevTexture));
    glActiveTexture(static_cast<GLenum>(prevActive));
    glViewport(prevViewport[0], prevViewport[1], prevViewport[2], prevViewport[3]);
    glScissor(prevScissor[0], prevScissor[1], prevScissor[2], prevScissor[3]);
    glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcA),
                        static_cast<GLenum>(dstA));
    depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    glDepthMask(depthMask);
}

void UiRenderer::ReleaseUnused() {
    // Sprites stay (there are few and they do not change); text runs that are no longer shown
    // go. Their atlas space comes back when the text atlas fills and is cleared.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > static_cast<uint64_t>(keepUnusedFrames)) {
            if (it->second.ownTexture) glDeleteTextures(1, &it->second.ownTexture);
            // erase returns the next entry, as the erased iterator is no longer valid.
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws in pixels of the target, as no coordinate size is passed to Render; the overlay's hooks
// pass the screen size instead.
void UiRenderer::DrawEngineUi(Engine& engine, int width, int height) {
    ui::Gui::RunPass(engine);
    list_.Clear();
    ui::BuildDrawList(engine, list_);
    Render(list_, width, height);
}

}  // namespace engine::sdl

namespace engine::sdl {

UiOverlay::UiOverlay(Engine& engine) : engine_(engine) {
    // Both hooks capture this, so the subscriptions must not outlive the overlay.
    overlayHook_ = RenderDevice::onOverlay().Subscribe([this](int w, int h) { DrawCanvases(w, h); });
    // Raised by the renderer itself once the GUI pass has run, so the order holds whether the
    // overlay or the window was made first.
    guiHook_ = RenderDevice::onGuiOverlay().Subscribe([this](int w, int h) { DrawGui(w, h); });
}

UiOverlay::~UiOverlay() {
    // The hooks go first so that none can reach a renderer that is shut down.
    overlayHook_.Reset();
    guiHook_.Reset();
    renderer_.Shutdown();  // the window's context is still current here
}

// Sets the renderer up at the first draw. A failure is remembered, so the error is logged once and
// later frames do not try to build the shader again.
bool UiOverlay::Ready() {
    if (failed_) return false;
    if (renderer_.ready() || renderer_.Init()) return true;
    failed_ = true;
    Log::Error("The UI cannot be drawn: its shader could not be built");
    return false;
}

void UiOverlay::DrawCanvases(int width, int height) {
    // Runs before Ready, so old commands are dropped even when nothing can be drawn.
    ui::Gui::Clear();  // the GUI pass that follows fills it again
    if (!Ready()) return;
    list_.Clear();
    ui::BuildCanvasDrawList(engine_, list_);
    renderer_.Render(list_, width, height, Screen::width(), Screen::height());
}

void UiOverlay::DrawGui(int width, int height) {
    if (!Ready() || ui::Gui::Commands().empty()) return;
    list_.Clear();
    ui::AppendGuiDrawList(list_);
    renderer_.Render(list_, width, height, Screen::width(), Screen::height());
}

}  // namespace engine::sdl
