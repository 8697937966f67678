// The three settings switches and the display quality they choose.
#include <algorithm>

#include "core/mrv_game_manager.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/render/render_settings.hpp"
#include "records/app_game_config.hpp"

namespace morvane {
namespace {
// A phone always draws full screen; a desktop window keeps the mode the player started it in.
bool FULL_SCREEN() { return engine::Screen::fullScreen(); }
}  // namespace

// Does nothing until a manager with its records exists. The flag must be stored before playBGM is
// called, because playBGM reads it to choose between starting bgmNo and stopping the playlist.
void MRVGameManager::ChangeBgmSwitch(bool isOn) {
    MRVGameManager* m = Instance();
    if (!m || !m->hasRecords()) return;
    AppGameConfig& config = m->gameConfig();
    config.isBgmOn = isOn;
    config.saveData();
    playBGM(config.bgmNo);
}
// Flips the stored flag and leaves the saving and the audible effect to the overload above.
void MRVGameManager::ChangeBgmSwitch() {
    if (MRVGameManager* m = Instance(); m && m->hasRecords()) ChangeBgmSwitch(!m->gameConfig().isBgmOn);
}

// The flag keeps playSE and playSETransform from starting new sounds; the mute call then applies
// the choice to the audio manager at once.
void MRVGameManager::ChangeSeSwitch(bool isOn) {
    MRVGameManager* m = Instance();
    if (!m || !m->hasRecords()) return;
    AppGameConfig& config = m->gameConfig();
    config.isSeOn = isOn;
    config.saveData();
    if (isOn) engine::AudioManager::UnmuteEverything();
    else engine::AudioManager::MuteEverything();
}
void MRVGameManager::ChangeSeSwitch() {
    if (MRVGameManager* m = Instance(); m && m->hasRecords()) ChangeSeSwitch(!m->gameConfig().isSeOn);
}

// Both calls at the end read isHighPaformanceOn from the record, so it has to be set before them.
void MRVGameManager::ChangePaformanceSwitch(bool isOn) {
    MRVGameManager* m = Instance();
    if (!m || !m->hasRecords()) return;
    AppGameConfig& config = m->gameConfig();
    config.isHighPaformanceOn = isOn;
    config.saveData();
    ChangeRowResolution();
    ChangePostEffect();
}
void MRVGameManager::ChangePaformanceSwitch() {
    if (MRVGameManager* m = Instance(); m && m->hasRecords()) ChangePaformanceSwitch(!m->gameConfig().isHighPaformanceOn);
}

// Vulkan scales the render buffers and leaves the screen resolution alone; the other graphics
// interfaces change the resolution itself.
void MRVGameManager::ChangeRowResolution() {
    try {
        const bool vulkan = engine::SystemInfo::graphicsDeviceType() == engine::GraphicsDeviceType::Vulkan;
        if (gameConfig_->isHighPaformanceOn) {
            if (vulkan) engine::ScalableBufferManager::ResizeBuffers(1.0f, 1.0f);
            else engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height(), FULL_SCREEN());
        } else {
            if (vulkan) {
                // Half the width and half the height leave a quarter of the pixels to draw.
                engine::ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
            } else {
                const float w = static_cast<float>(engine::Screen::width());
                const float h = static_cast<float>(engine::Screen::height());
                // Limits the height to 1024 and keeps the proportions: 1536 x 2048 gives s = 0.5
                // and so 768 x 1024. At a height of 800 the quotient is 1.28, and min holds it at
                // 1 so that a small screen is not enlarged.
                const float s = std::min(1024.0f / h, 1.0f);
                engine::Screen::SetResolution(static_cast<int>(s * w), static_cast<int>(s * h), FULL_SCREEN());
            }
        }
    } catch (...) {
        // The display stays as it was.
    }
}

// The effect runs only at high quality. A missing main camera or effect component is passed over
// by the null tests.
void MRVGameManager::ChangePostEffect() {
    try {
        if (engine::Camera* cam = engine::Camera::main())
            if (auto* effect = cam->GetComponent<engine::PostEffect>()) effect->SetEnabled(gameConfig_->isHighPaformanceOn);
    } catch (...) {
        // A missing camera or effect leaves the display alone.
    }
}

}  // namespace morvane
