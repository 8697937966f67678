#pragma once
// What a UI element draws: images showing sprites, text labels; and the modifiers a subtree
// carries: a group alpha that also turns hit-testing off, and a clipping mask.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/sprite.hpp"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() { WatchStructure(); }
    Color color = Color::White();
    // Whether a pointer over this element counts as being over the UI (and stops there).
    bool raycastTarget = true;
    // A state colour a button multiplies in (white unless a button sets it).
    Color tint = Color::White();
    RectTransform* rectTransform() const;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    SpritePtr sprite;
    // Shown instead of sprite while set (a button's hover, pressed and disabled states).
    SpritePtr overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1 of a filled image, from the left or the bottom
    bool preserveAspect = false;

    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void SetSprite(SpritePtr s) { sprite = std::move(s); }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    const Font& font() const { return font_; }
    void SetFont(Font f);
    void SetFont(const std::string& name) { SetFont(Font{name}); }
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Lines break at the rectangle's width when set.
    bool wrap = true;
    // Characters shown from the start of the text; -1 shows all (typewriter animations).
    int visibleCharacters() const { return visible_; }
    void SetVisibleCharacters(int n);
    // Changes whenever what the text rasterizes to changes.
    uint64_t version() const { return version_; }

private:
    std::string text_;
    int fontSize_ = 40;
    Font font_ = Fonts::Default();
    int visible_ = -1;
    uint64_t version_ = 1;
};

// Multiplies the alpha of everything under it; while blocksRaycasts is false nothing under it
// is hit; while interactable is false its buttons do not react.
class CanvasGroup : public Component {
public:
    CanvasGroup() { WatchStructure(); }
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Clips everything under it (drawing and hit-testing) to its rectangle.
class RectMask : public Component {
public:
    RectMask() { WatchStructure(); }
};

// The number of characters (code points) of a UTF-8 text, and its first n characters.
size_t Utf8Length(const std::string& s);
std::string Utf8Prefix(const std::string& s, size_t characters);
// The length in bytes of those first characters.
size_t Utf8PrefixBytes(const std::string& s, size_t characters);

}  // namespace engine::ui
