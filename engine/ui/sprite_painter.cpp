/*
 * Paints sprites from signed distance fields, which are negative inside a shape and positive
 * outside. Small primitives are combined into icons in a unit square with y down; the public
 * painters scale such a field to pixels and pass it with a colour function to FromField, which
 * evaluates both at pixel centres. Distances handed to FromField must be in pixels, because it
 * derives the soft edge from them.
 */
#include "engine/ui/sprite_painter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {
float Disc(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }

// The half extents include the rounding: the box is shrunk by r, measured, then grown back by r.
// With half extents (10, 5), r 2 and a point 12 right of the centre, q is (4, -3) and the distance
// 4 - 2 = 2. The min term supplies the negative distance inside.
float Box(Vector2 p, Vector2 c, Vector2 half, float r) {
    const Vector2 q = glm::abs(p - c) - (half - Vector2(r));
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Projects p onto the line and clamps to the ends, giving a bar with round caps of radius r. The
// ends must differ, or the projection divides by zero.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. Needs at
// least one point, and no two neighbouring points, last and first included, may coincide, since
// each edge's squared length is a divisor.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge that a horizontal ray from p crosses, so an odd number of
        // crossings means inside. The two cases are edges running in opposite vertical directions,
        // which is why the winding does not matter.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// w is half the band's thickness: r 0.16 with w 0.045 covers radii 0.115 to 0.205.
float Ring(Vector2 p, Vector2 c, float r, float w) { return std::abs(glm::length(p - c) - r) - w; }

float Union(float a, float b) { return std::min(a, b); }
float Intersect(float a, float b) { return std::max(a, b); }

const std::vector<Vector2>& StarPoints() {
    static const std::vector<Vector2> pts = [] {
        std::vector<Vector2> v;
        for (int i = 0; i < 10; ++i) {
            // Starts straight up, as y points down: the first tip is at (0.5, 0.08). The centre at
            // 0.54 balances the star, whose lowest tips reach only about 0.91.
            const float a = -math::PI / 2 + i * math::PI / 5;
            const float r = i % 2 == 0 ? 0.46f : 0.19f;
            v.push_back({0.5f + r * std::cos(a), 0.54f + r * std::sin(a)});
        }
        return v;
    }();
    return pts;
}

const std::vector<Vector2>& HeartPoints() {
    static const std::vector<Vector2> pts = [] {
        std::vector<Vector2> v;
        for (int i = 0; i < 72; ++i) {
            const float t = i * 2 * math::PI / 72;
            const float s = std::sin(t);
            const float x = 16 * s * s * s;
            const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            // Scales x from -16..16 to 0.06..0.94 and negates y because the image's y points down.
            // The notch (t = 0, y = 5) lands at about 0.32 and the lower tip (y = -17) at about
            // 0.93.
            v.push_back({0.5f + x / 16 * 0.44f, 0.46f - y / 16 * 0.44f});
        }
        return v;
    }();
    return pts;
}

float SpeakerBody(Vector2 p) {
    static const std::vector<Vector2> body{{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f},
                                           {0.5f, 0.8f},   {0.3f, 0.62f}, {0.14f, 0.62f}};
    // Subtracting a constant grows the outline by that much and rounds its corners.
    return Polygon(p, body) - 0.02f;
}
}  // namespace

float SpritePainter::PolygonDistance(Vector2 p, const std::vector<Vector2>& points) { return Polygon(p, points); }

float SpritePainter::IconDistance(Icon icon, Vector2 p) {
    switch (icon) {
        case Icon::Play: return Polygon(p, {{0.33f, 0.2f}, {0.33f, 0.8f}, {0.8f, 0.5f}}) - 0.03f;
        case Icon::Pause:
            return Union(Box(p, {0.36f, 0.5f}, {0.08f, 0.28f}, 0.03f), Box(p, {0.64f, 0.5f}, {0.08f, 0.28f}, 0.03f));
        case Icon::Close:
            return Union(Segment(p, {0.27f, 0.27f}, {0.73f, 0.73f}, 0.075f),
                         Segment(p, {0.73f, 0.27f}, {0.27f, 0.73f}, 0.075f));
        case Icon::Check:
            return Union(Segment(p, {0.22f, 0.52f}, {0.42f, 0.72f}, 0.075f),
                         Segment(p, {0.42f, 0.72f}, {0.78f, 0.3f}, 0.075f));
        case Icon::Star: return Polygon(p, StarPoints()) - 0.02f;
        case Icon::Heart: return Polygon(p, HeartPoints());
        case Icon::MusicNote: {
            // Squeezing x by 0.8 before measuring makes the head an ellipse, 0.125 by 0.1 in half
            // extents.
            const auto head = [&](Vector2 c) { return glm::length((p - c) * Vector2(0.8f, 1.0f)) - 0.1f; };
            float d = Union(head({0.3f, 0.74f}), head({0.7f, 0.66f}));
            d = Union(d, Segment(p, {0.385f, 0.74f}, {0.385f, 0.24f}, 0.035f));
            d = Union(d, Segment(p, {0.785f, 0.66f}, {0.785f, 0.16f}, 0.035f));
            d = Union(d, Polygon(p, {{0.35f, 0.22f}, {0.82f, 0.12f}, {0.82f, 0.26f}, {0.35f, 0.36f}}));
            return d;
        }
        case Icon::Speaker: {
            float d = SpeakerBody(p);
            // Negative within a wedge opening to the right from the centre: at x = 0.7 it spans
            // 0.22 above and below the middle. Intersecting the rings with it leaves the sound
            // waves as arcs.
            const float cone = std::abs(p.y - 0.5f) - (p.x - 0.5f) * 1.1f;  // only right of the body
            for (float r : {0.17f, 0.31f}) d = Union(d, Intersect(Ring(p, {0.5f, 0.5f}, r, 0.035f), cone));
            return d;
        }
        case Icon::SpeakerOff:
            return Union(SpeakerBody(p), Union(Segment(p, {0.6f, 0.38f}, {0.84f, 0.62f}, 0.045f),
                                               Segment(p, {0.84f, 0.38f}, {0.6f, 0.62f}, 0.045f)));
        case Icon::Lock: {
            float d = Box(p, {0.5f, 0.64f}, {0.26f, 0.2f}, 0.05f);
            // Keeps the part of the ring above y = 0.44, the top of the body; the two segments
            // below carry its legs down into the body.
            d = Union(d, Intersect(Ring(p, {0.5f, 0.42f}, 0.16f, 0.045f), p.y - 0.44f));
            d = Union(d, Segment(p, {0.34f, 0.42f}, {0.34f, 0.5f}, 0.045f));
            d = Union(d, Segment(p, {0.66f, 0.42f}, {0.66f, 0.5f}, 0.045f));
            return d;
        }
        case Icon::Menu: {
            float d = Segment(p, {0.25f, 0.3f}, {0.75f, 0.3f}, 0.055f);
            d = Union(d, Segment(p, {0.25f, 0.5f}, {0.75f, 0.5f}, 0.055f));
            return Union(d, Segment(p, {0.25f, 0.7f}, {0.75f, 0.7f}, 0.055f));
        }
        case Icon::Retry: {
            // A ring open in its upper right quarter, with an arrow head at the open end.
            const float gap = Intersect(0.5f - p.x, p.y - 0.5f);  // negative inside the quarter
            const float d = Intersect(Ring(p, {0.5f, 0.52f}, 0.26f, 0.06f), -gap);
            // The head's tip and the middle of its base are at y = 0.26, the height of the ring's
            // top, so it continues the band there.
            return Union(d, Polygon(p, {{0.5f, 0.1f}, {0.5f, 0.42f}, {0.7f, 0.26f}}));
        }
        case Icon::Share: {
            float d = Union(Disc(p, {0.7f, 0.25f}, 0.11f), Disc(p, {0.3f, 0.5f}, 0.11f));
            d = Union(d, Disc(p, {0.7f, 0.75f}, 0.11f));
            d = Union(d, Segment(p, {0.3f, 0.5f}, {0.7f, 0.25f}, 0.035f));
            return Union(d, Segment(p, {0.3f, 0.5f}, {0.7f, 0.75f}, 0.035f));
        }
    }
    // A value without a case counts as outside everywhere and paints nothing.
    return 1;
}

SpritePtr SpritePainter::FromField(const std::string& name, int w, int h, const std::function<float(Vector2)>& dist,
                                   const std::function<Color(Vector2)>& color) {
    auto s = Sprite::Create(name, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vector2 p{x + 0.5f, y + 0.5f};
            // Coverage falls from 1 to 0 across one pixel around the edge: distance -0.5 gives 1,
            // 0 gives 0.5 and 0.5 gives 0.
            const float cover = std::clamp(0.5f - dist(p), 0.0f, 1.0f);
            uint8_t* px = s->Pixel(x, y);
            if (cover <= 0) continue;
            const Color c = color(p);
            px[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            px[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            px[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            // Coverage scales only the alpha; the colour channels are not premultiplied.
            px[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a * cover, 0.0f, 1.0f) * 255));
        }
    return s;
}

SpritePtr SpritePainter::RoundedRect(const std::string& name, int w, int h, float radius, Color fill, Color outline,
                                     float outlineWidth) {
    // Half a pixel is taken off each side, so the centres of the outermost pixels lie on the edge
    // and get half coverage.
    const Vector2 c{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    auto dist = [=](Vector2 p) { return Box(p, c, half, radius); };
    auto col = [=](Vector2 p) { return dist(p) > -outlineWidth ? outline : fill; };
    // Casting const away is valid here: FromField created the sprite as non-const and nobody else
    // holds it yet.
    auto s = std::const_pointer_cast<Sprite>(FromField(name, w, h, dist, col));
    // The border spans the corner, the outline and one spare pixel, but leaves at least two pixels
    // in the middle to stretch. At 64 by 20 with radius 8 and outline 2, the wanted 11 is cut to
    // 9.
    const float b = std::min({radius + outlineWidth + 1, w * 0.5f - 1, h * 0.5f - 1});
    s->border = {b, b, b, b};
    return s;
}

SpritePtr SpritePainter::ButtonFace(const std::string& name, int w, int h, float radius, Color base) {
    const Vector2 c{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    // Six percent of the height but at least 2 pixels: 3.84 at height 64, 2 at height 20.
    const float rim = std::max(2.0f, h * 0.06f);
    const Color dark{base.r * 0.7f, base.g * 0.7f, base.b * 0.7f, base.a};
    const Color light = Color::Lerp(base, Color::White(), 0.22f);
    auto dist = [=](Vector2 p) { return Box(p, c, half, radius); };
    auto col = [=](Vector2 p) {
        if (dist(p) > -rim) return dark;
        // y points down, so the smaller values are the lighter top half.
        return p.y < h * 0.5f ? light : base;
    };
    auto s = std::const_pointer_cast<Sprite>(FromField(name, w, h, dist, col));
    const float b = std::min({radius + rim + 1, w * 0.5f - 1, h * 0.5f - 1});
    s->border = {b, b, b, b};
    return s;
}

SpritePtr SpritePainter::Circle(const std::string& name, int d, Color fill, Color outline, float outlineWidth) {
    const Vector2 c{d * 0.5f, d * 0.5f};
    const float r = d * 0.5f - 0.5f;
    auto dist = [=](Vector2 p) { return glm::length(p - c) - r; };
    auto col = [=](Vector2 p) { return dist(p) > -outlineWidth ? outline : fill; };
    return FromField(name, d, d, dist, col);
}

SpritePtr SpritePainter::IconSprite(const std::string& name, Icon icon, int size, Color color) {
    const float n = static_cast<float>(size);
    // Dividing by n enters the icon's unit square; multiplying the result by n returns to pixels,
    // which keeps the edge one pixel soft at any size.
    auto dist = [=](Vector2 p) { return IconDistance(icon, p / n) * n; };
    return FromField(name, size, size, dist, [=](Vector2) { return color; });
}

SpritePtr SpritePainter::IconOnCircle(const std::string& name, Icon icon, int size, Color badge, Color glyph) {
    const float n = static_cast<float>(size);
    const Vector2 c{n * 0.5f, n * 0.5f};
    const float r = n * 0.5f - 0.5f;
    const Color rim{badge.r * 0.7f, badge.g * 0.7f, badge.b * 0.7f, badge.a};
    auto dist = [=](Vector2 p) { return glm::length(p - c) - r; };
    auto col = [=](Vector2 p) {
        // The glyph at 60 % of the badge, centred.
        const Vector2 q = (p - c) / (n * 0.6f) + Vector2(0.5f);
        // Scaled by the glyph's own size rather than the badge's, so its edge is also one pixel
        // soft. With n = 100 the icon's square covers pixels 20 to 80.
        const float g = IconDistance(icon, q) * n * 0.6f;
        const float a = std::clamp(0.5f - g, 0.0f, 1.0f);
        const Color face = dist(p) > -std::max(2.0f, n * 0.05f) ? rim : badge;
        // The glyph is mixed into the face colour, so the badge's own coverage still shapes the
        // outer edge.
        return Color::Lerp(face, glyph, a);
    };
    return FromField(name, size, size, dist, col);
}

}  // namespace engine::ui
