#include "content/game_scene.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/ad_cards.hpp"
#include "content/characters.hpp"
#include "content/level_select_button.hpp"
#include "content/play_objects.hpp"
#include "content/scene_common.hpp"
#include "content/ui_sprites.hpp"
#include "core/fps_counter.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/safe_area.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/render/vcam/camera_brain.hpp"
#include "engine/render/vcam/clear_shot_camera.hpp"
#include "engine/ui/animated_text.hpp"
#include "engine/ui/panel_manager.hpp"
#include "engine/ui/ui_builder.hpp"
#include "level/level_controller.hpp"
#include "localization/ui_localizer.hpp"
#include "objects/player_controller_with_character_controller.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;
using morvane::HoplarkGameSceneController;
using Panel = HoplarkGameSceneController::PanelElement;

namespace {

const engine::Color INK{0.16f, 0.18f, 0.24f};
const engine::Color WHITE = engine::Color::White();
const engine::Vector3 BOARD_MIDDLE{3, 0.5f, 3};
// Canvas units kept free along the bottom of the safe area: the banner strip and a margin.
constexpr float BANNER_CLEARANCE = AD_BANNER_HEIGHT + 20;

// The narrowest vertical view of a board view in a wide window, as a share of its own.
constexpr float PLAY_VIEW_FLOOR = 0.54f;

engine::VirtualCamera* AddCamera(engine::Engine& e, const char* name, engine::Transform* parent, int priority,
                                 engine::Vector3 position, float fov, engine::Vector3 offset = {0, 0, 0},
                                 engine::Vector3 aim = BOARD_MIDDLE) {
    engine::SceneObject* o = e.CreateObject(name, parent);
    o->transform()->SetPosition(position);
    o->transform()->LookAt(aim);
    auto* cam = o->AddComponent<engine::VirtualCamera>();
    cam->priority = priority;
    cam->fieldOfView = fov;
    cam->followOffset = offset;
    cam->lookAtOffset = {0, 0.6f, 0};
    return cam;
}

// A camera that stands at followOffset from its follow target and aims at lookAtOffset from its
// look-at target, both taken with the share `track` of the targets' position per axis.
engine::VirtualCamera* AddTrackingCamera(engine::Engine& e, const char* name, engine::Transform* parent,
                                         engine::Vector3 offset, engine::Vector3 aim, engine::Vector3 track,
                                         float fov) {
    const engine::Vector3 at = BOARD_MIDDLE * track;
    engine::VirtualCamera* cam = AddCamera(e, name, parent, 10, at + offset, fov, offset, at + aim);
    cam->lookAtOffset = aim;
    cam->trackWeight = track;
    return cam;
}

engine::ClearShotCamera* AddGroup(engine::Engine& e, const char* name, engine::Transform* parent, int priority,
                                  engine::ClearShotCamera::ObstructionTest test) {
    auto* group = e.CreateObject(name, parent)->AddComponent<engine::ClearShotCamera>();
    group->priority = priority;
    group->lookAtOffset = {0, 0.6f, 0};
    group->obstructionTest = std::move(test);
    // Only a hidden target moves the shot to another child; how centred it is does not.
    group->switchMargin = 180;
    return group;
}

// Whether the segment from..to, short of its last 1% (which reaches into the target), crosses a
// block resting on the board; the board's cells are unit boxes around the stage's origin plus
// their cell position. Falling blocks, enemies and effects pass by, so they do not count.
bool RestingBlockCrosses(const engine::Vector3& stage, const engine::Vector3& from, const engine::Vector3& to) {
    using morvane::LevelController;
    const engine::Vector3 d = to - from;
    // Only the cells near the segment's box can be crossed: one cell of margin on each side
    // keeps the rounding of the slab test below out of the question.
    const int sizes[3] = {LevelController::BOARD_SIZE_X, LevelController::BOARD_SIZE_HIGH, LevelController::BOARD_SIZE_Z};
    int first[3], last[3];
    for (int i = 0; i < 3; ++i) {
        const float lo = std::fmin(from[i], to[i]) - stage[i] - 1.5f, hi = std::fmax(from[i], to[i]) - stage[i] + 1.5f;
        first[i] = 0;
        last[i] = sizes[i] - 1;
        if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
        if (lo > static_cast<float>(last[i]) || hi < 0) return false;
        first[i] = std::max(0, static_cast<int>(std::floor(lo)));
        last[i] = std::min(last[i], static_cast<int>(std::ceil(hi)));
    }
    // The slab test of a cell along one axis depends only on the cell's place along that axis:
    // each place's entry and exit (or, for a segment parallel to the axis, whether it lies within
    // the slab) is worked out once, and each cell combines its three.
    constexpr int MOST = std::max({LevelController::BOARD_SIZE_X, LevelController::BOARD_SIZE_HIGH, LevelController::BOARD_SIZE_Z});
    struct Slab {
        float near = 0, far = 0;
        bool within = true;  // for an axis the segment does not move along
    };
    Slab slabs[3][MOST];
    bool parallel[3];
    for (int i = 0; i < 3; ++i) {
        parallel[i] = std::fabs(d[i]) < 1e-7f;
        for (int k = first[i]; k <= last[i]; ++k) {
            const float centre = stage[i] + static_cast<float>(k);
            const float lo = centre - 0.5f, hi = centre + 0.5f;
            Slab& sl = slabs[i][k];
            if (parallel[i]) {
                sl.within = from[i] >= lo && from[i] <= hi;
                continue;
            }
            float n = (lo - from[i]) / d[i], f = (hi - from[i]) / d[i];
            if (n > f) std::swap(n, f);
            sl.near = n;
            sl.far = f;
        }
    }
    for (int x = first[0]; x <= last[0]; ++x)
        for (int y = first[1]; y <= last[1]; ++y)
            for (int z = first[2]; z <= last[2]; ++z) {
                const LevelController::Block& cell = LevelController::blocksMap[x][y][z];
                if (!cell.IsBlock() || cell.isDropping) continue;
                const int at[3] = {x, y, z};
                float t0 = 0, t1 = 0.99f;
                bool hit = true;
                for (int i = 0; i < 3 && hit; ++i) {
                    const Slab& sl = slabs[i][at[i]];
                    if (parallel[i]) {
                        hit = sl.within;
                        continue;
                    }
                    t0 = std::fmax(t0, sl.near);
                    t1 = std::fmin(t1, sl.far);
                    hit = t0 <= t1;
                }
                if (hit) return true;
            }
    return false;
}

ui::Panel* NewPanel(engine::Transform* parent, Panel which, bool shown) {
    ui::RectTransform* rect = build::NewFill(parent, std::string(HoplarkGameSceneController::ToString(which)));
    auto* panel = rect->gameObject()->AddComponent<ui::Panel>();
    panel->category = std::string(HoplarkGameSceneController::PanelCategory);
    rect->gameObject()->SetActive(shown);
    return panel;
}

ui::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                engine::Vector2 size, const std::string& text, int fontSize, engine::Color color = INK,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    ui::RectTransform* r = build::NewRect(parent, name, anchor, anchor, pos, size);
    return build::AddText(r, text, fontSize, color, align);
}

ui::AnimatedText* AnimatedLabel(engine::Transform* parent, const char* name, engine::Vector2 anchor,
                                engine::Vector2 pos, engine::Vector2 size, const std::string& text, int fontSize,
                                engine::Color color, float hideAfter) {
    ui::Text* t = Label(parent, name, anchor, pos, size, text, fontSize, color);
    auto* a = t->gameObject()->AddComponent<ui::AnimatedText>();
    a->hideAfterSeconds = hideAfter;
    return a;
}

ui::Button* Btn(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                const char* face, const std::string& label, std::function<void()> handler, int fontSize = 56,
                engine::Vector2 anchor = {0.5f, 0.5f}) {
    ui::Button* b = build::NewButton(parent, name, pos, size, UiSprite(face), label, fontSize, WHITE, anchor);
    b->AddListener(std::move(handler));
    return b;
}

// A bar: a dark back with a filled image on it, on an object of its own.
engine::SceneObject* NewBar(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                            engine::Vector2 size, float maxValue, bool whole) {
    ui::RectTransform* r = build::NewRect(parent, name, anchor, anchor, pos, size);
    build::AddImage(r, UiSprite("BarBack"), WHITE, ui::ImageType::Sliced);
    ui::RectTransform* fill = build::NewFill(r->transform(), "Fill", 6);
    ui::Image* fillImage = build::AddImage(fill, UiSprite("BarFill"), WHITE, ui::ImageType::Filled);
    auto* bar = r->gameObject()->AddComponent<ui::Bar>();
    bar->fillImage = fillImage;
    bar->wholeNumbers = whole;
    bar->SetRange(0, maxValue);
    bar->SetValue(0);
    return r->gameObject();
}

template <class F>
std::function<void()> Call(HoplarkGameSceneController* c, F f) {
    engine::Ref<HoplarkGameSceneController> self(c);
    return [self, f] {
        if (auto* p = self.Get()) (p->*f)();
    };
}

void BuildWorld(engine::Engine& e, HoplarkGameSceneController* c) {
    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({3, 12.5f, -8.2f});
    cam->transform()->LookAt({3, 0.5f, 1.2f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    cam->AddComponent<engine::CameraBrain>()->blendTime = 0.8f;
    cam->AddComponent<engine::PostEffect>()->SetEnabled(false);
    cam->AddComponent<engine::AudioListener>();

    engine::SceneObject* sun = e.CreateObject("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    c->directionLight = sun->AddComponent<engine::Light>();

    // The sea: a wide plane whose surface is the water line. It lets the sky (the camera's
    // background) shine through, so the sea follows the day-and-night colours, and a sunken
    // stage shows under its surface.
    engine::SceneObject* water = e.CreateObject("Water");
    water->transform()->SetPosition({3, -0.5f, 3});
    water->transform()->SetLocalScale({8, 1, 8});
    engine::Color sea =
        morvane::MRVGameManager::ToRGBColor(static_cast<uint32_t>(HoplarkGameSceneController::WaterColor::Morning));
    sea.a = 0.55f;
    auto mat = engine::Material::Create(sea, "Water");
    mat->transparent = true;
    water->AddComponent<engine::MeshRenderer>(engine::MeshKind::Plane, mat);
    c->water = water;

    c->stage = e.CreateObject("Stage");

    // The camera rig. The look-down view shows the whole board in the menu. In play two views
    // from behind the board, both facing along the board's forward axis so that the four jump
    // directions keep their screen directions, frame the whole board in portrait and landscape;
    // they take only a fifth of the character's moves across the board and none of its hops, so the
    // board stays put on screen. The clear-shot group shows the first while resting blocks leave
    // the character in sight, else the steeper second. The completion and failure views are
    // groups of two close views above the blocks: one from the front, one from nearly straight
    // above for a character deep among tall columns. The pause view looks over the board.
    engine::Transform* rig = e.CreateObject("CameraRig")->transform();
    // The look-down view aims in front of the board, so the board sits above the menu's buttons.
    c->lookDownCamera = AddCamera(e, "LookDownCamera", rig, 30, {3, 12.5f, -8.2f}, 55, {0, 0, 0}, {3, 0.5f, 1.2f});
    engine::Ref<engine::SceneObject> stage(c->stage.Get());
    auto hidesTarget = [stage](const engine::Vector3& from, const engine::Vector3& to, const engine::SceneObject*) {
        const engine::SceneObject* s = stage.Get();
        return RestingBlockCrosses(s ? s->transform()->position() : engine::Vector3(0), from, to);
    };
    auto* clearShot = AddGroup(e, "ClearShotCamera", rig, 10, hidesTarget);
    c->clearShotCamera = clearShot;
    const engine::Vector3 share{0.2f, 0, 0.2f};
    engine::Transform* follow = clearShot->transform();
    c->followCamera1 = AddTrackingCamera(e, "FollowCamera1", follow, {2.4f, 15.9f, -4.9f}, {2.4f, 0, 2.2f}, share, 60);
    c->followCamera2 = AddTrackingCamera(e, "FollowCamera2", follow, {2.4f, 16.5f, -0.5f}, {2.4f, 0, 2.4f}, share, 60);
    const engine::Vector3 full{1, 1, 1};
    auto* zoom = AddGroup(e, "ZoomCamera", rig, 1, hidesTarget);
    AddTrackingCamera(e, "ZoomFront", zoom->transform(), {0, 3.2f, -3.0f}, {0, 0.5f, 0}, full, 40);
    AddTrackingCamera(e, "ZoomAbove", zoom->transform(), {0, 6.5f, -1.1f}, {0, 0.5f, 0}, full, 40);
    c->zoomCamera = zoom;
    auto* zoomDie = AddGroup(e, "ZoomDieCamera", rig, 1, hidesTarget);
    AddTrackingCamera(e, "ZoomDieFront", zoomDie->transform(), {0, 6.5f, -3.2f}, {0, 0, -0.5f}, full, 55);
    AddTrackingCamera(e, "ZoomDieAbove", zoomDie->transform(), {0, 8.5f, -1.2f}, {0, 0, -0.5f}, full, 55);
    c->zoomDieCamera = zoomDie;
    // With no target yet each group takes its first child, the view it keeps while it can.
    for (engine::ClearShotCamera* g : {clearShot, zoom, zoomDie}) g->UpdateState();
    c->pauseCamera = AddCamera(e, "PauseCamera", rig, 1, {11, 10, -5}, 50);
    // The board views are framed across a 9:16 portrait screen; a wider screen keeps that
    // width of view, so that in a landscape window the board fills about two thirds of the
    // height instead of a third (the floor keeps its columns and the top panel clear).
    for (engine::VirtualCamera* v : {c->followCamera1.Get(), c->followCamera2.Get(), c->pauseCamera.Get()}) {
        v->fitAspect = 9.0f / 16.0f;
        v->minFieldOfView = v->fieldOfView * PLAY_VIEW_FLOOR;
    }
}

void BuildPanels(engine::Transform* root, HoplarkGameSceneController* c) {
    using C = HoplarkGameSceneController;
    // Menu: the title, the news ticker, the play buttons and the settings toggles.
    engine::Transform* menu = NewPanel(root, Panel::MenuPanel, true)->transform();
    Label(menu, "Title", {0.5f, 1}, {0, -300}, {1000, 200}, "Hoplark", 150, WHITE);
    c->infomationMessageFXText =
        AnimatedLabel(menu, "InformationText", {0.5f, 1}, {0, -460}, {980, 90}, "", 42, WHITE, -1);
    // The bottom BANNER_CLEARANCE units stay free for the advertisement banner; the privacy button
    // and the version sit in the top corners.
    Btn(menu, "ArcadeButton", {0, BANNER_CLEARANCE + 250}, {640, 170}, "ButtonGreen", "Play",
        Call(c, &C::PressArcadePlay), 72, {0.5f, 0});
    Btn(menu, "ChallengeButton", {-170, BANNER_CLEARANCE + 75}, {320, 130}, "ButtonBlue", "Challenge",
        Call(c, &C::PressShowSelectLevel), 44, {0.5f, 0});
    Btn(menu, "TutorialButton", {170, BANNER_CLEARANCE + 75}, {320, 130}, "ButtonOrange", "Tutorial",
        Call(c, &C::PressTutorial), 44, {0.5f, 0});
    Btn(menu, "PlayerSelectButton", {0, BANNER_CLEARANCE + 410}, {480, 110}, "ButtonOrange", "Characters",
        Call(c, &C::PressPlayerSelect), 52, {0.5f, 0});
    Btn(menu, "PrivacyPolicyButton", {-200, -80}, {340, 100}, "ButtonGrey", "Privacy",
        Call(c, &C::OpenPrivacyPolicyPage), 40, {1, 1});
    ui::RectTransform* toggles =
        build::NewRect(menu, "Switches", {0.5f, 0}, {0.5f, 0}, {0, BANNER_CLEARANCE + 670}, {800, 260});
    AddSettingsToggles(toggles->transform());
    c->versionText =
        Label(menu, "VersionText", {0, 1}, {200, -120}, {360, 60}, "", 32, WHITE, ui::TextAnchor::MiddleLeft);

    // Play: score, level, crystals and the pause button, all in the top fifth of the screen.
    engine::Transform* play = NewPanel(root, Panel::PlayingPanel, false)->transform();
    c->scoreText = Label(play, "ScoreText", {0, 1}, {260, -90}, {440, 110}, "0", 80, WHITE, ui::TextAnchor::MiddleLeft);
    c->levelText = Label(play, "LevelText", {0.5f, 1}, {0, -90}, {360, 100}, "", 60, WHITE);
    Btn(play, "PauseButton", {-110, -100}, {150, 150}, "ButtonGrey", "II", Call(c, &C::PressPause), 64, {1, 1});
    Label(play, "CrystalCaption", {0.5f, 1}, {-290, -220}, {220, 56}, "Crystals", 40, WHITE,
          ui::TextAnchor::MiddleRight);
    c->crystalCounterSlider = NewBar(play, "CrystalCounterSlider", {0.5f, 1}, {100, -220}, {540, 56},
                                     static_cast<float>(morvane::LevelController::NEED_BREAK_BLOCK), true);

    // Pause: resume or back to the menu.
    engine::Transform* pause = NewPanel(root, Panel::PausePanel, false)->transform();
    Label(pause, "PauseTitle", {0.5f, 0.5f}, {0, 260}, {800, 160}, "Pause", 110, WHITE);
    ui::Button* resume =
        Btn(pause, "ResumeButton", {0, 40}, {560, 160}, "ButtonGreen", "Resume", Call(c, &C::PressResume), 64);
    // The language table has this label's text, so it follows the current language.
    if (auto* label = resume->gameObject()->GetComponentInChildren<ui::Text>(true))
        label->gameObject()->AddComponent<AutoLocalization::TextLocalizer>(
            AutoLocalization::LocalizedTextKey::btnResumeUp);
    Btn(pause, "MenuButton", {0, -160}, {560, 160}, "ButtonGrey", "Menu", Call(c, &C::PressMenu), 64);

    // Result of an arcade run.
    engine::Transform* over = NewPanel(root, Panel::GameOverPanel, false)->transform();
    ui::RectTransform* card = build::NewRect(over, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {860, 700});
    build::AddImage(card, UiSprite("Panel"), WHITE, ui::ImageType::Sliced);
    Label(card->transform(), "ResultTitle", {0.5f, 1}, {0, -90}, {760, 120}, "Result", 84);
    c->gameOverLevelText = Label(card->transform(), "GameOverLevelText", {0.5f, 1}, {0, -210}, {760, 90}, "", 60);
    c->gameOverScoreText = AnimatedLabel(card->transform(), "GameOverScoreText", {0.5f, 0.5f}, {0, -10}, {760, 150},
                                         "0", 120, INK, -1);
    Label(card->transform(), "BestCaption", {0.5f, 0}, {-130, 110}, {300, 80}, "Best", 48);
    c->gameOverBestScoreText = AnimatedLabel(card->transform(), "GameOverBestScoreText", {0.5f, 0}, {130, 110},
                                             {300, 80}, "0", 56, INK, -1);
    Btn(over, "RetryButton", {-180, -380}, {320, 150}, "ButtonGreen", "Retry", Call(c, &C::PressArcadePlay), 56);
    Btn(over, "MenuButton", {180, -380}, {320, 150}, "ButtonGrey", "Menu", Call(c, &C::PressMenu), 56);
    Btn(over, "ShareButton", {0, -560}, {320, 120}, "ButtonBlue", "Share", Call(c, &C::PressShare), 48);

    // The continue (arcade) or retry (challenge) offer with its countdown.
    engine::Transform* cont = NewPanel(root, Panel::ContinuePanel, false)->transform();
    ui::Button* offer = Btn(cont, "ContinueButton", {0, -330}, {620, 180}, "ButtonGreen", "Continue",
                            Call(c, &C::PressContinue), 68);
    c->continueText = offer->transform()->Find("Label")->gameObject()->GetComponent<ui::Text>();
    c->continueTimerSlider = NewBar(cont, "ContinueTimerSlider", {0.5f, 0.5f}, {0, -470}, {620, 48}, 1, false);
    Btn(cont, "SkipButton", {0, -620}, {420, 130}, "ButtonGrey", "Skip", Call(c, &C::PressSkip), 52);

    // The level select after a tutorial or a challenge: hearts and the next play.
    ui::Panel* selectPanel = NewPanel(root, Panel::SelectLevelPanel, false);
    // The grid is emptied whenever the panel is refreshed and filled again whenever it is shown.
    selectPanel->onShow.push_back(Call(c, &C::ResetLevelListPosition));
    engine::Transform* select = selectPanel->transform();
    Label(select, "SelectTitle", {0.5f, 1}, {0, -300}, {900, 140}, "Challenge", 100, WHITE);
    // The hearts: a heart in front of their bar.
    ui::RectTransform* heart = build::NewRect(select, "HeartIcon", {0.5f, 1}, {0.5f, 1}, {-230, -430}, {90, 90});
    build::AddImage(heart, UiSprite("HeartRed"));
    c->heartCounterSlider = NewBar(select, "HeartCounterSlider", {0.5f, 1}, {50, -430}, {360, 60},
                                   static_cast<float>(morvane::AppGlobalScoreInfo::MAX_HEART), true);
    ui::RectTransform* list = build::NewRect(select, "ScrollView", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 760});
    c->scrollView = list->gameObject();
    // A dark backing keeps the numbers readable over the board.
    build::AddImage(list, UiSprite("PanelDark"), WHITE, ui::ImageType::Sliced);
    list->gameObject()->AddComponent<ui::RectMask>();
    // The grid's rectangle hangs from the top of the view; its height follows the level count.
    ui::RectTransform* grid =
        build::NewRect(list->transform(), "LevelSelectButtonPanel", {0, 1}, {1, 1}, {0, 0}, {0, 150}, {0.5f, 1});
    auto* layout = grid->gameObject()->AddComponent<ui::GridLayout>();
    layout->cellSize = {LEVEL_BUTTON_WIDTH, LEVEL_BUTTON_HEIGHT};
    layout->spacing = {LEVEL_BUTTON_SPACING * 2, LEVEL_BUTTON_SPACING};
    layout->columns = 5;
    layout->paddingTop = 20;
    auto* scroll = list->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = grid;
    c->levelSelectButtonPanel = grid->gameObject();
    c->NextPlayButton = Btn(select, "NextPlayButton", {0, BANNER_CLEARANCE + 250}, {560, 160}, "ButtonGreen", "Play",
                            Call(c, &C::PressPlay), 64, {0.5f, 0})
                            ->gameObject();
    c->GetHeartButton = Btn(select, "GetHeartButton", {0, BANNER_CLEARANCE + 250}, {560, 160}, "ButtonOrange",
                            "Get hearts", Call(c, &C::pressGetHeart), 56, {0.5f, 0})
                            ->gameObject();
    // Opened from the menu the graph is still in the menu state, which takes no GoMenu: the menu
    // panel comes back by itself.
    engine::Ref<C> self(c);
    Btn(
        select, "MenuButton", {0, BANNER_CLEARANCE + 80}, {420, 130}, "ButtonGrey", "Menu",
        [self] {
            auto* p = self.Get();
            if (!p) return;
            if (p->fsm && p->fsm->CurrentState() == "FcmMenu")
                ui::PanelManager::ShowOnly(std::string(C::PanelCategory), std::string(C::ToString(Panel::MenuPanel)));
            else
                p->PressMenu();
        },
        52, {0.5f, 0});

    // The big messages of a run, shown a moment over everything.
    c->startMessage = AnimatedLabel(root, "StartMessage", {0.5f, 0.5f}, {0, 200}, {1000, 220}, "Start!", 150,
                                    WHITE, 1.0f);
    c->completeMessage = AnimatedLabel(root, "CompleteMessage", {0.5f, 0.5f}, {0, 200}, {1000, 220}, "Complete!",
                                       140, {1, 0.85f, 0.3f}, 1.5f);
    c->failedMessage = AnimatedLabel(root, "FailedMessage", {0.5f, 0.5f}, {0, 200}, {1000, 220}, "Failed", 150,
                                     {1, 0.4f, 0.4f}, 1.5f);
    for (const auto* label : {c->startMessage.Get(), c->completeMessage.Get(), c->failedMessage.Get()})
        label->gameObject()->SetActive(false);
}

}  // namespace

void BuildGameScene(engine::Engine& e) {
    RegisterUiSprites();
    AddGameManager(e);
    // Like the manager, this copy only stays when the scene is started without the boot scene.
    AddAdsController(e);
    AddEffectTemplates(e);
    RegisterPlayObjectItems(engine::ObjectPool::Instance());
    PreparePlayObjects(engine::ObjectPool::Instance());
    RegisterCharacterItems(engine::ObjectPool::Instance());
    RegisterLevelSelectButton(engine::ObjectPool::Instance());
    // A drop onto a warp block forgets the touch in progress.
    morvane::PlayerControllerWithCharacterController::resetPress = &HoplarkGameSceneController::resetPress;

    engine::SceneObject* controllerObject = e.CreateObject("HoplarkGameSceneController");
    controllerObject->transform()->SetPosition(morvane::LevelController::BOARD_CENTER);
    auto* controller = controllerObject->AddComponent<HoplarkGameSceneController>();
    BuildWorld(e, controller);

    engine::SceneObject* canvas = build::NewCanvas("GameCanvas");
    ui::RectTransform* safe = build::NewFill(canvas->transform(), "SafeArea");
    safe->gameObject()->AddComponent<morvane::SafeArea>();
    ui::RectTransform* fpsRect = build::NewRect(safe->transform(), "FPS", {0, 1}, {0, 1}, {20, -20}, {500, 60}, {0, 1});
    fpsRect->gameObject()->AddComponent<FPSCounter>()->FPSText =
        build::AddText(fpsRect, "", 36, WHITE, ui::TextAnchor::MiddleLeft);
    BuildPanels(safe->transform(), controller);

    // The flow graph goes after the controller on its object, so it starts after the controller's start-up.
    auto* graph = controllerObject->AddComponent<engine::FlowGraph>();
    graph->LoadResource(HoplarkGameSceneController::FSMreferenceName, controller->FlowActions());
}

}  // namespace content
