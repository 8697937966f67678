/*
 * Sets up a board for character scenarios and drives it frame by frame through state shared by the
 * whole process: the object pool, the static level model and the sound history. The constructor
 * registers the items first, because the spawn helpers take blocks, players and enemies out of the
 * pool by name. Blocks go into both the level map and the scene, and the waiting helpers then step
 * the engine up to a frame limit.
 */
#include "game/objects/character_fixture.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace character_test {

using morvane::BlockKind;
using morvane::LevelController;

namespace {
// A block item of every kind: a unit box collider around the cell, tagged "Block".
void RegisterTestBlocks(engine::ObjectPool& pool) {
    for (int v = 0; v <= 99; ++v) {
        if (v == 0 || !morvane::IsKnownBlockKind(v)) continue;
        const auto kind = static_cast<BlockKind>(v);
        const std::string_view name = morvane::ToString(kind);
        // The pool is a singleton, so a name registered earlier is kept and not registered twice.
        if (pool.IsRegistered(name)) continue;
        pool.Register(BlockController::POOL_CATEGOTY, name, [kind](engine::SceneObject& o) {
            o.tag = "Block";
            o.AddComponent<engine::BoxCollider>();
            o.AddComponent<BlockController>()->blockKind = kind;
        });
    }
}
}  // namespace

CharacterTest::CharacterTest() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto& pool = engine::ObjectPool::Instance();
    RegisterTestBlocks(pool);
    content::RegisterCharacterItems(pool);
    stage = engine->CreateObject("Stage")->transform();
    BlockController::InitWarpBlock();
    EnemyController::enemyCount = 0;
    LevelController::enemySlot.fill(morvane::EnemyType::None);
    manager->gameConfig().isSeOn = true;
    // A silent clip for every sound, so that the history shows what was played.
    for (int i = 0; i < morvane::APP_GAME_SOUND_COUNT; ++i) {
        const std::string name(morvane::ToString(static_cast<AppGameSound>(i)));
        engine::AudioManager::RegisterSoundGroup(name, {engine::AudioClip{name, 8000, std::vector<float>(8, 0.0f)}});
    }
    // The first frame runs before the history is cleared, so a test's sound counts start at zero.
    Step(1);
    engine::AudioManager::ClearHistory();
}

// This body runs before the base destructor, so spawned objects go back while the base fixture
// still exists. The static resetPress would otherwise carry over into the next test.
CharacterTest::~CharacterTest() {
    engine::ObjectPool::Instance().DespawnAll();
    morvane::PlayerControllerWithCharacterController::resetPress = nullptr;
}

// The cell must lie inside blocksMap, as the index is not checked.
BlockController* CharacterTest::AddBlock(BlockKind kind, const glm::ivec3& cell) {
    LevelController::blocksMap[cell.x][cell.y][cell.z].SetBlock(kind);
    engine::Transform* t = engine::ObjectPool::Instance().Spawn(
        morvane::ToString(kind), stage->position() + engine::Vector3(cell), engine::Quaternion(1, 0, 0, 0), stage);
    auto* b = t->gameObject()->GetComponent<BlockController>();
    b->SetTargetPosition(cell);
    b->DontDropBlock();
    return b;
}

void CharacterTest::AddColumn(int x, int z, int h, BlockKind kind) {
    for (int y = 0; y < h; ++y) AddBlock(kind, {x, y, z});
}

// Returns 0 if the character already stands. A result of maxFrames can mean a landing on the last
// frame or a timeout, so check playerStatus to tell them apart.
int CharacterTest::WaitGround(PlayerController* c, int maxFrames) {
    int frames = 0;
    while (c->playerStatus != Status::GRAND && frames < maxFrames) {
        Step();
        ++frames;
    }
    return frames;
}

bool CharacterTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    // One more check catches a condition met by the last step.
    return done();
}

Player* CharacterTest::SpawnPlayer(int x, int z, bool waitToStand) {
    LevelController::currentLevelData.playerX = x;
    LevelController::currentLevelData.playerZ = z;
    engine::Transform* t = engine::ObjectPool::Instance().Spawn(
        "PlayerCharacter1", stage->position() + engine::Vector3(x, 10, z), engine::Quaternion(1, 0, 0, 0), stage);
    if (!t) return nullptr;
    auto* p = t->gameObject()->GetComponent<Player>();
    if (waitToStand) {
        // WaitGround would return at once on a status already at GRAND, so one frame runs first.
        Step(1);
        WaitGround(p);
    }
    return p;
}

EnemyController* CharacterTest::SpawnEnemy(morvane::EnemyType type, int x, int z, bool waitToStand) {
    // The height is read once, here: a ground height of 2 gives y 2.5, and blocks added later do
    // not raise it.
    const engine::Vector3 at(x, LevelController::GetHight(x, z) + 0.5f, z);
    engine::Transform* t =
        engine::ObjectPool::Instance().Spawn(morvane::ToString(type), at, engine::Quaternion(1, 0, 0, 0), stage);
    if (!t) return nullptr;
    auto* e = t->gameObject()->GetComponent<EnemyController>();
    e->ApearEnemy(t->position());
    if (waitToStand) {
        Step(1);
        WaitGround(e);
    }
    return e;
}

int CharacterTest::Animation(PlayerController* c) const {
    return c->animator ? c->animator->GetInteger(c->ANIMATION_KEY) : -1;
}

}  // namespace character_test
