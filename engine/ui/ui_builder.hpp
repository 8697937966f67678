#pragma once
// Small helpers for building UI trees in code (scene builders, dialog templates, tests).
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
class SceneObject;
class Transform;
}

namespace engine::ui::build {

// A root object with a canvas (reference 1080 x 1920, matching the width).
SceneObject* NewCanvas(const std::string& name, int sortingOrder = 0);
// A child with a rectangle: anchors, anchored position and size in canvas units.
RectTransform* NewRect(Transform* parent, const std::string& name, Vector2 anchorMin = {0.5f, 0.5f},
                       Vector2 anchorMax = {0.5f, 0.5f}, Vector2 position = {0, 0}, Vector2 size = {100, 100},
                       Vector2 pivot = {0.5f, 0.5f});
// A child that fills its parent, minus an inset on every side.
RectTransform* NewFill(Transform* parent, const std::string& name, float inset = 0);
Image* AddImage(RectTransform* rect, SpritePtr sprite, Color color = Color::White(), ImageType type = ImageType::Simple);
Text* AddText(RectTransform* rect, const std::string& text, int fontSize, Color color = Color::White(),
              TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with a sliced face and a centred label child named "Label" (no label when empty).
Button* NewButton(Transform* parent, const std::string& name, Vector2 position, Vector2 size, SpritePtr face,
                  const std::string& label = "", int fontSize = 48, Color labelColor = Color::White(),
                  Vector2 anchor = {0.5f, 0.5f});

}  // namespace engine::ui::build
