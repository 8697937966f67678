/*
 * Builds three sample scenes from a common kit: an orthographic camera with a light, a canvas with
 * its controller and title bar, and buttons that call the controller. Each builder makes the
 * camera first, then the managers, then the screen, and fills in texts and buttons last because
 * they need the controller pointer that AddScreen hands back. The game and board scenes also
 * register the pooled faces, pieces and panels. RegisterSampleScenes ties the builders to their
 * scene names.
 */
#include "content/sample_scenes.hpp"

#include <iterator>
#include <string>

#include "content/ad_cards.hpp"
#include "content/game_manager_object.hpp"
#include "content/ui_sprites.hpp"
#include "core/app_types.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/safe_area.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/ui_builder.hpp"
#include "records/app_game_score.hpp"
#include "records/app_score_info.hpp"
#include "samples/sample_pool_object_controller.hpp"
#include "samples/sample_scene_controllers.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;
using morvane::AppScene;

namespace {

const engine::Color INK{0.16f, 0.18f, 0.24f};
const engine::Color WHITE = engine::Color::White();

// Shows the run's score and the mode's best, so that a press of "Post Score" can be seen.
class SampleScoreLabel : public engine::Component {
public:
    engine::Ref<ui::Text> label;
    void OnTick() override {
        morvane::MRVGameManager* m = morvane::MRVGameManager::Instance();
        // The component may tick before the manager exists or has its records, so it waits and
        // tries again on the next tick.
        if (!m || !m->hasRecords() || !label) return;
        const int64_t score = m->gameScore().score;
        const int64_t best = m->getBestScore();
        // The text is rebuilt only when one of the two numbers has changed, which saves making and
        // setting a string on each tick.
        if (score == shownScore_ && best == shownBest_) return;
        shownScore_ = score;
        shownBest_ = best;
        label->SetText("Score " + std::to_string(score) + "   Best " + std::to_string(best));
    }

private:
    // Both start at -1 so that a first reading of 0 and 0 still counts as a change and is drawn.
    int64_t shownScore_ = -1;
    int64_t shownBest_ = -1;
};

// An orthographic camera on the z axis looking at the plane z = 0 from the given distance.
engine::SceneObject* AddCamera(engine::Engine& e, engine::Color background, float orthographicSize, float distance) {
    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // The camera looks along positive z, so a smaller z is nearer to it. The projection is
    // orthographic: the distance decides what lies in front of the camera, not how large it
    // appears.
    cam->transform()->SetPosition({0, 0, -distance});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    camera->orthographic = true;
    // This is half the height of the view, so 5 shows 10 world units from top to bottom.
    camera->orthographicSize = orthographicSize;
    cam->AddComponent<engine::AudioListener>();
    engine::SceneObject* light = e.CreateObject("Directional Light");
    light->transform()->SetEulerAngles({40, 20, 0});
    light->AddComponent<engine::Light>();
    return cam;
}

// The canvas with its controller and a safe-area frame; returns the frame.
template <class Controller>
engine::Transform* AddScreen(const std::string& name, const std::string& title, Controller** controller) {
    // The controller goes on the canvas itself and its pointer is written through the last
    // argument, so the caller's variable can be used only after this returns. Callers place their
    // own texts and buttons under the returned frame, which keeps them in the safe area.
    engine::SceneObject* canvas = build::NewCanvas(name);
    *controller = canvas->AddComponent<Controller>();
    ui::RectTransform* safe = build::NewFill(canvas->transform(), "SafeArea");
    safe->gameObject()->AddComponent<morvane::SafeArea>();
    // The anchors stretch from the left to the right edge, so a width of 0 means the full width.
    // The bar takes up 40 to 190 units below the top, and rows added by the scenes have to start
    // lower.
    ui::RectTransform* head = build::NewRect(safe->transform(), "Title", {0, 1}, {1, 1}, {0, -40}, {0, 150}, {0.5f, 1});
    build::AddImage(head, UiSprite("PanelDark"), WHITE, ui::ImageType::Sliced);
    ui::RectTransform* text = build::NewFill(head->transform(), "Label");
    build::AddText(text, title, 80, WHITE);
    return safe->transform();
}

// Adds a button of fixed size with its action. The callers here pass {0.5, 0} as anchor, so their
// y counts up from the bottom edge; with the default it would count from the middle.
template <class F>
ui::Button* AddButton(engine::Transform* parent, const char* name, const char* label, engine::Vector2 pos,
                      const char* face, F&& onClick, engine::Vector2 anchor = {0.5f, 0.5f}) {
    ui::Button* b = build::NewButton(parent, name, pos, {620, 120}, UiSprite(face), label, 48, WHITE, anchor);
    b->AddListener(std::forward<F>(onClick));
    return b;
}

// Creates a part under the given parent with a material of its own. Unlit suits flat marks such as
// eyes and panels, whose colour should not depend on the light.
engine::SceneObject* AddMesh(engine::SceneObject& parent, const char* name, engine::MeshKind kind, engine::Color color,
                             engine::Vector3 position, engine::Vector3 scale, bool unlit) {
    engine::SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    auto material = engine::Material::Create(color, name);
    material->unlit = unlit;
    o->AddComponent<engine::MeshRenderer>(kind, material);
    return o;
}

}  // namespace

// Each item is tested separately, so both scenes that need the pool can call this and the second
// call changes nothing. The controller component goes on the pooled root and the meshes on
// children.
void RegisterSamplePoolItems() {
    auto& pool = engine::ObjectPool::Instance();
    if (!pool.IsRegistered(morvane::SampleGameSceneController::FACE_ITEM)) {
        // A smiling face, 140 units (pixels in the sample game scene) across.
        pool.Register(SAMPLE_POOL_CATEGORY, morvane::SampleGameSceneController::FACE_ITEM, [](engine::SceneObject& o) {
            o.AddComponent<morvane::SamplePoolObjectController>();
            engine::SceneObject* face = AddMesh(o, "Face", engine::MeshKind::Sphere, engine::Color(1.0f, 0.82f, 0.2f),
                                                {0, 0, 0}, {140, 140, 140}, false);
            // The eyes are children of the face and shrink or grow with its scale of 140: x 0.18
            // is about 25 units from the middle, and z -0.42 puts them on the side toward the
            // camera.
            for (float x : {-0.18f, 0.18f})
                AddMesh(*face, "Eye", engine::MeshKind::Sphere, INK, {x, 0.14f, -0.42f}, {0.16f, 0.2f, 0.16f}, true);
            AddMesh(*face, "Mouth", engine::MeshKind::Box, INK, {0, -0.2f, -0.45f}, {0.4f, 0.07f, 0.05f}, true);
        });
    }
    if (!pool.IsRegistered(morvane::SampleBoardGameSceneController::PIECE_ITEM)) {
        // A dark disc lying on the board's plane, toward the camera.
        pool.Register(SAMPLE_POOL_CATEGORY, morvane::SampleBoardGameSceneController::PIECE_ITEM, [](engine::SceneObject& o) {
            o.AddComponent<morvane::SamplePoolObjectController>();
            // The piece is centred at z -0.2 and the panel at 0.2, and the camera looks from
            // negative z, so the piece is drawn in front.
            engine::SceneObject* disc = AddMesh(o, "Piece", engine::MeshKind::Cylinder, engine::Color(0.12f, 0.12f, 0.14f),
                                                {0, 0, -0.2f}, {0.72f, 0.2f, 0.72f}, false);
            // A cylinder stands along y; a quarter turn about x points its axis along z, so the
            // camera sees the round face and not the edge.
            disc->transform()->SetLocalEulerAngles({90, 0, 0});
        });
    }
    if (!pool.IsRegistered(morvane::SampleBoardGameSceneController::PANEL_ITEM)) {
        // A green square behind the pieces, a little smaller than its cell so the lines show.
        pool.Register(SAMPLE_POOL_CATEGORY, morvane::SampleBoardGameSceneController::PANEL_ITEM, [](engine::SceneObject& o) {
            // Panels carry a different controller from faces and pieces, though all three share
            // one pool category.
            o.AddComponent<morvane::SamplePoolPanelObjectController>();
            AddMesh(o, "Panel", engine::MeshKind::Quad, engine::Color(0.16f, 0.55f, 0.3f), {0, 0, 0.2f}, {0.94f, 0.84f, 1},
                    true);
        });
    }
}

void BuildSampleMenuScene(engine::Engine& e) {
    RegisterUiSprites();
    // The view here is 10 units high, but the menu is made of canvas elements, so this mainly sets
    // the background colour.
    AddCamera(e, engine::Color(0.93f, 0.9f, 0.84f), 5, 10);
    AddGameManager(e);
    // Started on its own, the sample menu is the run's first scene and brings the advertisements.
    AddAdsController(e);
    morvane::SampleMenuSceneController* c = nullptr;
    engine::Transform* safe = AddScreen("SampleMenu", "Sample Menu", &c);

    // The anchors span the full width, and a width of -80 makes the row 80 units narrower than the
    // frame. The rows below follow the same pattern at steps of 65.
    ui::RectTransform* version = build::NewRect(safe, "Version", {0, 1}, {1, 1}, {0, -235}, {-80, 60});
    c->versionText = build::AddText(version, "", 40, INK);
    ui::RectTransform* score = build::NewRect(safe, "Score", {0, 1}, {1, 1}, {0, -300}, {-80, 70});
    score->gameObject()->AddComponent<SampleScoreLabel>()->label = build::AddText(score, "", 54, INK);
    ui::RectTransform* news = build::NewRect(safe, "Information", {0, 1}, {1, 1}, {0, -365}, {-80, 60});
    c->infomationMessageText = build::AddText(news, "", 40, INK);

    // One line of the button table. The action is a pointer to a member function, so a single loop
    // can wire buttons that call different methods.
    struct Row {
        const char* name;
        const char* label;
        const char* face;
        void (morvane::SampleMenuSceneController::*press)();
    };
    const Row rows[] = {
        {"PostScoreButton", "Post Score +10", "ButtonGreen", &morvane::SampleMenuSceneController::PressPostScore},
        {"PlaySEButton", "Play Sound", "ButtonBlue", &morvane::SampleMenuSceneController::PressPlaySE},
        {"ReadFileButton", "Read Files", "ButtonBlue", &morvane::SampleMenuSceneController::PressReadFile},
        {"RemoteConfigButton", "Remote Config", "ButtonGrey", &morvane::SampleMenuSceneController::PressRemoteConfig},
        {"GameSceneButton", "Game Scene", "ButtonOrange", &morvane::SampleMenuSceneController::PressMoveGameScene},
        {"BoardSceneButton", "Board Scene", "ButtonOrange", &morvane::SampleMenuSceneController::PressMoveBoardGameScene},
    };
    // Six rows (button centres) between the information line and the banner.
    float y = AD_BANNER_HEIGHT + 110;
    // The rows are placed from the last to the first because y starts at the bottom: Board Scene
    // gets the lowest place and Post Score, five steps of 160 higher, the top one. The screen thus
    // reads in the order of the table.
    for (int i = static_cast<int>(std::size(rows)) - 1; i >= 0; --i) {
        const Row& r = rows[i];
        // The listener copies the member pointer out of the row, since the table is a local array
        // and is gone when the button is pressed. The controller it calls lives on the same canvas
        // as the button.
        AddButton(safe, r.name, r.label, {0, y}, r.face, [c, press = r.press] { (c->*press)(); }, {0.5f, 0});
        y += 160;
    }
}

// Half the screen height as camera size makes the view as many units high as the screen has
// pixels: 1920 pixels give a size of 960. The size is taken once here, so a later change of screen
// height does not alter it. The distance of 500 leaves depth for faces 140 units across.
void BuildSampleGameScene(engine::Engine& e) {
    RegisterUiSprites();
    RegisterSamplePoolItems();
    // Faces are placed in screen pixels around the centre: one world unit is one pixel.
    AddCamera(e, engine::Color(0.55f, 0.78f, 0.93f), static_cast<float>(engine::Screen::height()) * 0.5f, 500);
    AddGameManager(e);
    morvane::SampleGameSceneController* c = nullptr;
    AddAdsController(e);
    engine::Transform* safe = AddScreen("SampleGame", "Sample Game", &c);
    const float bottom = AD_BANNER_HEIGHT + 110;  // the lowest button's centre
    // The three buttons stand 170 units apart and are 120 high, which leaves gaps of 50. They are
    // stacked upward from the one above the banner.
    AddButton(safe, "SpawnFaceButton", "Spawn Face", {0, bottom + 340}, "ButtonGreen", [c] { c->PressSpwanFace(); },
              {0.5f, 0});
    AddButton(safe, "DialogButton", "Dialog", {0, bottom + 170}, "ButtonBlue", [c] { c->PressDialog(); }, {0.5f, 0});
    AddButton(safe, "MenuButton", "Menu", {0, bottom}, "ButtonOrange", [c] { c->PressMoveGameScene(); }, {0.5f, 0});
}

void BuildSampleBoardGameScene(engine::Engine& e) {
    RegisterUiSprites();
    // The pieces and panels must be known to the pool before the controller asks for them, so they
    // are registered before it is created.
    RegisterSamplePoolItems();
    // The board spans x -4..4 and y -2.7..4.6 around the camera's point: a half-height of 8.5 leaves
    // room for the hint above it and for the buttons and the banner below it on a tall screen.
    AddCamera(e, engine::Color(0.2f, 0.24f, 0.3f), 8.5f, 10);
    AddGameManager(e);
    morvane::SampleBoardGameSceneController* c = nullptr;
    AddAdsController(e);
    engine::Transform* safe = AddScreen("SampleBoard", "Sample Board", &c);
    // The hint starts below the title bar, which ends 190 units from the top.
    ui::RectTransform* hint = build::NewRect(safe, "Hint", {0, 1}, {1, 1}, {0, -235}, {-80, 60});
    build::AddText(hint, "Press a cell to put a piece on it", 42, WHITE);
    const float bottom = AD_BANNER_HEIGHT + 110;  // the lowest button's centre
    AddButton(safe, "SpawnPieceButton", "Spawn Piece", {0, bottom + 160}, "ButtonGreen", [c] { c->PressSpwanFace(); },
              {0.5f, 0});
    AddButton(safe, "MenuButton", "Menu", {0, bottom}, "ButtonOrange", [c] { c->PressMoveGameScene(); }, {0.5f, 0});
}

// Stores each builder under the text form of its AppScene value, so a scene is found only by a
// name that ToString also produces. The builders are passed as functions and not called here.
void RegisterSampleScenes(engine::Engine& e) {
    e.scenes.Register(std::string(morvane::ToString(AppScene::SampleMenuScene)), BuildSampleMenuScene);
    e.scenes.Register(std::string(morvane::ToString(AppScene::SampleGameScene)), BuildSampleGameScene);
    e.scenes.Register(std::string(morvane::ToString(AppScene::SampleBoardGameScene)), BuildSampleBoardGameScene);
}

}  // namespace content
