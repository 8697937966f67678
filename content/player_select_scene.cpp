/*
 * Lays out the character choice as a row and column grid of slots, each with a pedestal, a model
 * and a lock, under a canvas with a title, a hint and a back button. Two small components on each
 * slot tie it together: one turns a nearby touch into the model's OnTap, the other shows the lock
 * whenever the model is inactive. This code does not decide who is owned; it reads that from the
 * model's active state. The back button goes to the scene controller.
 */
#include "content/player_select_scene.hpp"

#include <cmath>
#include <string>

#include "content/ad_cards.hpp"
#include "content/character_models.hpp"
#include "content/scene_common.hpp"
#include "content/ui_sprites.hpp"
#include "core/fps_counter.hpp"
#include "core/safe_area.hpp"
#include "core/toutch_util.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/ui/ui_builder.hpp"
#include "scenes/hoplark_player_select_scene_controller.hpp"
#include "scenes/player_select_controller.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;
using morvane::PlayerSelectController;
using morvane::PlayerType;

namespace {

const engine::Color WHITE = engine::Color::White();

// A tap near a model's middle on the screen chooses it (within this share of the screen height).
constexpr float TAP_RADIUS = 0.07f;

// Turns a touch that begins near the model into the model's tap.
class ModelTapTarget : public engine::Component {
public:
    engine::Ref<PlayerSelectController> model;
    void OnTick() override {
        auto* c = model.Get();
        // Only the frame in which a touch begins counts, so holding or dragging a finger does not
        // choose again.
        if (!c || morvane::ToutchUtil::GetTouch() != morvane::TouchInfo::Began) return;
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        engine::Transform* t = c->transform();
        // The point aimed at lies 0.3 of the model's height scale above its position: 0.3 units at
        // scale 1, 0.6 at scale 2. The tap area thus follows a model that is resized.
        const engine::Vector3 middle = t->position() + engine::Vector3(0, 0.5f * t->localScale().y * 0.6f, 0);
        const engine::Vector3 p = cam->WorldToScreenPoint(middle);
        const engine::Vector3 touch = morvane::ToutchUtil::GetTouchPosition();
        // Scaling by the screen height keeps the target the same share of the picture: on a screen
        // 1920 pixels high the radius is about 134 pixels.
        const float radius = TAP_RADIUS * static_cast<float>(engine::Screen::height());
        // A point behind the camera can still project to screen coordinates, so p.z must be
        // positive before the distance means anything. There is no test against the model's shape
        // or against what covers it.
        if (p.z > 0 && std::hypot(touch.x - p.x, touch.y - p.y) <= radius) c->OnTap();
    }
};

// Shows the lock over a pedestal whose character is not owned (the model itself stays hidden).
class LockedSlot : public engine::Component {
public:
    engine::Ref<engine::SceneObject> modelObject;
    engine::Ref<engine::SceneObject> lockObject;
    void OnLateTick() override {
        auto* m = modelObject.Get();
        auto* l = lockObject.Get();
        // If either object is gone there is nothing to keep in step, so the slot is left as it is.
        if (!m || !l) return;
        // The model's own active flag is the whole signal: whatever hides the model brings up the
        // lock, and showing it again takes the lock away.
        const bool locked = !m->activeSelf();
        // SetActive is called on a change of state and not in each frame.
        if (l->activeSelf() != locked) l->SetActive(locked);
    }
};

// Makes one coloured mesh under a parent, with a material of its own named after the part, so
// recolouring one slot's shape leaves the others alone.
engine::SceneObject* Shape(engine::Engine& e, const char* name, engine::Transform* parent, engine::MeshKind mesh,
                           engine::Color color, engine::Vector3 position, engine::Vector3 scale) {
    engine::SceneObject* o = e.CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    o->AddComponent<engine::MeshRenderer>(mesh, engine::Material::Create(color, name));
    return o;
}

}  // namespace

void BuildSelectableModel(engine::SceneObject& object, PlayerType type) { BuildCharacterModel(object, type); }

void BuildPlayerSelectScene(engine::Engine& e) {
    RegisterUiSprites();

    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 9, -21});
    cam->transform()->LookAt(engine::Vector3{0, 1.6f, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 46;
    camera->backgroundColor = engine::Color(0.47f, 0.67f, 1.0f);
    cam->AddComponent<engine::PostEffect>()->SetEnabled(false);
    cam->AddComponent<engine::AudioListener>();

    // The manager comes with the first scene; this copy only stands in when the scene is started directly.
    AddGameManager(e);

    engine::SceneObject* sun = e.CreateObject("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();

    auto* controller =
        e.CreateObject("HoplarkPlayerSelectSceneController")->AddComponent<morvane::HoplarkPlayerSelectSceneController>();

    // Three columns, two rows, each character on its pedestal.
    engine::Transform* stage = e.CreateObject("Characters")->transform();
    // The index is cast straight to PlayerType, so the types must run from 0 to PLAYER_TYPE_COUNT
    // - 1 without gaps.
    for (int i = 0; i < morvane::PLAYER_TYPE_COUNT; ++i) {
        const auto type = static_cast<PlayerType>(i);
        // The remainder picks the column and the quotient the row: index 0 lands at x -3.1, z 3.5,
        // and index 4 in the middle column of the nearer row, at x 0, z -3.5.
        const engine::Vector3 at{-3.1f + 3.1f * static_cast<float>(i % 3), 0, 3.5f - 7.0f * static_cast<float>(i / 3)};
        engine::SceneObject* slot = e.CreateObject("Slot", stage);
        slot->transform()->SetLocalPosition(at);
        // Half a unit thick and centred at -0.25, the pedestal has its top at y 0, where the
        // model's origin stands.
        Shape(e, "Pedestal", slot->transform(), engine::MeshKind::Cylinder, engine::Color(0.93f, 0.9f, 0.82f),
              {0, -0.25f, 0}, {2.6f, 0.5f, 2.6f});
        engine::SceneObject* lock = Shape(e, "Lock", slot->transform(), engine::MeshKind::Box,
                                          engine::Color(0.35f, 0.37f, 0.42f), {0, 0.9f, 0}, {1.2f, 1.2f, 0.5f});
        // The shackle is a child of the lock, so it appears and disappears with it. Its numbers
        // are also multiplied by the lock's scale: 0.7 up becomes 0.84 units above the lock's
        // centre.
        Shape(e, "Shackle", lock->transform(), engine::MeshKind::Cylinder, engine::Color(0.6f, 0.62f, 0.66f),
              {0, 0.7f, 0}, {0.6f, 0.5f, 0.4f});
        lock->SetActive(false);

        engine::SceneObject* model = e.CreateObject(std::string(morvane::ToString(type)), slot->transform());
        BuildSelectableModel(*model, type);
        auto* select = model->AddComponent<PlayerSelectController>();
        select->playerType = type;
        // Both helpers sit on the slot, which this code leaves active, and not on the model or the
        // lock, which get switched off.
        auto* tap = slot->AddComponent<ModelTapTarget>();
        tap->model = select;
        auto* locked = slot->AddComponent<LockedSlot>();
        locked->modelObject = model;
        locked->lockObject = lock;
    }

    engine::SceneObject* canvas = build::NewCanvas("PlayerSelectCanvas");
    ui::RectTransform* safe = build::NewFill(canvas->transform(), "SafeArea");
    safe->gameObject()->AddComponent<morvane::SafeArea>();
    ui::RectTransform* fpsRect = build::NewRect(safe->transform(), "FPS", {0, 1}, {0, 1}, {20, -20}, {500, 60}, {0, 1});
    fpsRect->gameObject()->AddComponent<FPSCounter>()->FPSText =
        build::AddText(fpsRect, "", 36, WHITE, ui::TextAnchor::MiddleLeft);
    ui::RectTransform* title = build::NewRect(safe->transform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -200}, {1000, 160});
    build::AddText(title, "Characters", 110, WHITE);
    ui::RectTransform* hint = build::NewRect(safe->transform(), "Hint", {0.5f, 1}, {0.5f, 1}, {0, -320}, {1000, 80});
    build::AddText(hint, "Tap a character to play it", 48, WHITE);
    engine::Ref<morvane::HoplarkPlayerSelectSceneController> self(controller);
    // Above the advertisement banner along the bottom edge.
    build::NewButton(safe->transform(), "BackButton", {0, AD_BANNER_HEIGHT + 100}, {520, 160}, UiSprite("ButtonGreen"),
                     "Back", 64, WHITE, {0.5f, 0})
        ->AddListener([self] {
            if (auto* c = self.Get()) c->PressMoveGameScene();
        });
}

}  // namespace content
