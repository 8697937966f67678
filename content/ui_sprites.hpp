#pragma once
// The UI's sprites, painted at start-up: button faces, badges, icons and ribbons, registered by
// resource path ("Sprites/Buttons/@1x/<name>", "Sprites/Ribbons/@1x/<name>", "Sprites/UI/<name>").
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/sprite.hpp"

namespace content {

inline constexpr const char* BUTTON_SPRITES = "Sprites/Buttons/@1x/";
inline constexpr const char* RIBBON_SPRITES = "Sprites/Ribbons/@1x/";
inline constexpr const char* UI_SPRITES = "Sprites/UI/";

// Registers every sprite once (later calls do nothing).
void RegisterUiSprites();
// A button's three faces, registered as prefix + "Normal", "Hover" and "Pressed".
void RegisterButtonFaces(const std::string& prefix, engine::Color base, int width = 360, int height = 140);
// A ribbon banner registered under its name.
void RegisterRibbon(const std::string& name, engine::Color color);
// A sprite of the UI folder ("Panel", "Dimmer", "ButtonGreen", "IconPlay", ...), or none.
engine::ui::SpritePtr UiSprite(const std::string& name);

}  // namespace content
