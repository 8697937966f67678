/*
 * Converts between cell indexes, cell coordinates, world positions and pointer positions; the
 * pointer conversion inverts the cell-to-world formula, so a change to an offset or to the centre
 * must suit both.
 */
#include "samples/board.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"

namespace morvane {

Board::Position Board::GetBoardPosition(int index) { return {index % BOARD_SIZE_X, index / BOARD_SIZE_X}; }

int Board::GetBoardIndex(int x, int y) { return x + BOARD_SIZE_X * y; }

engine::Vector3 Board::GetBoardPositionToScreenPosition(int x, int y) {
    // World y grows upward while rows count downward, hence the reversed subtraction. Cell (0, 0)
    // lands at (-3.5, 4.1).
    const engine::Vector3 v{static_cast<float>(x - HALF_BOARD) * PANEL_OFFSET_X,
                            static_cast<float>(HALF_BOARD - y) * PANEL_OFFSET_Y, 0.0f};
    return v + boardOffset;
}

engine::Vector3 Board::ConvertMousePositonToWorld(const engine::Vector3& p) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("Board: there is no main camera to convert the pointer position with");
        return engine::Vector3(0);
    }
    return camera->ScreenToWorldPoint(p) - camera->transform()->position();
}

int Board::ConvertMousePositonToBoard(const engine::Vector3& p) {
    const engine::Vector3 w = ConvertMousePositonToWorld(p);
    // Nearest integer, halves to the even neighbour (the default rounding mode).
    const int column = static_cast<int>(std::nearbyint(w.x - BOARD_OFFSET_X));
    const int row = static_cast<int>(std::nearbyint((BOARD_OFFSET_Y - w.y) / PANEL_OFFSET_Y));
    // Column and row are counted from cell (4, 4) here. The point (-3.5, 4.1) gives -4 and -4, so
    // the index is -4 - 32 + 36 = 0.
    return column + BOARD_SIZE_X * row + CENTRE_INDEX;
}

}  // namespace morvane
