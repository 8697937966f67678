// The way from the boot scene to the game scene's menu with no remote table service: the boot
// scene with its manager, the held load of the game scene, and the game scene's start-up until
// its flow graph stands in the menu state. Wall time per run, in fixed 1/60 s frames.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "content/sounds.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace {

void BM_BootSceneToGameMenu(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("hoplark-bench-boot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "config");
    std::ofstream(root / "config" / "settings.json") << R"({"SPREADSHEET_URL": ""})";
    engine::Application::SetPersistentDataPath((root / "data").string());
    engine::ConfigFolder::SetPath((root / "config").string());
    engine::Application::SetUrlOpeningEnabled(false);
    engine::Log::SetStderrEnabled(false);
    morvane::MRVGameManager::fixedRandomSeed = true;
    engine::Services::Reset();
    morvane::MRVGameManager::ReloadSettings();
    content::RegisterSounds();
    int frames = 0;
    for (auto _ : state) {
        engine::Engine eng;
        content::RegisterScenes(eng);
        eng.scenes.LoadSceneNow(content::StartScene());
        frames = 0;
        for (;;) {
            eng.Step(1.0f / 60.0f);
            ++frames;
            if (eng.scenes.GetActiveScene().name == content::GAME_SCENE) {
                auto* c = eng.FindObjectOfType<morvane::HoplarkGameSceneController>();
                if (c && c->fsm && c->fsm->CurrentState() == "FcmMenu") break;
            }
            if (frames > 2000) {
                state.SkipWithError("the game scene's menu was not reached");
                break;
            }
        }
    }
    state.counters["frames"] = frames;
    engine::Services::Reset();
    engine::ConfigFolder::SetPath("");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_BootSceneToGameMenu)->Unit(benchmark::kMillisecond);

}  // namespace
