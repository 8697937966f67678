#pragma once
// The pooled level button of the level-select grid: item "UILevelSelectButton" in category
// "LevelSelectButton".
namespace engine {
class ObjectPool;
}

namespace content {

// The grid's cell: a level button is this size, and the rows are this far apart.
inline constexpr float LEVEL_BUTTON_WIDTH = 150;
inline constexpr float LEVEL_BUTTON_HEIGHT = 120;
inline constexpr float LEVEL_BUTTON_SPACING = 15;

// Registers the item once per pool.
void RegisterLevelSelectButton(engine::ObjectPool& pool);

}  // namespace content
