/*
 * Turns a block kind, or the bullet, into an object the pool can hand out, and fills the pool
 * ahead of play. Registration gives the pool one builder per kind; when it runs, the object gets
 * its tag, collider and controller, and a child body made of simple meshes chosen by kind. The
 * materials come from one palette shared by the blocks and the bullet. Registration has to come
 * before preparation, which passes over items the pool does not know. Both loops read the same
 * list of kinds.
 */
#include "content/play_objects.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"
#include "objects/bullet_controller.hpp"

namespace content {
namespace {

using engine::Color;
using engine::MeshKind;
using engine::SceneObject;
using engine::Vector3;
using morvane::BlockKind;

// Makes a material from a colour, with no glow and full opacity unless told otherwise. An alpha
// below 1 also switches the material to transparent, so the two settings cannot disagree: ice
// passes 0.92 and becomes transparent, while the other colours keep 1 and stay opaque.
std::shared_ptr<engine::Material> Mat(Color c, Color glow = Color::Black(), float alpha = 1.0f) {
    auto m = engine::Material::Create(Color(c.r, c.g, c.b, alpha));
    m->emission = glow;
    m->transparent = alpha < 1.0f;
    return m;
}

// A part of a block's body: a mesh at a local position, size and turn (degrees).
SceneObject* Part(SceneObject& parent, const char* name, MeshKind mesh, const std::shared_ptr<engine::Material>& material,
                  Vector3 at, Vector3 size, Vector3 euler = Vector3(0)) {
    // The object is created under its parent first, so position, size and turn all count in the
    // parent's space. Moving or turning the body therefore carries its parts along.
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalScale(size);
    o->transform()->SetLocalEulerAngles(euler);
    o->AddComponent<engine::MeshRenderer>(mesh, material);
    return o;
}

// The colours of the board.
struct Palette {
    // Each entry is one material used by all the blocks that show it. Changing an entry while the
    // game runs would change the look of more than one block, so a block that needs its own tint
    // needs its own material.
    std::shared_ptr<engine::Material> earth = Mat({0.50f, 0.33f, 0.18f});
    std::shared_ptr<engine::Material> darkEarth = Mat({0.36f, 0.23f, 0.12f});
    std::shared_ptr<engine::Material> rock = Mat({0.45f, 0.45f, 0.47f});
    std::shared_ptr<engine::Material> rockDark = Mat({0.28f, 0.28f, 0.30f});
    std::shared_ptr<engine::Material> magma = Mat({0.35f, 0.06f, 0.03f});
    std::shared_ptr<engine::Material> lava = Mat({1.0f, 0.45f, 0.05f}, {0.9f, 0.35f, 0.0f});
    std::shared_ptr<engine::Material> ice = Mat({0.62f, 0.88f, 1.0f}, {0.10f, 0.16f, 0.20f}, 0.92f);
    std::shared_ptr<engine::Material> iceShine = Mat({0.95f, 1.0f, 1.0f}, {0.3f, 0.35f, 0.35f});
    std::shared_ptr<engine::Material> grass = Mat({0.30f, 0.70f, 0.20f});
    std::shared_ptr<engine::Material> leaves = Mat({0.12f, 0.50f, 0.15f});
    std::shared_ptr<engine::Material> bark = Mat({0.40f, 0.25f, 0.12f});
    std::shared_ptr<engine::Material> wood = Mat({0.80f, 0.60f, 0.35f});
    std::shared_ptr<engine::Material> woodLine = Mat({0.55f, 0.38f, 0.20f});
    std::shared_ptr<engine::Material> barrel = Mat({0.60f, 0.36f, 0.16f});
    std::shared_ptr<engine::Material> iron = Mat({0.20f, 0.20f, 0.22f});
    std::shared_ptr<engine::Material> stumpTop = Mat({0.90f, 0.78f, 0.55f});
    std::shared_ptr<engine::Material> concrete = Mat({0.72f, 0.72f, 0.70f});
    std::shared_ptr<engine::Material> crate = Mat({0.85f, 0.50f, 0.20f});
    std::shared_ptr<engine::Material> canon = Mat({0.32f, 0.34f, 0.40f});
    std::shared_ptr<engine::Material> barrelMouth = Mat({0.05f, 0.05f, 0.05f});
    std::shared_ptr<engine::Material> warpIn = Mat({0.45f, 0.15f, 0.60f});
    std::shared_ptr<engine::Material> warpInGlow = Mat({1.0f, 0.3f, 1.0f}, {0.8f, 0.2f, 0.8f});
    std::shared_ptr<engine::Material> warpOut = Mat({0.10f, 0.45f, 0.50f});
    std::shared_ptr<engine::Material> warpOutGlow = Mat({0.3f, 1.0f, 1.0f}, {0.2f, 0.8f, 0.8f});
    std::shared_ptr<engine::Material> enemyBlock = Mat({0.30f, 0.12f, 0.20f});
    std::shared_ptr<engine::Material> enemyRed = Mat({0.95f, 0.10f, 0.10f}, {0.4f, 0.0f, 0.0f});
    std::shared_ptr<engine::Material> eye = Mat({1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f});
    // The index is the kind's distance from BlockGrass1, so the order here must follow the order
    // of the four grass kinds.
    std::array<std::shared_ptr<engine::Material>, 4> grassTops = {
        Mat({0.40f, 0.78f, 0.25f}), Mat({0.25f, 0.62f, 0.18f}), Mat({0.48f, 0.72f, 0.20f}), Mat({0.20f, 0.55f, 0.28f})};
    // Indexed like the grass tops, from BlockSnow1; the chosen colour serves both the cap and the
    // drift on it.
    std::array<std::shared_ptr<engine::Material>, 4> snows = {
        Mat({0.96f, 0.97f, 1.0f}), Mat({0.86f, 0.90f, 0.98f}), Mat({0.90f, 0.94f, 0.94f}), Mat({0.80f, 0.86f, 0.95f})};
    std::shared_ptr<engine::Material> snowEarth = Mat({0.52f, 0.50f, 0.55f});
    std::shared_ptr<engine::Material> drySand = Mat({0.80f, 0.66f, 0.45f});
    std::shared_ptr<engine::Material> sand = Mat({0.95f, 0.86f, 0.55f});
    std::shared_ptr<engine::Material> crystal = Mat({0.35f, 0.95f, 1.0f}, {0.25f, 0.6f, 0.7f});
    std::shared_ptr<engine::Material> bullet = Mat({0.08f, 0.08f, 0.08f});
};

// The palette is made on the first call and kept until the program ends, so the materials are not
// created during static start-up merely because this code is linked in. Later calls return the
// same set.
const Palette& Colors() {
    static const Palette palette;
    return palette;
}

// A cube body with a slab of another colour on top.
void Capped(SceneObject& body, const std::shared_ptr<engine::Material>& side, const std::shared_ptr<engine::Material>& top) {
    // The two boxes fill one unit cube without overlapping: the side runs from -0.5 to 0.38 and
    // the slab from 0.38 to 0.5. When one thickness changes, the other box's height and both
    // centres must change with it.
    Part(body, "Cube", MeshKind::Box, side, {0, -0.06f, 0}, {1, 0.88f, 1});
    Part(body, "Top", MeshKind::Box, top, {0, 0.44f, 0}, {1, 0.12f, 1});
}

// Adds the meshes of one kind around the body's origin, where the faces of the unit cube lie at
// -0.5 and 0.5. Things standing on a block start at about y 0.5, and flat marks reach a hundredth
// or so past a face, since two surfaces in the same plane would flicker. The parts are for show:
// the collider is added in BuildBlock and does not grow with a tree or a crate.
void BuildBody(SceneObject& body, BlockKind kind) {
    const Palette& c = Colors();
    // There is no default case, so a compiler with the usual enum warning can point out a new kind
    // that has no body. A value that matches no case leaves the body empty.
    switch (kind) {
        case BlockKind::BlockGround:
            Part(body, "Cube", MeshKind::Box, c.earth, {0, 0, 0}, {1, 1, 1});
            // With a depth of 0.02 centred on -0.51, the stone covers z from -0.52 to -0.50 and so
            // lies on the front face instead of inside it.
            Part(body, "Stone", MeshKind::Box, c.darkEarth, {0.25f, 0.1f, -0.51f}, {0.2f, 0.15f, 0.02f});
            break;
        case BlockKind::BlockRock:
            Part(body, "Cube", MeshKind::Box, c.rock, {0, 0, 0}, {1, 1, 1});
            Part(body, "Crag", MeshKind::Pyramid, c.rockDark, {0, 0.62f, 0}, {0.7f, 0.25f, 0.7f});
            break;
        case BlockKind::BlockMagma:
            Capped(body, c.magma, c.lava);
            // The vein is lava coloured like the cap but ends at y 0.25, below the slab that
            // starts at 0.38, so a strip of magma shows between them.
            Part(body, "Vein", MeshKind::Box, c.lava, {0, -0.1f, -0.51f}, {0.12f, 0.7f, 0.02f});
            break;
        case BlockKind::BlockIce:
            Part(body, "Cube", MeshKind::Box, c.ice, {0, 0, 0}, {1, 1, 1});
            Part(body, "Shine", MeshKind::Box, c.iceShine, {-0.2f, 0.51f, 0}, {0.12f, 0.02f, 0.8f}, {0, 45, 0});
            break;
        case BlockKind::BlockTree:
            Capped(body, c.earth, c.grass);
            // The trunk runs from y 0.5 to 1.0 and the leaves from 0.85 to 1.65, so the cone hides
            // the trunk's upper end and no gap opens between them.
            Part(body, "Trunk", MeshKind::Cylinder, c.bark, {0, 0.75f, 0}, {0.18f, 0.5f, 0.18f});
            Part(body, "Leaves", MeshKind::Cone, c.leaves, {0, 1.25f, 0}, {0.7f, 0.8f, 0.7f});
            break;
        case BlockKind::BlockWood:
            Part(body, "Cube", MeshKind::Box, c.wood, {0, 0, 0}, {1, 1, 1});
            // The planks lie at y -0.25, 0 and 0.25. They are 1.02 wide, so each slab sticks out
            // 0.01 on all four sides and shows as a line around the cube.
            for (int i = 0; i < 3; ++i)
                Part(body, "Plank", MeshKind::Box, c.woodLine, {0, -0.25f + 0.25f * static_cast<float>(i), 0},
                     {1.02f, 0.04f, 1.02f});
            break;
        case BlockKind::BlockBarrel:
            Capped(body, c.earth, c.grass);
            Part(body, "Barrel", MeshKind::Cylinder, c.barrel, {0, 0.8f, 0}, {0.6f, 0.6f, 0.6f});
            // The hoop is 0.02 wider than the barrel at the same centre, which leaves a thin band
            // outside it; at equal width the two surfaces would coincide.
            Part(body, "Hoop", MeshKind::Cylinder, c.iron, {0, 0.8f, 0}, {0.62f, 0.06f, 0.62f});
            break;
        case BlockKind::BlockStump:
            Capped(body, c.earth, c.grass);
            Part(body, "Stump", MeshKind::Cylinder, c.bark, {0, 0.7f, 0}, {0.6f, 0.4f, 0.6f});
            // The stump ends at y 0.9 and this disc covers 0.895 to 0.915, so it is sunk a little
            // into the wood and still shows on top.
            Part(body, "Rings", MeshKind::Cylinder, c.stumpTop, {0, 0.905f, 0}, {0.5f, 0.02f, 0.5f});
            break;
        case BlockKind::BlockConcrete:
            Part(body, "Cube", MeshKind::Box, c.concrete, {0, 0, 0}, {1, 1, 1});
            Part(body, "Joint", MeshKind::Box, c.rock, {0, 0, 0}, {1.02f, 0.03f, 1.02f});
            break;
        case BlockKind::BlockBox:
            Capped(body, c.earth, c.grass);
            Part(body, "Crate", MeshKind::Box, c.crate, {0, 0.8f, 0}, {0.6f, 0.6f, 0.6f});
            Part(body, "Strap", MeshKind::Box, c.woodLine, {0, 0.8f, 0}, {0.62f, 0.1f, 0.62f});
            break;
        case BlockKind::Canon:
            Part(body, "Cube", MeshKind::Box, c.canon, {0, 0, 0}, {1, 1, 1});
            // The barrel lies along the local z axis, so the firing squash shows along it.
            Part(body, "Barrel", MeshKind::Cylinder, c.iron, {0, 0.1f, 0.45f}, {0.45f, 0.5f, 0.45f}, {90, 0, 0});
            // The barrel, half a unit long around z 0.45, ends at 0.70. The dark disc covers 0.70
            // to 0.72 and so closes that end; moving or lengthening the barrel means moving the
            // disc as well.
            Part(body, "Mouth", MeshKind::Cylinder, c.barrelMouth, {0, 0.1f, 0.71f}, {0.3f, 0.02f, 0.3f}, {90, 0, 0});
            break;
        case BlockKind::BlockWorpIn:
            Part(body, "Cube", MeshKind::Box, c.warpIn, {0, 0, 0}, {1, 1, 1});
            Part(body, "Gate", MeshKind::Cylinder, c.warpInGlow, {0, 0.51f, 0}, {0.8f, 0.02f, 0.8f});
            // The core's top is at y 0.53 and the gate's at 0.52, so the smaller disc shows inside
            // the glowing one and turns it into a ring.
            Part(body, "Core", MeshKind::Cylinder, c.warpIn, {0, 0.52f, 0}, {0.4f, 0.02f, 0.4f});
            break;
        case BlockKind::BlockWorpOut:
            Part(body, "Cube", MeshKind::Box, c.warpOut, {0, 0, 0}, {1, 1, 1});
            Part(body, "Gate", MeshKind::Cylinder, c.warpOutGlow, {0, 0.51f, 0}, {0.8f, 0.02f, 0.8f});
            Part(body, "Arrow", MeshKind::Pyramid, c.warpOutGlow, {0, 0.7f, 0}, {0.3f, 0.3f, 0.3f});
            break;
        case BlockKind::BlockEnemy:
            Part(body, "Cube", MeshKind::Box, c.enemyBlock, {0, 0, 0}, {1, 1, 1});
            // The red enemy inside shows through the top and peeks out of the front.
            Part(body, "Inside", MeshKind::Sphere, c.enemyRed, {0, 0.45f, 0}, {0.6f, 0.5f, 0.6f});
            // The eyes are flattened spheres centred on the front face at z -0.5, so half of each,
            // 0.03 deep, stands out of the cube.
            Part(body, "EyeL", MeshKind::Sphere, c.eye, {-0.15f, 0.1f, -0.5f}, {0.16f, 0.16f, 0.06f});
            Part(body, "EyeR", MeshKind::Sphere, c.eye, {0.15f, 0.1f, -0.5f}, {0.16f, 0.16f, 0.06f});
            break;
        case BlockKind::BlockGroundGrass:
            Capped(body, c.earth, c.grass);
            break;
        case BlockKind::BlockGrass1:
        case BlockKind::BlockGrass2:
        case BlockKind::BlockGrass3:
        case BlockKind::BlockGrass4: {
            // The variant number comes from the enum itself: BlockGrass3 gives 2, hence the third
            // top colour and three tufts. This holds only while the four grass kinds are
            // consecutive in BlockKind; a kind put between them would push the index past the end
            // of the array.
            const int i = static_cast<int>(kind) - static_cast<int>(BlockKind::BlockGrass1);
            Capped(body, c.darkEarth, c.grassTops[static_cast<size_t>(i)]);
            // One tuft more than the variant number, placed from left to right at x -0.3, -0.1,
            // 0.1 and 0.3, so the variants differ in shape as well as in colour.
            for (int t = 0; t <= i; ++t)
                Part(body, "Tuft", MeshKind::Cone, c.leaves, {-0.3f + 0.2f * static_cast<float>(t), 0.58f, 0.2f},
                     {0.12f, 0.16f, 0.12f});
            break;
        }
        case BlockKind::BlockSnow1:
        case BlockKind::BlockSnow2:
        case BlockKind::BlockSnow3:
        case BlockKind::BlockSnow4: {
            // Counted like the grass variants, and with the same need for consecutive kinds.
            const int i = static_cast<int>(kind) - static_cast<int>(BlockKind::BlockSnow1);
            Capped(body, c.snowEarth, c.snows[static_cast<size_t>(i)]);
            // The drift moves left by 0.1 per variant, from x 0.2 for BlockSnow1 to -0.1 for
            // BlockSnow4.
            Part(body, "Drift", MeshKind::Sphere, c.snows[static_cast<size_t>(i)],
                 {0.2f - 0.1f * static_cast<float>(i), 0.5f, -0.15f}, {0.35f, 0.14f, 0.35f});
            break;
        }
        case BlockKind::BlockDrySand:
            Part(body, "Cube", MeshKind::Box, c.drySand, {0, 0, 0}, {1, 1, 1});
            // The crack covers y 0.50 to 0.51, so it rests on the top face; the turn about y keeps
            // it flat.
            Part(body, "Crack", MeshKind::Box, c.darkEarth, {0, 0.505f, 0}, {0.7f, 0.01f, 0.05f}, {0, 30, 0});
            break;
        case BlockKind::BlockSand:
            Part(body, "Cube", MeshKind::Box, c.sand, {0, 0, 0}, {1, 1, 1});
            Part(body, "Ripple", MeshKind::Box, c.drySand, {0, 0.505f, 0.2f}, {0.8f, 0.01f, 0.06f});
            break;
        case BlockKind::BlockDryTree:
            Capped(body, c.drySand, c.sand);
            Part(body, "Trunk", MeshKind::Cylinder, c.bark, {0, 0.85f, 0}, {0.14f, 0.7f, 0.14f});
            Part(body, "Branch", MeshKind::Cylinder, c.bark, {0.15f, 1.0f, 0}, {0.07f, 0.35f, 0.07f}, {0, 0, -45});
            break;
        case BlockKind::BlockCrystal:
            // A cut gem: two pyramids point to point, standing on a low plinth.
            Part(body, "Plinth", MeshKind::Box, c.rock, {0, -0.4f, 0}, {0.8f, 0.2f, 0.8f});
            // The crown spans y 0 to 0.5 and the lower pyramid, turned over, -0.3 to 0. They meet
            // at y 0 with equal widths, and the lower one ends on the plinth, whose top is at
            // -0.3.
            Part(body, "Crown", MeshKind::Pyramid, c.crystal, {0, 0.25f, 0}, {0.7f, 0.5f, 0.7f});
            Part(body, "Point", MeshKind::Pyramid, c.crystal, {0, -0.15f, 0}, {0.7f, 0.3f, 0.7f}, {180, 0, 0});
            break;
        case BlockKind::None:
            break;
    }
}

}  // namespace

// This list decides which kinds get a pool item and a prepared stock. A new kind needs an entry
// here and a case in BuildBody: without the entry it is not registered here, and without the case
// its block has an empty body.
const std::vector<morvane::BlockKind>& SpawnableBlockKinds() {
    static const std::vector<BlockKind> kinds = {
        BlockKind::BlockGround,  BlockKind::BlockRock,     BlockKind::BlockMagma,       BlockKind::BlockIce,
        BlockKind::BlockTree,    BlockKind::BlockWood,     BlockKind::BlockBarrel,      BlockKind::BlockStump,
        BlockKind::BlockConcrete, BlockKind::BlockBox,     BlockKind::Canon,            BlockKind::BlockWorpIn,
        BlockKind::BlockWorpOut, BlockKind::BlockEnemy,    BlockKind::BlockGroundGrass, BlockKind::BlockGrass1,
        BlockKind::BlockGrass2,  BlockKind::BlockGrass3,   BlockKind::BlockGrass4,      BlockKind::BlockSnow1,
        BlockKind::BlockSnow2,   BlockKind::BlockSnow3,    BlockKind::BlockSnow4,       BlockKind::BlockDrySand,
        BlockKind::BlockSand,    BlockKind::BlockDryTree,  BlockKind::BlockCrystal};
    return kinds;
}

// Fills an object supplied by the caller, which is how the pool's builder uses it. The tag,
// collider and controller go on the object itself and the meshes on a child, so the drawn body can
// turn while the collider stays put.
void BuildBlock(engine::SceneObject& object, morvane::BlockKind kind) {
    object.tag = "Block";
    object.AddComponent<engine::BoxCollider>();
    // The body is the first child: the enemy block's shake turns it.
    SceneObject* body = object.engine().CreateObject("Body", object.transform());
    BuildBody(*body, kind);
    // The kind is written after AddComponent returns, so code that runs while the component is
    // being added does not see it yet.
    object.AddComponent<morvane::BlockController>()->blockKind = kind;
}

void BuildBullet(engine::SceneObject& object) {
    object.tag = "Bullet";
    // The bullet is taken out half a unit above its cannon's centre: it flies, and is drawn, at the
    // middle height of the blocks of its layer.
    auto* mover = object.AddComponent<engine::CapsuleMover>();
    // The height is twice the radius, which makes the capsule a ball of diameter 0.3, the same as
    // the drawn one. The mover's centre and the mesh also share the offset of -0.5, so what is
    // seen and what collides stay together only if both are changed.
    mover->radius = 0.15f;
    mover->height = 0.3f;
    mover->center = {0, -0.5f, 0};
    mover->stepOffset = 0;
    Part(object, "Ball", MeshKind::Sphere, Colors().bullet, {0, -0.5f, 0}, {0.3f, 0.3f, 0.3f});
    object.AddComponent<morvane::BulletController>();
}

void RegisterPlayObjectItems(engine::ObjectPool& pool) {
    for (BlockKind kind : SpawnableBlockKinds()) {
        // Each kind is tested on its own, so a pool that already holds some of the items gets the
        // others, and calling again adds nothing.
        if (pool.IsRegistered(morvane::ToString(kind))) continue;
        // The builder captures the kind by value because the pool runs it after the loop variable
        // is gone.
        pool.Register(morvane::BlockController::POOL_CATEGOTY, morvane::ToString(kind),
                      [kind](engine::SceneObject& o) { BuildBlock(o, kind); });
    }
    // The bullet's category and item share one name, unlike the blocks, which have a common
    // category and an item for each kind.
    if (!pool.IsRegistered(morvane::BlockController::POOL_BULLET))
        pool.Register(morvane::BlockController::POOL_BULLET, morvane::BlockController::POOL_BULLET, BuildBullet);
}

void PreparePlayObjects(engine::ObjectPool& pool) {
    // The plain blocks that make most of a layer of the board in one theme or another, about half
    // a layer of each (arcade play in the benchmark never had more than 18 of one out at once);
    // the rest come one at a time from the lotteries, seldom more than four of a kind at once.
    static constexpr BlockKind PLAIN[] = {BlockKind::BlockGround, BlockKind::BlockGroundGrass, BlockKind::BlockGrass1,
                                          BlockKind::BlockSnow1,  BlockKind::BlockConcrete,    BlockKind::BlockWood,
                                          BlockKind::BlockDrySand, BlockKind::BlockSand};
    // Adding 1 before halving rounds up, so an odd board of 35 cells gives 18 instead of 17.
    constexpr size_t HALF_LAYER =
        static_cast<size_t>(morvane::LevelController::BOARD_SIZE_X * morvane::LevelController::BOARD_SIZE_Z + 1) / 2;
    constexpr size_t FEW = 8;
    for (BlockKind kind : SpawnableBlockKinds()) {
        const std::string_view item = morvane::ToString(kind);
        // Items that were not registered are passed over, so calling this before
        // RegisterPlayObjectItems on a new pool prepares nothing.
        if (!pool.IsRegistered(item)) continue;
        // Membership in the short list picks the stock: a plain kind gets half a layer, the others
        // get FEW.
        const bool plain = std::find(std::begin(PLAIN), std::end(PLAIN), kind) != std::end(PLAIN);
        pool.Prepare(item, plain ? HALF_LAYER : FEW);
    }
    if (pool.IsRegistered(morvane::BlockController::POOL_BULLET)) pool.Prepare(morvane::BlockController::POOL_BULLET, FEW);
}

}  // namespace content
