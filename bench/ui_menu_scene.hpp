/*
 * Builds one fixed menu tree under a new canvas and hands back the canvas object. Anchors,
 * positions, sizes and texts are literals, so the layout depends on no input. Two small helpers
 * make the repeated buttons and badges. Sprites are fetched by name through content::UiSprite and
 * nothing here registers them. No button gets a listener, so a press runs nothing set up here.
 */
#pragma once
// A full menu screen as the game scene shows one (about 20 widgets, most with text): a status
// bar, a title, play buttons, settings toggles, the crystal bar, the news line and the version.
#include "content/ui_sprites.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/ui_builder.hpp"

namespace ui_bench {
using namespace engine;
using namespace engine::ui;

inline void MenuButton(Transform* parent, const char* name, Vector2 pos, const char* face, const char* label) {
    build::NewButton(parent, name, pos, {620, 150}, content::UiSprite(face), label, 64);
}

// Anchored to the middle of the parent's bottom edge, so pos.y counts upwards from that edge. The
// Button component goes on the same object as the image.
inline void Badge(Transform* parent, const char* name, Vector2 pos, const char* sprite) {
    RectTransform* r = build::NewRect(parent, name, {0.5f, 0}, {0.5f, 0}, pos, {150, 150});
    build::AddImage(r, content::UiSprite(sprite));
    r->gameObject()->AddComponent<Button>();
}

// The game's menu as the game scene shows it: a status bar, a title, play buttons, settings
// toggles, the crystal bar, the news line and the version.
inline SceneObject* BuildMenu() {
    SceneObject* canvas = build::NewCanvas("MenuCanvas");
    Transform* root = canvas->transform();
    // The anchors span the parent's full width, so the -40 is relative to it: the bar is 40 units
    // narrower than the canvas, and 180 high.
    RectTransform* top = build::NewRect(root, "TopBar", {0, 1}, {1, 1}, {0, -110}, {-40, 180});
    build::AddImage(top, content::UiSprite("PanelDark"), Color::White(), ImageType::Sliced);
    build::AddText(build::NewRect(top->transform(), "ScoreLabel", {0, 0.5f}, {0, 0.5f}, {190, 22}, {320, 70}), "SCORE", 44,
                   Color(0.7f, 0.85f, 1), TextAnchor::MiddleLeft);
    build::AddText(build::NewRect(top->transform(), "Score", {0, 0.5f}, {0, 0.5f}, {190, -38}, {320, 70}), "12,340", 56,
                   Color::White(), TextAnchor::MiddleLeft);
    // The offsets from the right edge come to -200 and -90; at 96 wide the two hearts stay 14
    // apart. Both carry the same name, so a lookup by name cannot tell them apart.
    for (int i = 0; i < 2; ++i)
        build::AddImage(build::NewRect(top->transform(), "Heart", {1, 0.5f}, {1, 0.5f}, {-200.0f + i * 110, 0}, {96, 96}),
                        content::UiSprite("HeartRed"));
    build::AddText(build::NewRect(top->transform(), "Level", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 90}), "Lv 3", 64);

    RectTransform* title = build::NewRect(root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -420}, {900, 220});
    // The title panel is decoration and is taken out of touch tests.
    build::AddImage(title, content::UiSprite("PanelDark"), Color::White(), ImageType::Sliced)->raycastTarget = false;
    build::AddText(title, "Hoplark", 140, Color(1, 0.85f, 0.3f));
    build::AddText(build::NewRect(root, "Subtitle", {0.5f, 1}, {0.5f, 1}, {0, -580}, {900, 80}), "Hop, break, collect!",
                   52, Color::White());

    MenuButton(root, "PlayButton", {0, 230}, "ButtonGreen", "Play");
    MenuButton(root, "ChallengeButton", {0, 60}, "ButtonOrange", "Challenge");
    MenuButton(root, "TutorialButton", {0, -110}, "ButtonBlue", "Tutorial");
    MenuButton(root, "CharacterButton", {0, -280}, "ButtonBlue", "Characters");

    // Centres are 220 apart and mirrored about the middle, which leaves 70 between badges 150
    // wide.
    Badge(root, "MusicToggle", {-330, 420}, "BadgeMusicNote");
    Badge(root, "SoundToggle", {-110, 420}, "BadgeSpeaker");
    Badge(root, "EffectToggle", {110, 420}, "BadgeStar");
    Badge(root, "ShareButton", {330, 420}, "BadgeShare");

    RectTransform* bar = build::NewRect(root, "CrystalBar", {0.5f, 0}, {0.5f, 0}, {0, 270}, {800, 60});
    build::AddImage(bar, content::UiSprite("BarBack"), Color::White(), ImageType::Sliced);
    Image* fill = build::AddImage(build::NewFill(bar->transform(), "Fill", 6), content::UiSprite("BarFill"));
    // The bar gets its fill image before its range and value; 6 in a range of 0 to 10 stands for
    // 60 percent.
    auto* b = bar->gameObject()->AddComponent<Bar>();
    b->fillImage = fill;
    b->SetRange(0, 10);
    b->SetValue(6);
    build::AddText(build::NewRect(root, "News", {0, 0}, {1, 0}, {0, 150}, {-60, 70}),
                   "New levels every week - thanks for playing!", 40, Color(0.9f, 0.95f, 1));
    build::AddText(build::NewRect(root, "Version", {1, 0}, {1, 0}, {-150, 60}, {260, 60}), "Ver 1.0.0", 36,
                   Color(1, 1, 1, 0.8f), TextAnchor::MiddleRight);
    return canvas;
}

}  // namespace ui_bench
