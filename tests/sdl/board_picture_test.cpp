// Draws a block of every kind offscreen, each on its own square, and finds each kind by a few pixel
// probes at its top and its marks. With HOPLARK_KEEP_PICTURES=<folder> set, the frame is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/play_objects.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "objects/block_kind.hpp"
#include "window_scene_fixture.hpp"

using namespace engine;
using morvane::BlockKind;

namespace {

// On a 0 to 255 scale this is about 120, 171, 255: blue leads red by 135, well over the 60 the gap
// check asks for.
const Color SKY{0.47f, 0.67f, 1.0f, 1};

using testing_support::Rgb;
using Probe = std::function<bool(const Rgb&)>;

// Comparing channels with each other, rather than with one fixed colour, leaves room for light and
// shade. The families overlap: (180, 140, 90) is both Brown and Tan, so a pass says that the
// colour fits, not that no other family would.
bool Brown(const Rgb& c) { return c.r > c.g + 20 && c.g > c.b + 15 && c.r < 200; }
bool Grey(const Rgb& c) { return c.r > 60 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25; }
bool Glowing(const Rgb& c) { return c.r > 220 && c.g > 90 && c.b < c.g - 40; }
bool IceBlue(const Rgb& c) { return c.b > c.r + 25 && c.g > c.r + 10 && c.b > 170; }
bool Green(const Rgb& c) { return c.g > c.r + 30 && c.g > c.b + 30; }
bool Tan(const Rgb& c) { return c.r > 150 && c.r > c.g + 15 && c.g > c.b + 30; }
bool Orange(const Rgb& c) { return c.r > 120 && c.r > c.g + 30 && c.g > c.b + 30; }
// A dark bluish grey such as (80, 85, 95) passes Grey as well; Slate adds the cap on red and the
// lead of blue.
bool Slate(const Rgb& c) { return c.b > c.r + 5 && c.r < 110 && std::abs(c.r - c.g) < 15; }
bool Dark(const Rgb& c) { return c.r < 60 && c.g < 60 && c.b < 70; }
bool Magenta(const Rgb& c) { return c.r > c.g + 80 && c.b > c.g + 80; }
bool Cyan(const Rgb& c) { return c.g > c.r + 50 && c.b > c.r + 50; }
bool Red(const Rgb& c) { return c.r > c.g + 100 && c.r > c.b + 100; }
// Only lower limits, so pure white passes too.
bool Snow(const Rgb& c) { return c.r > 170 && c.g > 170 && c.b > 190; }
bool PaleSand(const Rgb& c) { return c.r > 200 && c.g > 170 && c.b < c.g - 40; }

struct Look {
    BlockKind kind;
    // Probes: a point on the block (relative to its centre) and the colour family seen there.
    std::vector<std::pair<Vector3, Probe>> probes;
};

// Gives the test a 720 by 480 window, a camera facing the block rows and a pool that knows the
// play objects.
class BoardPictureTest : public testing_support::WindowSceneTest {
protected:
    BoardPictureTest() : WindowSceneTest(SKY, 0.45f) {
        window.reset();
        std::string error;
        // ASSERT macros return from the function in a way a constructor does not allow, so a
        // failed opening is only recorded here and the test body checks window before drawing.
        if (!OpenWindow(&error, 720, 480)) ADD_FAILURE() << error;
        // From the front and above: the tops and the fronts (+z) of the blocks show.
        cam->transform()->SetPosition({4.5f, 7.5f, 6.0f});
        // Aimed after the move, since the direction depends on where the camera stands. The x of
        // 4.5 is the middle of the columns, which run from 0 to 9.
        cam->transform()->LookAt(Vector3{4.5f, 0.0f, -2.0f});
        cam->fieldOfView = 50;
        light->transform()->SetEulerAngles({55, 200, 0});
        // Spawn looks blocks up by name in this pool, so the items have to be registered before
        // the test spawns.
        content::RegisterPlayObjectItems(ObjectPool::Instance());
    }
};

TEST_F(BoardPictureTest, EveryBlockKindShowsItsColoursAndMarks) {
    ASSERT_TRUE(window);
    // Offsets from a block's centre to the middle of two faces of a one-unit cube; the front is +z
    // because the camera stands on that side.
    const Vector3 top{0, 0.5f, 0}, front{0, 0, 0.5f};
    // A point must lie where the camera can see it, because its colour is read from the finished
    // picture. Some kinds get a second probe for another part: the barrel is Brown at height 0.95
    // and Green at the corner (0.4, 0.5, 0.4).
    const std::vector<Look> looks = {
        {BlockKind::BlockGround, {{top, Brown}}},
        {BlockKind::BlockRock, {{front + Vector3(0.3f, 0, 0), Grey}, {Vector3(0, 0.6f, 0.05f), Grey}}},
        {BlockKind::BlockMagma, {{top, Glowing}}},
        {BlockKind::BlockIce, {{front, IceBlue}, {top + Vector3(0.25f, 0, 0.25f), IceBlue}}},
        {BlockKind::BlockTree, {{Vector3(0, 1.2f, 0), Green}, {front + Vector3(0, -0.1f, 0), Brown}}},
        {BlockKind::BlockWood, {{top, Tan}}},
        {BlockKind::BlockBarrel, {{Vector3(0, 0.95f, 0.3f), Brown}, {top + Vector3(0.4f, 0, 0.4f), Green}}},
        {BlockKind::BlockStump, {{Vector3(0, 0.91f, 0), PaleSand}, {top + Vector3(0.4f, 0, 0.4f), Green}}},
        {BlockKind::BlockConcrete, {{top, Grey}}},
        {BlockKind::BlockBox, {{Vector3(0, 0.8f, 0.3f), Orange}, {top + Vector3(0.4f, 0, 0.4f), Green}}},
        {BlockKind::Canon, {{top + Vector3(0.3f, 0, -0.3f), Slate}, {Vector3(0, 0.1f, 0.71f), Dark}}},
        {BlockKind::BlockWorpIn, {{top + Vector3(0.3f, 0, 0), Magenta}}},
        {BlockKind::BlockWorpOut, {{top + Vector3(0.3f, 0, 0), Cyan}}},
        {BlockKind::BlockEnemy, {{top + Vector3(0, 0.1f, 0), Red}}},
        {BlockKind::BlockGroundGrass, {{top, Green}}},
        {BlockKind::BlockGrass1, {{top + Vector3(0.3f, 0, -0.3f), Green}}},
        {BlockKind::BlockGrass2, {{top + Vector3(0.3f, 0, -0.3f), Green}}},
        {BlockKind::BlockGrass3, {{top + Vector3(0.3f, 0, -0.3f), Green}}},
        {BlockKind::BlockGrass4, {{top + Vector3(0.3f, 0, -0.3f), Green}}},
        {BlockKind::BlockSnow1, {{top + Vector3(-0.3f, 0, 0.3f), Snow}}},
        {BlockKind::BlockSnow2, {{top + Vector3(-0.3f, 0, 0.3f), Snow}}},
        {BlockKind::BlockSnow3, {{top + Vector3(0.3f, 0, 0.3f), Snow}}},
        {BlockKind::BlockSnow4, {{top + Vector3(0.3f, 0, 0.3f), Snow}}},
        {BlockKind::BlockDrySand, {{top + Vector3(0.3f, 0, 0.3f), Tan}}},
        {BlockKind::BlockSand, {{top + Vector3(0, 0, -0.2f), PaleSand}}},
        {BlockKind::BlockDryTree, {{top + Vector3(0.35f, 0, 0.35f), PaleSand}, {Vector3(0, 0.85f, 0.08f), Brown}}},
        {BlockKind::BlockCrystal, {{Vector3(0, 0.2f, 0.1f), Cyan}}},
    };
    // A spawnable kind added without an entry above makes the counts differ and stops the test
    // here.
    ASSERT_EQ(looks.size(), content::SpawnableBlockKinds().size());
    // Seven kinds a row, a block and a half apart, rows going away from the camera.
    std::vector<Vector3> at;
    // Entry 8 lands in column 1 of row 1, at (1.5, 0, -1.8), and entry 26, the last, at (7.5, 0,
    // -5.4).
    for (size_t i = 0; i < looks.size(); ++i) {
        const Vector3 p(1.5f * static_cast<float>(i % 7), 0, -1.8f * static_cast<float>(i / 7));
        at.push_back(p);
        ASSERT_NE(ObjectPool::Instance().Spawn(morvane::ToString(looks[i].kind), p, Quaternion(1, 0, 0, 0)), nullptr);
    }
    // The blocks are all placed first, since this one frame serves every probe below.
    Draw("board-every-kind");
    for (size_t i = 0; i < looks.size(); ++i) {
        for (const auto& [offset, probe] : looks[i].probes) {
            // The lists at and looks share their index, so an offset is added to the position of
            // its own block. Expectations carry on after a miss, so one run lists each failing
            // probe with the colour it found.
            const Rgb c = At(at[i] + offset);
            EXPECT_TRUE(probe(c)) << morvane::ToString(looks[i].kind) << " at (" << offset.x << ", " << offset.y << ", "
                                  << offset.z << "): " << c.r << " " << c.g << " " << c.b;
        }
    }
    // The sky shows between the blocks, so a probe that missed its block would have failed.
    const Rgb gap = At({3.0f, 0.0f, 1.2f});
    EXPECT_TRUE(gap.b > gap.r + 60) << gap.r << " " << gap.g << " " << gap.b;
}

}  // namespace
