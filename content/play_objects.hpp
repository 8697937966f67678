#pragma once
// The pooled play objects: one block item per kind, named after the kind, in the pool category
// "Block", and the cannon's bullet "Bullet" in the category "Bullet".
//
// A block is a unit cube around its pivot (its cell position) tagged "Block", with a box collider,
// its BlockController and a "Body" child drawn in the colours and marks of its kind. The bullet is
// tagged "Bullet"; it flies, and is drawn, half a unit below its pivot.
#include <vector>

#include "objects/block_kind.hpp"

namespace engine {
class ObjectPool;
class SceneObject;
}  // namespace engine

namespace content {

// Every kind that the map or the lotteries can produce (all but None).
const std::vector<morvane::BlockKind>& SpawnableBlockKinds();
void BuildBlock(engine::SceneObject& object, morvane::BlockKind kind);
void BuildBullet(engine::SceneObject& object);
// Registers the items that are not registered yet.
void RegisterPlayObjectItems(engine::ObjectPool& pool);
// Makes the blocks and bullets a run takes out ahead of need (ObjectPool::Prepare): half a board
// layer of each layer's plain kind and a few of every other kind and of bullets, so that play
// takes its blocks from the pool instead of building them. Items not registered are left out.
void PreparePlayObjects(engine::ObjectPool& pool);

}  // namespace content
