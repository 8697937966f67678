#pragma once
// The sample board: conversions between the 64 cells of an 8 x 8 board (index x + 8 y, row 0 at
// the top), their world positions in the plane of an orthographic camera, and pointer positions.
#include "engine/core/math.hpp"

namespace morvane {

class Board {
public:
    static constexpr int BOARD_SIZE_X = 8;
    static constexpr int BOARD_SIZE_Y = 8;
    static constexpr float BOARD_OFFSET_X = 0.5f;
    static constexpr float BOARD_OFFSET_Y = 0.5f;
    static constexpr float PANEL_OFFSET_X = 1.0f;
    static constexpr float PANEL_OFFSET_Y = 0.9f;
    // Added to every cell position.
    static inline const engine::Vector3 boardOffset{BOARD_OFFSET_X, BOARD_OFFSET_Y, 0};

    struct Position {
        int x = 0;  // column, 0 at the left
        int y = 0;  // row, 0 at the top
        bool operator==(const Position&) const = default;
    };

    // (index mod 8, index div 8), both truncated toward zero.
    static Position GetBoardPosition(int index);
    static int GetBoardIndex(int x, int y);
    static int GetBoardIndex(Position p) { return GetBoardIndex(p.x, p.y); }
    // The world position of a cell: (x - 3.5, (4 - y) * 0.9 + 0.5, 0).
    static engine::Vector3 GetBoardPositionToScreenPosition(int x, int y);
    static engine::Vector3 GetBoardPositionToScreenPosition(Position p) { return GetBoardPositionToScreenPosition(p.x, p.y); }
    static engine::Vector3 GetBoardPositionToScreenPosition(int index) {
        return GetBoardPositionToScreenPosition(GetBoardPosition(index));
    }
    // A pointer position in screen pixels, as a world point relative to the main camera.
    static engine::Vector3 ConvertMousePositonToWorld(const engine::Vector3& p);
    // The cell index under a pointer position; no bounds check, so a pointer beyond the board
    // gives an index outside 0 to 63 (or one in a neighbouring row).
    static int ConvertMousePositonToBoard(const engine::Vector3& p);

private:
    static constexpr int HALF_BOARD = 4;
    static constexpr int CENTRE_INDEX = 36;  // the index of cell (4, 4)
};

}  // namespace morvane
