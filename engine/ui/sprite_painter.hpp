#pragma once
// Procedural sprites: button faces and simple glyph icons drawn from distance fields with
// smooth edges. There are no art assets; every sprite the UI shows is painted here or from
// these pieces.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/sprite.hpp"

namespace engine::ui {

enum class Icon { MusicNote, Speaker, SpeakerOff, Star, Heart, Play, Pause, Close, Check, Lock, Menu, Retry, Share };

class SpritePainter {
public:
    // A rounded rectangle with an optional outline, sliced at its corners so it stretches.
    static SpritePtr RoundedRect(const std::string& name, int width, int height, float radius, Color fill,
                                 Color outline = Color::Clear(), float outlineWidth = 0);
    // A rounded rectangle lit from the top: a lighter top half and a darker rim (button faces).
    static SpritePtr ButtonFace(const std::string& name, int width, int height, float radius, Color base);
    static SpritePtr Circle(const std::string& name, int diameter, Color fill, Color outline = Color::Clear(),
                            float outlineWidth = 0);
    // A glyph icon of the given colour on a transparent square.
    static SpritePtr IconSprite(const std::string& name, Icon icon, int size, Color color);
    // An icon centred on a circular or rounded badge.
    static SpritePtr IconOnCircle(const std::string& name, Icon icon, int size, Color badge, Color glyph);

    // Paints a sprite from a signed distance function of the pixel centre (in pixels, y down;
    // negative inside) and a colour function of the same point.
    static SpritePtr FromField(const std::string& name, int width, int height,
                               const std::function<float(Vector2)>& distance,
                               const std::function<Color(Vector2)>& color);
    // The signed distance to a closed polygon (any winding), negative inside.
    static float PolygonDistance(Vector2 p, const std::vector<Vector2>& points);
    // The signed distance of an icon's shape at p, in units of the icon's size (0..1 square).
    static float IconDistance(Icon icon, Vector2 p);
};

}  // namespace engine::ui
