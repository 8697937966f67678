/*
 * Turns the canvas trees and the Gui commands into one flat list of quads and texts in screen
 * pixels. BuildCanvasDrawList updates the layout, then walks the tree and hands images and texts
 * to the Emit functions, along with the alpha and clip of the walk. An image ends as a single quad
 * or as up to nine slices. Gui items are appended after the canvas items. Clear keeps the text
 * buffers for Add to reuse, so refilling one list saves allocations.
 */
#include "engine/ui/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/event_system.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/sprite_painter.hpp"
#include "engine/ui/ui_state.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine::ui {
namespace {
Color Mul(const Color& a, const Color& b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

void PushQuad(DrawList& out, const Rect& r, Vector4 uv, Color c, const SpritePtr& sprite, const detail::WalkState& s) {
    // Also drops the empty slices that PushSliced yields when a border side is zero or the middle
    // has shrunk away.
    if (r.width <= 0 || r.height <= 0) return;
    DrawItem& it = out.Add();
    it.kind = DrawItem::Kind::Quad;
    it.rect = r;
    it.uv = uv;
    it.color = c;
    it.sprite = sprite;
    it.clipped = s.clipped;
    it.clip = s.clip;
}

// Nine slices: the corners keep their size (border pixels x unit), the edges and the middle stretch.
void PushSliced(DrawList& out, const Rect& r, const SpritePtr& sp, Color c, float unit, const detail::WalkState& s) {
    float l = sp->border.x * unit, b = sp->border.y * unit, rr = sp->border.z * unit, t = sp->border.w * unit;
    // Borders too wide for the rectangle shrink in proportion, so that they meet without
    // overlapping: 20 and 40 in a width of 30 give k = 0.5, so 10 and 20 with no middle.
    if (l + rr > r.width) {
        const float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};  // bottom to top
    const float W = static_cast<float>(sp->width), H = static_cast<float>(sp->height);
    // Texture cuts use the sprite's own border pixels, not the scaled or shrunk ones, so a smaller
    // corner still shows its whole art.
    const float us[4] = {0, sp->border.x / W, 1 - sp->border.z / W, 1};
    const float vs[4] = {1, 1 - sp->border.y / H, sp->border.w / H, 0};  // v grows downward
    // Rows run from bottom to top while v runs the other way, so vs[j + 1] is the smaller v and
    // goes first in the uv rectangle.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            PushQuad(out, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, c,
                     sp, s);
}

void EmitImage(DrawList& out, const Image& img, const RectTransform::Placement& rt, const detail::WalkState& s) {
    const Color c = Mul(img.color, img.tint, s.alpha);
    if (c.a <= 0) return;
    Rect r = rt.world;
    const SpritePtr& sp = img.activeSprite();
    if (img.preserveAspect && sp && sp->width > 0 && sp->height > 0) {
        const float aspect = static_cast<float>(sp->width) / sp->height;
        // Fits the sprite inside the rectangle and centres it. A 2:1 sprite in 300 x 100 becomes
        // 200 wide and moves right by 50; in 100 x 100 it becomes 50 high and moves up by 25.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (img.type == ImageType::Filled) {
        const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (sp && sp->border != Vector4(0)) {
            // A sprite with a border keeps its rounded ends: the slices shrink with the fill.
            if (img.fillMethod == FillMethod::Horizontal)
                r.width *= f;
            else
                r.height *= f;
            if (f > 0) PushSliced(out, r, sp, c, rt.canvasScale / std::max(0.0001f, sp->pixelsPerUnit), s);
            return;
        }
        if (img.fillMethod == FillMethod::Horizontal) {
            r.width *= f;
            // Quad and texture are cut by the same share, so the fill uncovers the picture instead
            // of squeezing it: f = 0.25 draws the left quarter with u from 0 to 0.25.
            PushQuad(out, r, {0, 0, f, 1}, c, sp, s);
        } else {
            r.height *= f;
            // The vertical fill rises from the lower edge. As v grows downward, the lower share f
            // of the picture is v from 1 - f to 1.
            PushQuad(out, r, {0, 1 - f, 1, 1}, c, sp, s);
        }
        return;
    }
    const bool sliced = img.type == ImageType::Sliced && sp && sp->border != Vector4(0);
    if (!sliced) {
        PushQuad(out, r, {0, 0, 1, 1}, c, sp, s);
        return;
    }
    // The unit turns border pixels into screen pixels: a border of 20 at 2 pixels per unit and
    // canvas scale 1.5 is 15 wide. The lower limit guards against a division by zero.
    PushSliced(out, r, sp, c, rt.canvasScale / std::max(0.0001f, sp->pixelsPerUnit), s);
}

void EmitText(DrawList& out, const Text& txt, const RectTransform::Placement& rt, const detail::WalkState& s) {
    const Color c = Mul(txt.color, txt.tint, s.alpha);
    if (c.a <= 0 || txt.text().empty() || txt.visibleCharacters() == 0) return;
    const Rect r = rt.world;
    const Rect& local = rt.local;
    DrawItem& it = out.Add();
    it.kind = DrawItem::Kind::Text;
    it.rect = r;
    it.color = c;
    // The limit counts characters but the string holds UTF-8 bytes, so it is converted before the
    // cut. A negative limit means the whole text; 0 has already returned above.
    const size_t bytes = txt.visibleCharacters() > 0
                             ? Utf8PrefixBytes(txt.text(), static_cast<size_t>(txt.visibleCharacters()))
                             : txt.text().size();
    it.text.assign(txt.text(), 0, bytes);
    it.font = txt.font();
    it.pixelSize = std::max(1, static_cast<int>(std::lround(txt.fontSize() * rt.canvasScale)));
    // The transform's own scale stretches the rasterized text instead of re-rasterizing it.
    const float unscaledH = local.height * rt.canvasScale;
    // A local height of 50 at canvas scale 2 is 100 pixels; if the world height is 150, the text
    // is stretched by 1.5.
    it.textScale = unscaledH > 0 ? r.height / unscaledH : 1;
    // The width leaves out the transform's own scale, so a scale animation does not change where
    // lines wrap.
    it.layoutWidth = local.width * rt.canvasScale;
    it.alignment = txt.alignment;
    it.wrap = txt.wrap;
    it.clipped = s.clipped;
    it.clip = s.clip;
}

const SpritePtr& GuiBoxSprite() {
    static const SpritePtr box = SpritePainter::RoundedRect("GuiBox", 24, 24, 6, Color(0.1f, 0.1f, 0.1f, 0.7f));
    return box;
}
}  // namespace

void DrawList::Clear() {
    // Only strings that have outgrown the built-in small buffer own memory worth keeping. They
    // must be moved out before items is cleared.
    for (DrawItem& it : items)
        if (it.text.capacity() > std::string().capacity()) spareTexts_.push_back(std::move(it.text));
    items.clear();
}

DrawItem& DrawList::Add() {
    DrawItem& it = items.emplace_back();
    // A reused string still holds its old text, so it is cleared; its capacity stays for the next
    // assignment.
    if (!spareTexts_.empty()) {
        it.text = std::move(spareTexts_.back());
        it.text.clear();
        spareTexts_.pop_back();
    }
    return it;
}

void BuildCanvasDrawList(Engine& engine, DrawList& out) {
    // Must come before the walk, which reads the placements from the tree.
    UpdateLayout(engine);
    const detail::UiTree& tree = detail::State().tree;
    auto visit = [&](const detail::UiNode& n, const detail::WalkState& s) {
        if (!n.rect) return;
        const detail::UiPart* part = tree.parts(n);
        // part moves in step with i in the loop header, so a skipped component still advances
        // both.
        for (uint32_t i = n.partsBegin; i < n.partsEnd; ++i, ++part) {
            const Component* c = part->component;
            if (!c->enabled() || c->IsDestroyed()) continue;
            if (part->kind == detail::UiPart::Kind::Image)
                EmitImage(out, *static_cast<const Image*>(c), n.placement, s);
            else if (part->kind == detail::UiPart::Kind::Text)
                EmitText(out, *static_cast<const Text*>(c), n.placement, s);
        }
    };
    for (uint32_t root : tree.rootNodes()) tree.Walk(root, visit);
}

void BuildDrawList(Engine& engine, DrawList& out) {
    BuildCanvasDrawList(engine, out);
    AppendGuiDrawList(out);
}

void AppendGuiDrawList(DrawList& out) {
    const float screenH = static_cast<float>(Screen::height());
    const detail::WalkState none;
    for (const GuiCommand& cmd : Gui::Commands()) {
        // Gui rectangles measure y from the top, draw items from the bottom: on a screen 1000
        // high, y = 100 with height 50 becomes 850.
        const Rect r{cmd.rect.x, screenH - cmd.rect.y - cmd.rect.height, cmd.rect.width, cmd.rect.height};
        if (cmd.kind == GuiCommand::Kind::Box) PushSliced(out, r, GuiBoxSprite(), Color::White(), 1, none);
        // A box without a label has already been added by now, and one with a label gets its text
        // after its background.
        if (cmd.text.empty()) continue;
        DrawItem& it = out.Add();
        it.kind = DrawItem::Kind::Text;
        it.rect = r;
        it.color = cmd.style.textColor;
        it.text.assign(cmd.text);
        it.font = cmd.style.font;
        it.pixelSize = std::max(1, cmd.style.fontSize);
        it.layoutWidth = r.width;
        it.alignment = cmd.style.alignment;
        it.wrap = cmd.style.wordWrap;
    }
}

}  // namespace engine::ui
