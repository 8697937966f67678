/*
 * Registers the UI's sprites as paint callbacks under path names, so no image files are involved.
 * The register functions build paths and closures and pass them to Lazy, and SpritePainter draws a
 * sprite when its callback runs. UiSprite is the lookup side: it makes sure registration has
 * happened, then loads by name. Names are the only link between the two sides, so renaming a
 * sprite here means changing the strings that ask for it.
 */
#include "content/ui_sprites.hpp"

#include <functional>
#include <mutex>
#include <vector>

#include "engine/ui/sprite_painter.hpp"

namespace content {
using engine::Color;
using engine::ui::Icon;
using engine::ui::SpritePainter;
using engine::ui::SpriteRegistry;

namespace {
const Color GREEN{0.30f, 0.72f, 0.36f};
const Color BLUE{0.22f, 0.52f, 0.86f};
const Color ORANGE{0.95f, 0.58f, 0.18f};
const Color RED{0.86f, 0.28f, 0.28f};
const Color GREY{0.55f, 0.58f, 0.62f};
const Color WHITE{1, 1, 1};

// Sprites are painted when first loaded, so start-up pays only for those a scene shows.
void Lazy(const std::string& path, std::function<engine::ui::SpritePtr()> paint) {
    SpriteRegistry::RegisterLazy(path, std::move(paint));
}
std::string UiPath(const std::string& name) { return std::string(UI_SPRITES) + name; }

// Moves the colour towards white by the fraction k.
Color Lighter(Color c, float k) { return Color::Lerp(c, Color::White(), k); }
// Scales the colour channels and keeps alpha: k = 0.2 leaves 80% of the brightness.
Color Darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
}  // namespace

// Registers three faces that differ only in name and shade. An empty prefix yields plain "Normal",
// "Hover" and "Pressed". The lambdas capture by value because they run after this function has
// returned.
void RegisterButtonFaces(const std::string& prefix, Color base, int width, int height) {
    const std::string path = std::string(BUTTON_SPRITES) + prefix;
    // In proportion to the height: 140 gives a radius of 42, as in the fixed-size buttons below.
    const float radius = height * 0.3f;
    Lazy(path + "Normal", [=] { return SpritePainter::ButtonFace(prefix + "Normal", width, height, radius, base); });
    Lazy(path + "Hover",
         [=] { return SpritePainter::ButtonFace(prefix + "Hover", width, height, radius, Lighter(base, 0.15f)); });
    Lazy(path + "Pressed",
         [=] { return SpritePainter::ButtonFace(prefix + "Pressed", width, height, radius, Darker(base, 0.2f)); });
}

void RegisterRibbon(const std::string& name, Color color) {
    // A banner with notched ends.
    const int w = 512, h = 128;
    const Color edge = Darker(color, 0.25f);
    // The points at half height, x = 468 and x = 44, cut a 44-pixel notch into each end.
    const std::vector<engine::Vector2> shape{{0, 6},     {w, 6},      {w - 44.0f, h * 0.5f},
                                             {w, h - 6}, {0, h - 6}, {44.0f, h * 0.5f}};
    // Holds its own copy of the shape, since painting happens after the local vector is gone.
    auto dist = [shape](engine::Vector2 p) { return SpritePainter::PolygonDistance(p, shape); };
    // The shape starts 6 pixels inside the image, so the darker bands at top and bottom are 8
    // pixels high.
    auto col = [=](engine::Vector2 p) { return (p.y < 14 || p.y > h - 14) ? edge : color; };
    Lazy(std::string(RIBBON_SPRITES) + name, [=] { return SpritePainter::FromField(name, w, h, dist, col); });
}

void RegisterUiSprites() {
    // UiSprite calls this function on every lookup; the flag makes the repeats cheap and keeps
    // concurrent first calls from registering twice.
    static std::once_flag once;
    std::call_once(once, [] {
        // Button faces by state, named as the buttons' objects are: "<prefix>Normal", "Hover", ...
        RegisterButtonFaces("", BLUE);
        RegisterButtonFaces("Btn_Green_", GREEN);
        RegisterButtonFaces("Btn_Blue_", BLUE);
        RegisterButtonFaces("Btn_Orange_", ORANGE);
        RegisterButtonFaces("Btn_Red_", RED);
        RegisterButtonFaces("Btn_Grey_", GREY);
        for (const char* r : {"RibbonBlue", "RibbonRed", "RibbonGreen", "RibbonOrange"}) {
            const std::string n = r;
            // Any name that is not blue, red or green falls through to orange, so a new ribbon
            // needs its own case here.
            RegisterRibbon(n, n == "RibbonBlue" ? BLUE : n == "RibbonRed" ? RED : n == "RibbonGreen" ? GREEN : ORANGE);
        }

        Lazy(UiPath("Panel"), [=] { return SpritePainter::RoundedRect("Panel", 96, 96, 36, Color(0.98f, 0.97f, 0.94f), Color(0.78f, 0.74f, 0.66f), 5); });
        Lazy(UiPath("PanelDark"), [=] { return SpritePainter::RoundedRect("PanelDark", 96, 96, 30, Color(0.1f, 0.12f, 0.18f, 0.82f)); });
        Lazy(UiPath("BarBack"), [=] { return SpritePainter::RoundedRect("BarBack", 64, 40, 18, Color(0.12f, 0.14f, 0.2f, 0.85f)); });
        Lazy(UiPath("BarFill"), [=] { return SpritePainter::RoundedRect("BarFill", 64, 40, 18, Color(0.35f, 0.85f, 0.95f)); });
        Lazy(UiPath("ButtonGreen"), [=] { return SpritePainter::ButtonFace("ButtonGreen", 360, 140, 42, GREEN); });
        Lazy(UiPath("ButtonBlue"), [=] { return SpritePainter::ButtonFace("ButtonBlue", 360, 140, 42, BLUE); });
        Lazy(UiPath("ButtonOrange"), [=] { return SpritePainter::ButtonFace("ButtonOrange", 360, 140, 42, ORANGE); });
        Lazy(UiPath("ButtonRed"), [=] { return SpritePainter::ButtonFace("ButtonRed", 360, 140, 42, RED); });
        Lazy(UiPath("ButtonGrey"), [=] { return SpritePainter::ButtonFace("ButtonGrey", 360, 140, 42, GREY); });
        const struct {
            const char* name;
            Icon icon;
        } icons[] = {{"MusicNote", Icon::MusicNote}, {"Speaker", Icon::Speaker}, {"SpeakerOff", Icon::SpeakerOff},
                     {"Star", Icon::Star},           {"Heart", Icon::Heart},     {"Play", Icon::Play},
                     {"Pause", Icon::Pause},         {"Close", Icon::Close},     {"Check", Icon::Check},
                     {"Lock", Icon::Lock},           {"Menu", Icon::Menu},       {"Retry", Icon::Retry},
                     {"Share", Icon::Share}};
        for (const auto& i : icons) {
            const std::string n = i.name;
            const Icon icon = i.icon;
            // Each table row yields two sprites: "Check" becomes "IconCheck", a white glyph, and
            // "BadgeCheck", the same glyph on a blue circle. The closures copy n and icon, which
            // end with each pass of the loop.
            Lazy(UiPath("Icon" + n), [=] { return SpritePainter::IconSprite(n, icon, 128, WHITE); });
            Lazy(UiPath("Badge" + n), [=] { return SpritePainter::IconOnCircle(n, icon, 160, BLUE, WHITE); });
        }
        // Coloured versions under names of their own, because the icons from the table are painted
        // white.
        Lazy(UiPath("HeartRed"), [=] { return SpritePainter::IconSprite("HeartRed", Icon::Heart, 128, Color(0.93f, 0.25f, 0.35f)); });
        Lazy(UiPath("StarGold"), [=] { return SpritePainter::IconSprite("StarGold", Icon::Star, 128, Color(1.0f, 0.8f, 0.2f)); });
    });
}

// Takes the name without the folder prefix, such as "Panel". Registering first means a caller can
// ask for a sprite before any scene has set up the UI.
engine::ui::SpritePtr UiSprite(const std::string& name) {
    RegisterUiSprites();
    return SpriteRegistry::Load(std::string(UI_SPRITES) + name);
}

}  // namespace content
