// The hoplark executable: the game in a window, or the batch mode with no window and no audio.
#include <cstdio>
#include <string>

#include "app/options.hpp"
#include "content/content.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/storage/prefs.hpp"

namespace {

int RunBatch(const AppOptions& o) {
    engine::Engine eng;
    engine::Application::SetUrlOpeningEnabled(false);
    content::RegisterScenes(eng);
    const std::string scene = o.scene.empty() ? content::StartScene() : o.scene;
    if (!eng.scenes.LoadSceneNow(scene)) {
        std::fprintf(stderr, "hoplark: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    const int frames = o.frames < 0 ? 600 : o.frames;
    eng.StepFrames(frames, 1.0f / 60.0f);
    engine::Log::Info("Batch run of " + std::to_string(eng.time.frameCount) + " frames in scene " +
                      eng.scenes.GetActiveScene().name + " done");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = ParseOptions(argc, argv, &error);
    if (!opts) {
        std::fprintf(stderr, "hoplark: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (opts->help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (!opts->dataDir.empty()) engine::Application::SetPersistentDataPath(opts->dataDir);
    engine::Random::InitState(opts->seedSet ? opts->seed : 1u);
    if (!opts->batch) {
        std::fprintf(stderr, "hoplark: the window is not built yet; running the batch mode instead\n");
    }
    return RunBatch(*opts);
}
