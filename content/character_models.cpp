/*
 * Assembles each character from primitive meshes and gives it an animator. Both public builders
 * work alike: the type selects a Look, Build turns the Look into a common skeleton, the case hangs
 * its own extras on the skeleton's parts, and AddGraph adds the states. One graph fits all models
 * because Build always creates the same named pivots, and the tracks find them by paths such as
 * "Body/ArmL"; renaming a pivot means changing the tracks too. A Look has to be complete before
 * Build, which reads it once. Forward is +z, where the faces are.
 */
#include "content/character_models.hpp"

#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "objects/mrv_jump.hpp"

namespace content {

using engine::Color;
using engine::MeshKind;
using engine::Transform;
using engine::Vector3;

namespace {

const Color EYE{0.05f, 0.05f, 0.08f};
const Color WHITE{0.96f, 0.96f, 0.96f};

// An empty pivot part.
Transform* Pivot(Transform* parent, const char* name, const Vector3& position) {
    // A pivot gets no scale of its own, so parts hung on it keep their sizes, and turning it
    // swings them about this point.
    Transform* t = parent->gameObject()->engine().CreateObject(name, parent)->transform();
    t->SetLocalPosition(position);
    return t;
}

// A part drawn as one primitive.
Transform* Shape(Transform* parent, const char* name, MeshKind mesh, const Color& color, const Vector3& position,
                 const Vector3& scale, const Vector3& euler = Vector3(0)) {
    // The scale is set on the part itself, so anything parented to a Shape is measured in that
    // shape's scale. Extras on the torso therefore use fractions of the torso, while extras on the
    // head, arm or body pivots use plain units.
    Transform* t = Pivot(parent, name, position);
    t->SetLocalScale(scale);
    t->SetLocalEulerAngles(euler);
    t->gameObject()->AddComponent<engine::MeshRenderer>(mesh, engine::Material::Create(color, name));
    return t;
}

// The parts every model has: body, head with two eyes, two arms (pivots at the shoulders) and two
// legs (pivots at the hips). Returns the head pivot; the body pivot is "Body".
struct Skeleton {
    // The attachment points a model's extras need. torso is the scaled mesh itself; body, head and
    // the arms are unscaled pivots. The leg pivots are not returned, as no model adds to them.
    Transform* body;
    Transform* torso;
    Transform* head;
    Transform* armL;
    Transform* armR;
};

// What varies between models before extras are added. The three colours have no default here, so
// each case sets them; the other fields start from a rounded figure with arms.
struct Look {
    Color torso, head, limbs;
    MeshKind torsoMesh = MeshKind::Sphere;
    MeshKind headMesh = MeshKind::Sphere;
    Vector3 torsoScale{0.55f, 0.5f, 0.5f};
    Vector3 headScale{0.5f, 0.48f, 0.48f};
    // Diameter of the eye spheres. Build makes both eyes for every model, so a model that wants
    // none visible has to shrink or cover them.
    float eyeSize = 0.09f;
    Color eye = EYE;
    // False leaves out only the arm meshes; the shoulder pivots are still made, for the arm tracks
    // and for parts such as wings.
    bool arms = true;
    // Arms and legs: rounded, or blocks as tall as the rounded ones.
    bool boxLimbs = false;
};

Skeleton Build(engine::SceneObject& object, const Look& look) {
    Skeleton s{};
    Transform* root = object.transform();
    // The feet rest on the block, a little below the pivot (see the character's capsule).
    s.body = Pivot(root, "Body", Vector3(0, -0.1f, 0));
    s.torso = Shape(s.body, "Torso", look.torsoMesh, look.torso, {0, 0.4f, 0}, look.torsoScale);
    // The head is a pivot with the face mesh below it, so the head shake in the Damage state
    // carries face, eyes and extras together, and the face's scale does not distort them.
    s.head = Pivot(s.body, "Head", {0, 0.62f, 0});
    Shape(s.head, "Face", look.headMesh, look.head, {0, 0.2f, 0}, look.headScale);
    // Half the head's depth less 0.02, so the eyes sit slightly sunk into the front: a depth of
    // 0.48 gives 0.22.
    const float ez = look.headScale.z * 0.5f - 0.02f;
    Shape(s.head, "EyeL", MeshKind::Sphere, look.eye, {-0.1f, 0.24f, ez}, Vector3(look.eyeSize));
    Shape(s.head, "EyeR", MeshKind::Sphere, look.eye, {0.1f, 0.24f, ez}, Vector3(look.eyeSize));
    // Shoulders lie 0.04 outside the torso's side whatever its width: 0.55 wide gives 0.315, the
    // robot's 0.5 gives 0.29.
    const float sx = look.torsoScale.x * 0.5f + 0.04f;
    s.armL = Pivot(s.body, "ArmL", {-sx, 0.5f, 0});
    s.armR = Pivot(s.body, "ArmR", {sx, 0.5f, 0});
    // A capsule of scale s spans 2 s.y from end to end.
    const MeshKind limb = look.boxLimbs ? MeshKind::Box : MeshKind::Capsule;
    // A box spans its scale once, a capsule twice, so a box needs double the height to match. For
    // an arm, 0.15 as a capsule and 0.3 as a box both come to 0.3.
    const float tall = look.boxLimbs ? 2.0f : 1.0f;
    if (look.arms) {
        // The mesh hangs below its pivot, from 0.02 above the shoulder to 0.28 under it, so
        // turning the pivot swings the arm from its top end.
        Shape(s.armL, "Mesh", limb, look.limbs, {0, -0.13f, 0}, {0.12f, 0.15f * tall, 0.12f});
        Shape(s.armR, "Mesh", limb, look.limbs, {0, -0.13f, 0}, {0.12f, 0.15f * tall, 0.12f});
    }
    // Hips at 0.2 with legs 0.2 long put the soles exactly at the Body pivot's height. Changing
    // one of these numbers alone makes the feet float or sink.
    Transform* legL = Pivot(s.body, "LegL", {-0.13f, 0.2f, 0});
    Transform* legR = Pivot(s.body, "LegR", {0.13f, 0.2f, 0});
    Shape(legL, "Mesh", limb, look.limbs, {0, -0.1f, 0}, {0.14f, 0.1f * tall, 0.14f});
    Shape(legR, "Mesh", limb, look.limbs, {0, -0.1f, 0}, {0.14f, 0.1f * tall, 0.14f});
    return s;
}

// The animation states, one per animation value of the game, the same for every model.
engine::Animator* AddGraph(engine::SceneObject& object) {
    // Each key takes a time, a position, Euler angles and a scale. Left and right arm angles about
    // z have opposite signs, because a positive angle lifts the right arm outwards and a negative
    // one the left.
    auto* a = object.AddComponent<engine::Animator>();
    a->rootPart = "Body";
    a->crossFadeDuration = 0.08f;
    const Vector3 one(1);
    // Idle: a landing squash, then a slow sway.
    engine::AnimState& idle = a->AddState("Idle", 1.5f, true);
    // The first 0.3 seconds, the squash, play once; the loop then covers 0.3 to 1.5. The keys at
    // those two times are equal on every track, which keeps the repeat free of a jump.
    idle.loopFrom = 0.3f;
    idle.Track("Body")
        .Key(0, {}, {}, {1.3f, 0.62f, 1.3f})
        .Key(0.12f, {}, {}, {0.92f, 1.1f, 0.92f})
        .Key(0.3f, {}, {}, one)
        .Key(0.9f, {}, {0, 0, 0}, {1.03f, 0.96f, 1.03f})
        .Key(1.5f, {}, {}, one);
    idle.Track("Body/ArmL").Key(0.3f, {}, {0, 0, -10}).Key(0.9f, {}, {0, 0, -20}).Key(1.5f, {}, {0, 0, -10});
    idle.Track("Body/ArmR").Key(0.3f, {}, {0, 0, 10}).Key(0.9f, {}, {0, 0, 20}).Key(1.5f, {}, {0, 0, 10});
    // Jump: a stretch at take-off, arms swung out.
    engine::AnimState& jump = a->AddState("Jump", 0.5f, false);
    jump.Track("Body").Key(0, {}, {}, {0.8f, 1.25f, 0.8f}).Key(0.25f, {}, {}, one);
    jump.Track("Body/ArmL").Key(0, {}, {0, 0, -20}).Key(0.15f, {}, {0, 0, -70});
    jump.Track("Body/ArmR").Key(0, {}, {0, 0, 20}).Key(0.15f, {}, {0, 0, 70});
    // One leg goes back and the other forward, a stride. A track with a single key has just that
    // one pose.
    jump.Track("Body/LegL").Key(0.1f, {}, {-35, 0, 0});
    jump.Track("Body/LegR").Key(0.1f, {}, {25, 0, 0});
    // Big jump: a tuck with both arms up, the body pulled up into it.
    engine::AnimState& big = a->AddState("BigJump", 0.5f, false);
    big.Track("Body").Key(0, {}, {}, one).Key(0.15f, {}, {}, {0.85f, 0.8f, 0.85f}).Key(0.45f, {}, {}, one);
    big.Track("Body/ArmL").Key(0, {}, {0, 0, -40}).Key(0.12f, {}, {0, 0, -165});
    big.Track("Body/ArmR").Key(0, {}, {0, 0, 40}).Key(0.12f, {}, {0, 0, 165});
    big.Track("Body/LegL").Key(0.1f, {}, {-70, 0, 0});
    big.Track("Body/LegR").Key(0.1f, {}, {-70, 0, 0});
    // The weights are 1 on y and 0 on x and z, so only height is matched and the sideways movement
    // is left alone. start and end bound the part of the state in which this applies.
    auto* tuck = big.AddBehaviour<MRVJump>();
    tuck->targetBodyPart = engine::BodyPart::Root();
    tuck->matchPosition = {0, 0.1f, 0};
    tuck->positionWeight = {0, 1, 0};
    tuck->start = 0.05f;
    tuck->end = 0.35f;
    // Damage: knocked back, head shaking, arms flung out.
    engine::AnimState& damage = a->AddState("Damage", 0.6f, false);
    damage.Track("Body").Key(0, {}, {-30, 0, 0}, {1.1f, 0.85f, 1.1f}).Key(0.6f, {}, {-15, 0, 0});
    // The shake swings 30 degrees each way, weakens to 20 and ends straight at 0.6, the state's
    // full length, so the head is not left turned.
    damage.Track("Body/Head")
        .Key(0, {}, {0, -30, 0})
        .Key(0.15f, {}, {0, 30, 0})
        .Key(0.3f, {}, {0, -30, 0})
        .Key(0.45f, {}, {0, 20, 0})
        .Key(0.6f, {}, {});
    damage.Track("Body/ArmL").Key(0, {}, {0, 0, -100});
    damage.Track("Body/ArmR").Key(0, {}, {0, 0, 100});
    // Victory: both arms up, hopping.
    engine::AnimState& victory = a->AddState("Victory", 0.8f, true);
    // The hop peaks 0.3 up at the middle. First and last keys are equal on all three tracks, so
    // the loop closes cleanly.
    victory.Track("Body").Key(0, {}, {}, {1.1f, 0.9f, 1.1f}).Key(0.4f, {0, 0.3f, 0}, {}, {0.95f, 1.08f, 0.95f}).Key(
        0.8f, {}, {}, {1.1f, 0.9f, 1.1f});
    victory.Track("Body/ArmL").Key(0, {}, {0, 0, -150}).Key(0.4f, {}, {0, 0, -175}).Key(0.8f, {}, {0, 0, -150});
    victory.Track("Body/ArmR").Key(0, {}, {0, 0, 150}).Key(0.4f, {}, {0, 0, 175}).Key(0.8f, {}, {0, 0, 150});
    // Die: falls over backwards and lies on its back, lifted onto the ground.
    engine::AnimState& die = a->AddState("Die", 0.7f, false);
    // The Body pivot is at the feet, so the -90 degrees about x tip the whole figure over its
    // heels.
    die.Track("Body").Key(0, {}, {}, one).Key(0.5f, {}, {-90, 0, 0}, one).Key(0.7f, {}, {-90, 0, 0}, {1.1f, 0.9f, 1.1f});
    die.Track("Body/ArmL").Key(0.3f, {}, {0, 0, -60});
    die.Track("Body/ArmR").Key(0.3f, {}, {0, 0, 60});
    // Once the body is tipped over, its long axis is at foot height, and half the depth of a torso
    // 0.5 deep, 0.25, would lie lower still. This raises it, again on y only.
    auto* lie = die.AddBehaviour<MRVJump>();
    lie->targetBodyPart = engine::BodyPart::Root();
    lie->matchPosition = {0, 0.15f, 0};
    lie->positionWeight = {0, 1, 0};
    lie->start = 0.3f;
    lie->end = 0.75f;
    // Drop: falling with the arms up, flailing.
    engine::AnimState& drop = a->AddState("Drop", 0.4f, true);
    drop.Track("Body").Key(0, {}, {}, {0.92f, 1.12f, 0.92f});
    // The arms work in opposite phase: the left is at 150 degrees when the right is at 120, and
    // they swap at 0.2.
    drop.Track("Body/ArmL").Key(0, {}, {0, 0, -150}).Key(0.2f, {}, {0, 0, -120}).Key(0.4f, {}, {0, 0, -150});
    drop.Track("Body/ArmR").Key(0, {}, {0, 0, 120}).Key(0.2f, {}, {0, 0, 150}).Key(0.4f, {}, {0, 0, 120});
    // The game's animation values (IDLE 2, VICTORY 3, DAMAGE 5, DIE 6, JUMP 9, BIGJUMP 13, DROP 21).
    a->AddIntegerTransition("animation", 2, "Idle");
    a->AddIntegerTransition("animation", 3, "Victory");
    a->AddIntegerTransition("animation", 5, "Damage");
    a->AddIntegerTransition("animation", 6, "Die");
    a->AddIntegerTransition("animation", 9, "Jump");
    a->AddIntegerTransition("animation", 13, "BigJump");
    a->AddIntegerTransition("animation", 21, "Drop");
    return a;
}

// Takes channels from 0 to 255 and scales them to 0 to 1 without clamping: 255, 140, 30 becomes
// about 1, 0.55, 0.12.
Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f); }

}  // namespace

// Expects an object without a model: parts are created without looking for earlier ones, so a
// second call would add a second Body.
engine::Animator* BuildCharacterModel(engine::SceneObject& object, morvane::PlayerType type) {
    using morvane::PlayerType;
    Look look;
    switch (type) {
        case PlayerType::PlayerCharacter1: {  // a yellow chick with an orange beak and wings
            look.torso = look.head = Rgb(255, 214, 64);
            look.limbs = Rgb(255, 140, 30);
            // No arm meshes: the wings below hang on the shoulder pivots instead, so the arm
            // tracks flap them.
            look.arms = false;
            Skeleton s = Build(object, look);
            // Turned 90 degrees about x, the cone's upright axis points forward.
            Shape(s.head, "Beak", MeshKind::Cone, look.limbs, {0, 0.14f, 0.28f}, {0.12f, 0.16f, 0.12f}, {90, 0, 0});
            Shape(s.head, "Tuft", MeshKind::Cone, look.torso, {0, 0.5f, 0}, {0.08f, 0.14f, 0.08f});
            Shape(s.armL, "Wing", MeshKind::Sphere, look.torso, {-0.02f, -0.12f, 0}, {0.1f, 0.28f, 0.22f});
            Shape(s.armR, "Wing", MeshKind::Sphere, look.torso, {0.02f, -0.12f, 0}, {0.1f, 0.28f, 0.22f});
            break;
        }
        case PlayerType::PlayerCharacter2: {  // a white rabbit with long pink-lined ears
            look.torso = look.head = WHITE;
            look.limbs = Rgb(235, 235, 235);
            look.eye = Rgb(200, 30, 60);
            Skeleton s = Build(object, look);
            Shape(s.head, "EarL", MeshKind::Capsule, WHITE, {-0.11f, 0.6f, 0}, {0.1f, 0.2f, 0.07f}, {0, 0, 8});
            Shape(s.head, "EarR", MeshKind::Capsule, WHITE, {0.11f, 0.6f, 0}, {0.1f, 0.2f, 0.07f}, {0, 0, -8});
            // The lining is thinner than the ear and set 0.03 forward, so it shows on the front
            // only. It shares the ear's tilt to stay in line with it.
            Shape(s.head, "InnerL", MeshKind::Capsule, Rgb(255, 150, 180), {-0.11f, 0.6f, 0.03f}, {0.05f, 0.15f, 0.03f},
                  {0, 0, 8});
            Shape(s.head, "InnerR", MeshKind::Capsule, Rgb(255, 150, 180), {0.11f, 0.6f, 0.03f}, {0.05f, 0.15f, 0.03f},
                  {0, 0, -8});
            Shape(s.head, "Nose", MeshKind::Sphere, Rgb(255, 120, 150), {0, 0.16f, 0.24f}, Vector3(0.06f));
            break;
        }
        case PlayerType::PlayerCharacter3: {  // a green frog: a wide head with eyes on top
            look.torso = Rgb(90, 190, 70);
            look.head = Rgb(110, 210, 80);
            look.limbs = Rgb(70, 160, 55);
            look.headScale = {0.62f, 0.38f, 0.5f};
            // The skeleton's own eyes are only shrunk; the bulges and pupils on top of the head
            // are the large ones.
            look.eyeSize = 0.05f;
            Skeleton s = Build(object, look);
            Shape(s.head, "BulgeL", MeshKind::Sphere, WHITE, {-0.16f, 0.38f, 0.1f}, Vector3(0.17f));
            Shape(s.head, "BulgeR", MeshKind::Sphere, WHITE, {0.16f, 0.38f, 0.1f}, Vector3(0.17f));
            // A pupil reaches z 0.21 and its bulge 0.185, so the pupil stands out in front instead
            // of being buried.
            Shape(s.head, "PupilL", MeshKind::Sphere, EYE, {-0.16f, 0.4f, 0.17f}, Vector3(0.08f));
            Shape(s.head, "PupilR", MeshKind::Sphere, EYE, {0.16f, 0.4f, 0.17f}, Vector3(0.08f));
            Shape(s.torso, "Belly", MeshKind::Sphere, Rgb(220, 240, 150), {0, -0.05f, 0.3f}, {0.7f, 0.7f, 0.4f});
            break;
        }
        case PlayerType::PlayerCharacter4: {  // a penguin: dark blue with a white belly and an orange beak
            look.torso = look.head = Rgb(30, 50, 110);
            look.limbs = Rgb(30, 50, 110);
            look.torsoScale = {0.55f, 0.6f, 0.5f};
            Skeleton s = Build(object, look);
            // Measured in torso units: with the torso 0.5 deep, the belly's front comes to 0.11 +
            // 0.15 = 0.26 from the centre against the torso's 0.25, just enough to show.
            Shape(s.torso, "Belly", MeshKind::Sphere, WHITE, {0, -0.05f, 0.22f}, {0.75f, 0.8f, 0.6f});
            Shape(s.head, "FaceMask", MeshKind::Sphere, WHITE, {0, 0.16f, 0.13f}, {0.36f, 0.3f, 0.26f});
            Shape(s.head, "Beak", MeshKind::Cone, Rgb(255, 150, 20), {0, 0.13f, 0.3f}, {0.1f, 0.14f, 0.1f}, {90, 0, 0});
            break;
        }
        case PlayerType::PlayerCharacter5: {  // an orange cat with pointed ears and a tail
            look.torso = look.head = Rgb(245, 150, 60);
            look.limbs = Rgb(230, 130, 45);
            Skeleton s = Build(object, look);
            Shape(s.head, "EarL", MeshKind::Pyramid, look.head, {-0.14f, 0.46f, 0}, {0.14f, 0.18f, 0.1f}, {0, 0, 12});
            Shape(s.head, "EarR", MeshKind::Pyramid, look.head, {0.14f, 0.46f, 0}, {0.14f, 0.18f, 0.1f}, {0, 0, -12});
            Shape(s.head, "Muzzle", MeshKind::Sphere, WHITE, {0, 0.13f, 0.2f}, {0.2f, 0.13f, 0.1f});
            // Hung on the body, not the scaled torso, so its sizes are plain units; the -40
            // degrees lean its upper end backwards.
            Shape(s.body, "Tail", MeshKind::Capsule, look.limbs, {0, 0.45f, -0.32f}, {0.08f, 0.18f, 0.08f}, {-40, 0, 0});
            break;
        }
        // Shares its case with default, so a value outside the listed types also gets this model.
        case PlayerType::PlayerCharacter6:
        default: {  // a panda: white with black ears, eye patches and limbs
            look.torso = look.head = WHITE;
            look.limbs = Rgb(25, 25, 25);
            Skeleton s = Build(object, look);
            Shape(s.head, "EarL", MeshKind::Sphere, look.limbs, {-0.18f, 0.42f, 0}, Vector3(0.15f));
            Shape(s.head, "EarR", MeshKind::Sphere, look.limbs, {0.18f, 0.42f, 0}, Vector3(0.15f));
            Shape(s.head, "PatchL", MeshKind::Sphere, look.limbs, {-0.1f, 0.23f, 0.2f}, {0.15f, 0.12f, 0.06f});
            Shape(s.head, "PatchR", MeshKind::Sphere, look.limbs, {0.1f, 0.23f, 0.2f}, {0.15f, 0.12f, 0.06f});
            // In torso units, 1.02 makes the band 2 percent wider than the torso, so it shows all
            // the way round.
            Shape(s.torso, "Band", MeshKind::Cylinder, look.limbs, {0, 0.3f, 0}, {1.02f, 0.25f, 1.02f});
            break;
        }
    }
    return AddGraph(object);
}

engine::Animator* BuildEnemyModel(engine::SceneObject& object, morvane::EnemyType type) {
    using morvane::EnemyType;
    Look look;
    switch (type) {
        // Also the fallback: EnemyType::None or an unlisted value builds the robot.
        case EnemyType::EnemyRobot:
        default: {  // a grey robot: boxes, an antenna with a red light, cyan eyes
            look.torso = Rgb(150, 155, 165);
            look.head = Rgb(185, 190, 200);
            look.limbs = Rgb(110, 115, 125);
            look.torsoMesh = look.headMesh = MeshKind::Box;
            look.boxLimbs = true;
            look.torsoScale = {0.5f, 0.42f, 0.4f};
            look.headScale = {0.44f, 0.36f, 0.4f};
            look.eye = Rgb(40, 230, 255);
            Skeleton s = Build(object, look);
            Shape(s.head, "Antenna", MeshKind::Cylinder, look.limbs, {0, 0.46f, 0}, {0.04f, 0.16f, 0.04f});
            Shape(s.head, "Light", MeshKind::Sphere, Rgb(255, 40, 40), {0, 0.56f, 0}, Vector3(0.1f));
            // In torso units, z 0.5 is the box's front face, so half the panel's thickness stands
            // out: 0.05 of a depth of 0.4, or 0.02.
            Shape(s.torso, "Panel", MeshKind::Box, Rgb(255, 200, 40), {0, 0.05f, 0.5f}, {0.5f, 0.3f, 0.1f});
            break;
        }
        case EnemyType::EnemyTengu: {  // a red-faced tengu: a long nose, black wings and a small cap
            look.torso = Rgb(240, 240, 230);
            look.head = Rgb(210, 30, 30);
            look.limbs = Rgb(210, 30, 30);
            Skeleton s = Build(object, look);
            Shape(s.head, "Nose", MeshKind::Cylinder, look.head, {0, 0.18f, 0.32f}, {0.07f, 0.16f, 0.07f}, {90, 0, 0});
            Shape(s.head, "Cap", MeshKind::Box, Rgb(20, 20, 20), {0, 0.47f, 0.03f}, {0.14f, 0.1f, 0.14f});
            // The wings belong to the body, not the arms, so they follow its lean and squash but
            // do not flap with the arm tracks.
            Shape(s.body, "WingL", MeshKind::Pyramid, Rgb(20, 20, 30), {-0.2f, 0.5f, -0.22f}, {0.4f, 0.45f, 0.06f},
                  {0, 0, 30});
            Shape(s.body, "WingR", MeshKind::Pyramid, Rgb(20, 20, 30), {0.2f, 0.5f, -0.22f}, {0.4f, 0.45f, 0.06f},
                  {0, 0, -30});
            break;
        }
        case EnemyType::EnemyThief: {  // a purple thief with a black eye mask and a sack on its back
            look.torso = Rgb(90, 50, 130);
            look.head = Rgb(240, 200, 160);
            look.limbs = Rgb(70, 35, 105);
            Skeleton s = Build(object, look);
            // Slightly wider and deeper than the head, 0.52 by 0.5 against 0.5 by 0.48, so it
            // wraps around it. The eyes reach z 0.265 and still show in front of the mask's 0.25.
            Shape(s.head, "Mask", MeshKind::Cylinder, Rgb(15, 15, 15), {0, 0.24f, 0}, {0.52f, 0.1f, 0.5f});
            Shape(s.head, "Hood", MeshKind::Sphere, look.torso, {0, 0.32f, -0.04f}, {0.52f, 0.3f, 0.48f});
            Shape(s.body, "Sack", MeshKind::Sphere, Rgb(170, 120, 60), {0, 0.5f, -0.33f}, Vector3(0.38f));
            break;
        }
        case EnemyType::EnemyCrystal: {  // a glowing cyan crystal: two pyramids point to point
            look.torso = Rgb(90, 230, 255);
            look.head = Rgb(140, 245, 255);
            look.limbs = Rgb(60, 180, 220);
            look.torsoMesh = look.headMesh = MeshKind::Pyramid;
            look.torsoScale = {0.5f, 0.5f, 0.5f};
            look.headScale = {0.45f, 0.42f, 0.45f};
            Skeleton s = Build(object, look);
            // Turns only the torso mesh. The head and limbs hang on the body's own pivots and keep
            // their directions.
            s.torso->SetLocalEulerAngles({180, 45, 0});
            // Paths are relative to Body. A part or renderer that is not found is passed over and
            // merely stays without the glow; limbs and eyes are not in the list.
            for (const char* part : {"Torso", "Head/Face"})
                if (Transform* t = s.body->Find(part))
                    if (auto* r = t->gameObject()->GetComponent<engine::MeshRenderer>()) r->material()->emission = Rgb(20, 90, 110);
            Shape(s.head, "Spark", MeshKind::Sphere, WHITE, {0, 0.45f, 0}, Vector3(0.08f));
            break;
        }
        case EnemyType::EnemyRed: {  // a red imp: a round body, two horns and a pointed tail
            look.torso = look.head = Rgb(230, 30, 40);
            look.limbs = Rgb(170, 20, 30);
            look.eye = Rgb(255, 240, 60);
            Skeleton s = Build(object, look);
            Shape(s.head, "HornL", MeshKind::Cone, Rgb(250, 240, 220), {-0.15f, 0.45f, 0}, {0.08f, 0.18f, 0.08f}, {0, 0, 20});
            Shape(s.head, "HornR", MeshKind::Cone, Rgb(250, 240, 220), {0.15f, 0.45f, 0}, {0.08f, 0.18f, 0.08f},
                  {0, 0, -20});
            Shape(s.body, "Tail", MeshKind::Cone, look.limbs, {0, 0.3f, -0.35f}, {0.08f, 0.25f, 0.08f}, {-60, 0, 0});
            break;
        }
        case EnemyType::EnemyKnight: {  // a silver knight: helmet with a visor slit, a plume, sword and shield
            look.torso = Rgb(190, 195, 205);
            look.head = Rgb(210, 215, 225);
            look.limbs = Rgb(150, 155, 165);
            look.torsoMesh = MeshKind::Cylinder;
            look.headMesh = MeshKind::Cylinder;
            look.torsoScale = {0.5f, 0.45f, 0.45f};
            look.headScale = {0.42f, 0.4f, 0.42f};
            // At 0.01 the skeleton's eyes disappear inside the visor box, which spans z 0.18 to
            // 0.22 around their depth of 0.19.
            look.eyeSize = 0.01f;
            Skeleton s = Build(object, look);
            Shape(s.head, "Visor", MeshKind::Box, Rgb(20, 20, 30), {0, 0.24f, 0.2f}, {0.3f, 0.05f, 0.04f});
            Shape(s.head, "Plume", MeshKind::Sphere, Rgb(200, 30, 40), {0, 0.47f, -0.05f}, {0.08f, 0.14f, 0.26f});
            // Sword and shield hang on the arm pivots, so they swing with the arms in every state.
            Shape(s.armR, "Sword", MeshKind::Box, Rgb(235, 235, 245), {0, -0.15f, 0.2f}, {0.05f, 0.04f, 0.45f});
            Shape(s.armL, "Shield", MeshKind::Box, Rgb(40, 70, 160), {-0.05f, -0.12f, 0.1f}, {0.05f, 0.3f, 0.25f});
            break;
        }
    }
    // Runs for each type once its parts exist, so enemies answer to the same animation values as
    // the player characters.
    return AddGraph(object);
}

}  // namespace content
