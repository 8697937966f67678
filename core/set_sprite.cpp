/*
 * Looks up a sprite by the object's name at start; without an image nothing is loaded.
 */
#include "core/set_sprite.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

void SetSprite::OnBegin() {
    if (auto* image = GetComponent<engine::ui::Image>())
        image->sprite = engine::ui::SpriteRegistry::Load("Sprites/Ribbons/@1x/" + gameObject()->name);
}
