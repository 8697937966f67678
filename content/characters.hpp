#pragma once
// The pooled items of the six selectable characters (category "Player") and the six enemies
// (category "Enemy"), each named after its type.
#include <string_view>

namespace engine {
class ObjectPool;
}

namespace content {

inline constexpr std::string_view PLAYER_POOL_CATEGORY = "Player";

// Registers the twelve items with the pool; items already registered are left as they are.
void RegisterCharacterItems(engine::ObjectPool& pool);

}  // namespace content
