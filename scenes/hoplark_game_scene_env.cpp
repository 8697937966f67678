// The day-and-night cycle of the light and the sky, and the news ticker of the menu.
#include "core/mrv_game_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/animated_text.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace morvane {

// White stands in for a missing light, so a fade still has a colour to start from. SetLightColor
// then does nothing.
engine::Color HoplarkGameSceneController::LightColorNow() const {
    auto* l = directionLight.Get();
    return l ? l->color : engine::Color::White();
}
void HoplarkGameSceneController::SetLightColor(const engine::Color& c) {
    if (auto* l = directionLight.Get()) l->color = c;
}
// The main camera is looked up on each call, so a running fade reaches whichever camera is main at
// that moment.
engine::Color HoplarkGameSceneController::SkyColorNow() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->backgroundColor : engine::Color::Black();
}
void HoplarkGameSceneController::SetSkyColor(const engine::Color& c) {
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = c;
}

// Each phase waits, then fades for 6 seconds. Counted from noon, evening is reached after 216
// seconds, night after 312, morning after 498 and noon again after 594, which is one full round.
void HoplarkGameSceneController::ChangeEnvColor() {
    struct Phase {
        float wait;
        LightColor light;
        SkyColor sky;
    };
    static constexpr Phase phases[] = {{210, LightColor::Evening, SkyColor::Evening},
                                       {90, LightColor::Night, SkyColor::Night},
                                       {180, LightColor::Morning, SkyColor::Morning},
                                       {90, LightColor::Noon, SkyColor::Noon}};
    constexpr float FADE = 6.0f;
    // Two cycles running at once would both write the same light and sky, so the old one ends
    // first.
    envCycle_.Kill();
    envCycle_ = engine::Sequence::Create();
    for (const Phase& p : phases) {
        envCycle_.AppendInterval(p.wait);
        envCycle_.Append(engine::Tween::ColorTo([this] { return LightColorNow(); },
                                                [this](const engine::Color& c) { SetLightColor(c); },
                                                MRVGameManager::ToRGBColor(static_cast<uint32_t>(p.light)), FADE));
        // Joined, not appended, so that the sky fades together with the light and not after it.
        envCycle_.Join(engine::Tween::ColorTo([] { return SkyColorNow(); }, [](const engine::Color& c) { SetSkyColor(c); },
                                              MRVGameManager::ToRGBColor(static_cast<uint32_t>(p.sky)), FADE));
    }
    // The last phase ends on the noon colours that OnBegin sets, so the next round starts without
    // a jump.
    envCycle_.SetLoops(-1);
    envCycle_.SetTarget(gameObject());
    envCycle_.Play();
}

// Outside the menu the index is kept, so the ticker later goes on with the next item.
engine::Routine HoplarkGameSceneController::DisplayInformationsFX() {
    int index = -1;
    for (;;) {
        MRVGameManager* m = MRVGameManager::Instance();
        const auto& items = MRVGameManager::informations();
        if (m && m->gameStatus() == AppGameStatus::DEMO && items && !items->empty()) {
            const int count = static_cast<int>(items->size());
            // With three items the index runs 0, 1, 2, 0. If the list has become shorter than the
            // index, it also restarts at 0.
            index = index < count - 1 ? index + 1 : 0;
            currentInfo = (*items)[static_cast<size_t>(index)];
            if (auto* label = infomationMessageFXText.Get()) {
                label->SetText(currentInfo->message);
                label->Play();
            }
        }
        // Waits even when nothing was shown. Without this the endless loop would never give
        // control back.
        co_await engine::WaitSeconds{4.0f};
    }
}

}  // namespace morvane
