// The game scene's camera views drawn offscreen in a portrait and a landscape window: the menu,
// play at the start board and after hops, the failure and the continue offer. Each picture is
// written to HOPLARK_KEEP_PICTURES=<folder> when set.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/backend/sdl/ui_renderer.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/vcam/camera_brain.hpp"
#include "engine/render/vcam/virtual_camera.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/panel_manager.hpp"
#include "objects/block_controller.hpp"
#include "objects/player_controller.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/hoplark_game_scene_play.hpp"
#include "sdl/game_window_fixture.hpp"
#include "support/test_support.hpp"

namespace {

using morvane::AppGameStatus;
using morvane::HoplarkGameSceneController;
using morvane::MRVGameManager;

struct WindowSize {
    int w, h;
};

class CameraRigPictureTest : public testing_support::GameWindowTest,
                             public ::testing::WithParamInterface<WindowSize> {
protected:
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !condition(); ++i) Step();
        return condition();
    }
    void Shot(const std::string& name) {
        int w = 0, h = 0;
        DrawPicture(name, &w, &h);
    }
    // Waits for the character to stand, then presses and releases the key.
    void Hop(engine::Key key) {
        auto* p = scene->player;
        using Motion = morvane::PlayerController::PlayerStatus;
        StepUntil([&] { return p->IsGroundNow() && p->playerStatus == Motion::GRAND; }, 120);
        engine->input.PressKey(key);
        Step();
        engine->input.ReleaseKey(key);
        Step(40);
    }
    engine::Camera* MainCamera() const { return brain->GetComponent<engine::Camera>(); }
    engine::Vector3 Character() const { return morvane::game_scene_play::PlayerTransform(scene->player)->position(); }

    // The eight corners of the board's whole 7 x 7 x 3 box (on the stage, as it sinks), each with
    // where the main camera shows it.
    struct Corner {
        engine::Vector3 at, screen;
    };
    std::array<Corner, 8> BoardCorners() const {
        const engine::Vector3 stage = scene->stage->transform()->position();
        std::array<Corner, 8> out;
        int i = 0;
        for (float x : {-0.5f, 6.5f})
            for (float y : {-0.5f, 2.5f})
                for (float z : {-0.5f, 6.5f}) {
                    const engine::Vector3 at(x, y, z);
                    out[static_cast<size_t>(i++)] = {at, MainCamera()->WorldToScreenPoint(stage + at)};
                }
        return out;
    }
    // The board's whole box projects inside the picture.
    void ExpectWholeBoardInView(const std::string& where) {
        for (const Corner& c : BoardCorners()) {
            const engine::Vector3& s = c.screen;
            EXPECT_TRUE(s.z > 0 && s.x >= 0 && s.x <= W() && s.y >= 0 && s.y <= H())
                << where << ": corner (" << c.at.x << ", " << c.at.y << ", " << c.at.z << ") at " << s.x << ", " << s.y;
        }
    }
    // The board's box spans at least 55 % of the picture along its width or its height: framed
    // for a portrait screen's width, it fills a landscape one's height rather than its middle.
    void ExpectBoardFillsThePicture(const std::string& where) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Corner& c : BoardCorners()) {
            const engine::Vector3& s = c.screen;
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
        EXPECT_TRUE((x1 - x0) >= 0.55f * W() || (y1 - y0) >= 0.55f * H())
            << where << ": the board spans " << (x1 - x0) << " x " << (y1 - y0) << " of " << W() << " x " << H();
    }
    // Right (+x) goes right on the screen and forward (+z) goes up, each within 20 degrees.
    void ExpectBoardDirectionsKept(const std::string& where) {
        const engine::Vector3 at = Character();
        const engine::Vector3 o = MainCamera()->WorldToScreenPoint(at);
        const engine::Vector3 r = MainCamera()->WorldToScreenPoint(at + engine::Vector3(1, 0, 0)) - o;
        const engine::Vector3 f = MainCamera()->WorldToScreenPoint(at + engine::Vector3(0, 0, 1)) - o;
        const float tan20 = 0.364f;
        EXPECT_TRUE(r.x > 0 && std::fabs(r.y) < tan20 * r.x) << where << ": right goes " << r.x << ", " << r.y;
        EXPECT_TRUE(f.y > 0 && std::fabs(f.x) < tan20 * f.y) << where << ": forward goes " << f.x << ", " << f.y;
    }
    // The camera stands outside every block and nothing drawn of a block lies between it and
    // the character.
    void ExpectClearLineToCharacter(const std::string& where) {
        const engine::Vector3 eye = brain->transform()->position();
        const engine::Vector3 body = Character() + engine::Vector3(0, 0.5f, 0);
        for (auto* block : engine->FindObjectsOfType<morvane::BlockController>())
            for (auto* mesh : block->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Bounds box = mesh->bounds();
                EXPECT_FALSE(box.Contains(eye)) << where << ": camera inside " << block->gameObject()->name;
                EXPECT_FALSE(Crosses(eye, body, box)) << where << ": " << block->gameObject()->name << " at "
                                                      << box.center.x << ", " << box.center.y << ", " << box.center.z;
            }
    }
    static bool Crosses(const engine::Vector3& a, const engine::Vector3& b, const engine::Bounds& box) {
        // Sampled every 2 cm along the line: a thin miss does not matter for what is seen.
        const int n = static_cast<int>(glm::length(b - a) / 0.02f);
        for (int i = 0; i <= n; ++i)
            if (box.Contains(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)))) return true;
        return false;
    }
    float W() const { return static_cast<float>(GetParam().w); }
    float H() const { return static_cast<float>(GetParam().h); }

    HoplarkGameSceneController* scene = nullptr;
    engine::CameraBrain* brain = nullptr;
};

TEST_P(CameraRigPictureTest, PlayShowsTheWholeBoardSteadilyAndTheFailureKeepsTheCharacterInSight) {
    ASSERT_TRUE(OpenGameWindow(GetParam().w, GetParam().h));
    const std::string tag = std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h);
    ASSERT_TRUE(engine->scenes.LoadSceneNow(content::GAME_SCENE));
    Step(2);
    scene = engine->FindObjectOfType<HoplarkGameSceneController>();
    brain = engine->FindObjectOfType<engine::CameraBrain>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(brain, nullptr);
    auto* m = MRVGameManager::Instance();
    while (engine::ui::PanelManager::NotificationCount() > 0) {
        engine::ui::PanelManager::CloseCurrentNotification();
        Step(30);
    }
    Step(60);
    Shot("camera_" + tag + "_menu");
    EXPECT_EQ(brain->LiveShot(), scene->lookDownCamera.Get());
    ExpectWholeBoardInView("menu");

    m->SetIsDemoMode(true);  // the continue offer stays open
    scene->PressArcadePlay();
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::PLAYING; }));
    Step(60);
    Shot("camera_" + tag + "_play_start");
    engine::VirtualCamera* playShot = brain->LiveShot();
    ASSERT_NE(playShot, nullptr);
    EXPECT_EQ(playShot->Group(), scene->clearShotCamera.Get());
    ExpectWholeBoardInView("start");
    ExpectBoardFillsThePicture("start");
    ExpectBoardDirectionsKept("start");
    // Hops in every direction: the same view all along.
    const engine::Key hops[] = {engine::Key::Right, engine::Key::Up, engine::Key::Left, engine::Key::Left,
                                engine::Key::Down, engine::Key::Up};
    int n = 0;
    for (engine::Key k : hops) {
        Hop(k);
        ASSERT_EQ(m->gameStatus(), AppGameStatus::PLAYING) << "hop " << n + 1;
        const std::string where = "hop " + std::to_string(++n);
        Shot("camera_" + tag + "_play_hop" + std::to_string(n));
        EXPECT_EQ(brain->LiveShot(), playShot) << where << ": " << brain->LiveShot()->gameObject()->name;
        ExpectWholeBoardInView(where);
        ExpectBoardDirectionsKept(where);
    }

    // Off the left edge of the board into the sea.
    for (int i = 0; i < 10 && m->gameStatus() == AppGameStatus::PLAYING; ++i) Hop(engine::Key::Left);
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::EVENT_DIE; }));
    Step(60);
    Shot("camera_" + tag + "_failure");
    EXPECT_EQ(brain->LiveCamera(), scene->zoomDieCamera.Get());
    ExpectClearLineToCharacter("failure");
    ASSERT_TRUE(StepUntil([&] { return m->gameStatus() == AppGameStatus::WAITCONTINUE; }));
    Step(60);
    Shot("camera_" + tag + "_continue");
    EXPECT_EQ(brain->LiveCamera(), scene->zoomDieCamera.Get());
    ExpectClearLineToCharacter("continue");
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, CameraRigPictureTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}));

}  // namespace
