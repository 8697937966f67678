// The sample board's conversions: index and cell, cell and world position, pointer and index.
#include <gtest/gtest.h>

#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "samples/board.hpp"
#include "support/test_support.hpp"

namespace {

using morvane::Board;

// The index is x + 8 * y, so 19 is 3 + 8 * 2. The last two cases lie off the board: nothing is
// clamped, and -1 becomes (-1, 0), as division truncating toward zero gives, so the way back still
// yields -1.
TEST(SampleBoard, IndexAndCellConvertBothWays) {
    struct Case {
        int index;
        Board::Position cell;
    } cases[] = {{0, {0, 0}}, {7, {7, 0}}, {8, {0, 1}}, {19, {3, 2}}, {36, {4, 4}}, {56, {0, 7}}, {63, {7, 7}},
                 {-1, {-1, 0}}, {64, {0, 8}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Board::GetBoardPosition(c.index), c.cell) << c.index;
        EXPECT_EQ(Board::GetBoardIndex(c.cell), c.index) << c.index;
        EXPECT_EQ(Board::GetBoardIndex(c.cell.x, c.cell.y), c.index) << c.index;
    }
}

// World x is the column - 3.5 and world y is 4.1 - 0.9 * row, so y falls as the row grows: row 7
// gives 4.1 - 6.3 = -2.2. Cells outside 0 to 7 follow the same rule.
TEST(SampleBoard, CellsLieOnAGridOfOneByPointNine) {
    struct Case {
        int x, y;
        float wx, wy;
    } cases[] = {{0, 0, -3.5f, 4.1f}, {7, 0, 3.5f, 4.1f}, {0, 7, -3.5f, -2.2f}, {7, 7, 3.5f, -2.2f}, {4, 4, 0.5f, 0.5f},
                 {3, 3, -0.5f, 1.4f}, {8, 0, 4.5f, 4.1f}, {-1, 8, -4.5f, -3.1f}};
    for (const Case& c : cases) {
        const engine::Vector3 v = Board::GetBoardPositionToScreenPosition(c.x, c.y);
        EXPECT_NEAR(v.x, c.wx, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(v.y, c.wy, 1e-5f) << c.x << "," << c.y;
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(Board::GetBoardPositionToScreenPosition(Board::Position{c.x, c.y}), v);
    }
    EXPECT_EQ(Board::GetBoardPositionToScreenPosition(19), Board::GetBoardPositionToScreenPosition(3, 2));
}

// A 800 x 800 screen, an orthographic camera of half-height 4 at (0, 0, -10): 100 pixels per unit,
// the camera's point at pixel (400, 400).
class SampleBoardPointer : public testing_support::EngineTest {
protected:
    SampleBoardPointer() {
        engine::Screen::SetSize(800, 800);
        engine::SceneObject* o = engine->CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform()->SetPosition({0, 0, -10});
        auto* cam = o->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 4;
    }
    // The screen size is static and outlives the fixture, so it is set again for whatever runs
    // next.
    ~SampleBoardPointer() override { engine::Screen::SetSize(720, 1280); }
    static engine::Vector3 Pixel(float wx, float wy) { return {400 + wx * 100, 400 + wy * 100, 0}; }
};

TEST_F(SampleBoardPointer, APointerOnACellGivesItsIndex) {
    for (int index : {0, 7, 27, 36, 56, 63}) {
        const engine::Vector3 w = Board::GetBoardPositionToScreenPosition(index);
        EXPECT_EQ(Board::ConvertMousePositonToBoard(Pixel(w.x, w.y)), index) << index;
    }
    // The world conversion keeps the exact point and does not snap to a cell centre: pixel (525,
    // 150) gives (1.25, -2.5).
    const engine::Vector3 w = Board::ConvertMousePositonToWorld(Pixel(1.25f, -2.5f));
    EXPECT_NEAR(w.x, 1.25f, 1e-4f);
    EXPECT_NEAR(w.y, -2.5f, 1e-4f);
}

TEST_F(SampleBoardPointer, HalvesRoundToTheEvenNeighbour) {
    // Column term round(x - 0.5): x = 1.0 gives 0, x = 2.0 gives 2, x = 3.0 gives 2 (2.5 to 2),
    // x = 4.0 gives 4 (3.5 to 4); the row term is 0 at y = 0.5.
    struct Case {
        float x;
        int index;
    } cases[] = {{1.0f, 36}, {2.0f, 38}, {3.0f, 38}, {4.0f, 40}, {0.99f, 36}, {1.01f, 37}};
    // The index is 36 + column term + 8 * row term. At x = 4.0 that is 40, which is already the
    // first cell of the next row.
    for (const Case& c : cases) EXPECT_EQ(Board::ConvertMousePositonToBoard(Pixel(c.x, 0.5f)), c.index) << c.x;
}

TEST_F(SampleBoardPointer, APointerOffTheBoardGivesAnIndexOutsideIt) {
    // Above the top row, below the bottom row, and past the right edge (into the next row).
    EXPECT_EQ(Board::ConvertMousePositonToBoard(Pixel(-3.5f, 5.0f)), -8);
    // The column term is -4 and the row term (0.5 + 3.1) / 0.9 = 4, so the index is 36 - 4 + 32 =
    // 64.
    EXPECT_EQ(Board::ConvertMousePositonToBoard(Pixel(-3.5f, -3.1f)), 64);
    EXPECT_EQ(Board::ConvertMousePositonToBoard(Pixel(4.5f, 4.1f)), 8);
}

TEST(SampleBoardNoCamera, WithoutAMainCameraOneErrorLineAndTheCameraPoint) {
    engine::Engine e;
    engine::LogCapture log;
    // The pixel plays no part here. World (0, 0) gives the column term round(-0.5) = 0 and the row
    // term round(0.5 / 0.9) = 1, hence 44.
    EXPECT_EQ(Board::ConvertMousePositonToBoard({10, 10, 0}), 36 + 0 + 8 * 1);
    EXPECT_EQ(log.Count("no main camera"), 1u);
}

}  // namespace
