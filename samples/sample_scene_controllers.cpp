/*
 * Turns button presses and ticks of the sample scenes into manager calls and pooled objects. The
 * manager is looked up for each action that needs it, and the action is dropped when there is
 * none. Since the scene classes derive from one another, PressMoveGameScene leads from the menu to
 * the game scene but from the game and board scenes back to the menu. Objects enter the world
 * through Spawn, which takes a pool item name and a world position.
 */
#include "samples/sample_scene_controllers.hpp"

#include <string>

#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/storage/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "records/app_game_score.hpp"
#include "samples/board.hpp"

namespace morvane {

namespace {
void Spawn(const char* item, const engine::Vector3& position) {
    engine::ObjectPool::Instance().Spawn(item, position, engine::Quaternion(1, 0, 0, 0));
}
// The manager's reading gives nothing for a missing resource; say which one it was.
void ReportIfMissing(const char* path) {
    if (!engine::Resources::FindPath(path)) engine::Log::Error(std::string("Resource not found: ") + path);
}
}  // namespace

// ---- menu ----
void SampleMenuSceneController::OnBegin() {
    MRVBaseSceneController::OnBegin();
    // The text reference may be unset, in which case the scene runs without a version line.
    if (auto* t = versionText.Get()) t->SetText(VERSION_PREFIX + engine::Application::version());
    StartRoutine(DisplayInformations());
}

void SampleMenuSceneController::DoPause() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->AppPause();
}

void SampleMenuSceneController::PressPostScore() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    m->gameScore().score += 10;
    // The score is changed first so that this update works with the new value.
    m->updateScoreInfo();
}

void SampleMenuSceneController::PressPlaySE() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    m->playSE(AppGameSound::Star, 1.0f);
    m->changeBGMPitch(1.5f);
}

void SampleMenuSceneController::PressReadFile() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    // The check only logs. The dialog is still shown when the resource is missing, with whatever
    // the manager returns.
    ReportIfMissing(TEXT_RESOURCE);
    m->ShowDialog("FileReadTestText", m->GetResourceTextString(TEXT_RESOURCE));
    ReportIfMissing(BINARY_RESOURCE);
    const std::vector<uint8_t> bytes = m->GetResourceBinaryData(BINARY_RESOURCE);
    m->ShowDialog("eval1000", "バイナリリソースサイズ" + std::to_string(bytes.size()));
}

void SampleMenuSceneController::PressMoveGameScene() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->MoveScene(AppScene::SampleGameScene);
}

void SampleMenuSceneController::PressMoveBoardGameScene() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->MoveScene(AppScene::SampleBoardGameScene);
}

// ---- game ----
void SampleGameSceneController::PressMoveGameScene() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->MoveScene(AppScene::SampleMenuScene);
}

void SampleGameSceneController::PressDialog() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->ShowDialog("GameScene", "Message");
}

void SampleGameSceneController::PressSpwanFace() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // Shifts the random pixel position so that the middle of the screen becomes 0. A width of 1080
    // gives x from -540 to 540.
    const float x = engine::Random::Range(0.0f, static_cast<float>(w)) - static_cast<float>(w / 2);
    const float y = engine::Random::Range(0.0f, static_cast<float>(h)) - static_cast<float>(h / 2);
    Spawn(FACE_ITEM, {x, y, 0});
}

// ---- board ----
void SampleBoardGameSceneController::OnBegin() {
    // The base begin steps are not run here, in line with the empty OnBegin of the game scene.
    // Index order fills the board row by row from the top left.
    for (int index = 0; index < Board::BOARD_SIZE_X * Board::BOARD_SIZE_Y; ++index)
        Spawn(PANEL_ITEM, Board::GetBoardPositionToScreenPosition(index));
}

void SampleBoardGameSceneController::OnTick() {
    MRVBaseSceneController::OnTick();
    // Going from pointer to cell index and back to a world position snaps the piece to its cell,
    // wherever inside the cell the press was.
    if (engine::Input::GetMouseButtonDown(0))
        Spawn(PIECE_ITEM,
              Board::GetBoardPositionToScreenPosition(Board::ConvertMousePositonToBoard(engine::Input::mousePosition())));
}

void SampleBoardGameSceneController::PressSpwanFace() {
    // Picks a free point within 4 units of the origin on both axes, so this piece is not aligned
    // to a cell.
    const float x = engine::Random::Range(0.0f, 8.0f) - 4.0f;
    const float y = engine::Random::Range(0.0f, 8.0f) - 4.0f;
    Spawn(PIECE_ITEM, {x, y, 0});
}

}  // namespace morvane
