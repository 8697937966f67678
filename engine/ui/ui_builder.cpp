/*
 * Assembles UI elements in code by creating scene objects through the live engine and attaching
 * components to them. NewRect is the base step: NewFill calls it with stretched anchors, and
 * NewButton calls it for the frame, then adds the face, the button and, through NewFill and
 * AddText, the label child. No state is kept here between calls.
 */
#include "engine/ui/ui_builder.hpp"

#include "engine/core/engine.hpp"

namespace engine::ui::build {

SceneObject* NewCanvas(const std::string& name, int sortingOrder) {
    Engine& e = Engine::Get();
    SceneObject* o = e.CreateObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

RectTransform* NewRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size, Vector2 pivot) {
    SceneObject* o = Engine::Get().CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    r->pivot = pivot;
    return r;
}

RectTransform* NewFill(Transform* parent, const std::string& name, float inset) {
    // With the anchors at opposite corners, sizeDelta is relative to the parent's size. An inset
    // of 8 gives -16 on each axis, which the default centred pivot splits into 8 units per side.
    return NewRect(parent, name, {0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset});
}

Image* AddImage(RectTransform* rect, SpritePtr sprite, Color color, ImageType type) {
    auto* img = rect->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->type = type;
    return img;
}

Text* AddText(RectTransform* rect, const std::string& text, int fontSize, Color color, TextAnchor alignment) {
    auto* t = rect->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* NewButton(Transform* parent, const std::string& name, Vector2 position, Vector2 size, SpritePtr face,
                  const std::string& label, int fontSize, Color labelColor, Vector2 anchor) {
    RectTransform* r = NewRect(parent, name, anchor, anchor, position, size);
    AddImage(r, std::move(face), Color::White(), ImageType::Sliced);
    auto* b = r->gameObject()->AddComponent<Button>();
    // The lookup finds the image added just above, so the face must be attached before this line.
    b->targetGraphic = r->gameObject()->GetComponent<Image>();
    if (!label.empty()) AddText(NewFill(r->transform(), "Label", 8), label, fontSize, labelColor);
    return b;
}

}  // namespace engine::ui::build
