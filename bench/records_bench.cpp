// Saved records: one save of the global record with a 100-level list (every key rewritten, the
// file replaced atomically), and loading all five records as the manager does at start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/save_store.hpp"
#include "records/app_game_config.hpp"
#include "records/app_global_score_info.hpp"
#include "records/app_score_info.hpp"

namespace {

// A fresh data folder for one benchmark, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hoplark-bench-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
        engine::Application::SetPersistentDataPath(path_);
    }
    ~DataFolder() {
        engine::SaveStore::Flush();  // the writer thread is done with the folder
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

morvane::AppGlobalScoreInfo HundredLevels() {
    morvane::AppGlobalScoreInfo g;
    for (int i = 1; i <= 100; ++i) {
        g.levelScores.emplace_back(i);
        g.levelScores.back().SetIsComplete(i < 40);
        g.levelScores.back().SetIsUnLock(i < 41);
    }
    g.breakBlock = 123456;
    g.successChallengeLevel = 39;
    g.nextChallengeLevel = 40;
    return g;
}

void BM_SaveGlobalRecord100Levels(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    DataFolder folder;
    auto g = HundredLevels();
    g.saveData();
    for (auto _ : state) {
        ++g.breakBlock;
        g.saveData();
    }
}
BENCHMARK(BM_SaveGlobalRecord100Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAllRecordsAtStartUp(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    DataFolder folder;
    {
        auto g = HundredLevels();
        g.saveData();
        for (auto mode : {morvane::AppGameMode::TUTORIAL, morvane::AppGameMode::ARCADE, morvane::AppGameMode::CHALLENGE}) {
            morvane::AppScoreInfo info(mode);
            info.hiScore = 4321;
            info.bestTime = 60.0f;
            info.saveData();
        }
        morvane::AppGameConfig config;
        config.loadData();  // the first start saves the running version
    }
    for (auto _ : state) {
        morvane::AppGlobalScoreInfo g;
        g.loadData();
        std::vector<morvane::AppScoreInfo> infos;
        for (auto mode : {morvane::AppGameMode::TUTORIAL, morvane::AppGameMode::ARCADE, morvane::AppGameMode::CHALLENGE}) {
            infos.emplace_back(mode);
            infos.back().loadData();
        }
        morvane::AppGameConfig config;
        config.loadData();
        benchmark::DoNotOptimize(g.levelScores.data());
        benchmark::DoNotOptimize(config.playerType);
    }
}
BENCHMARK(BM_LoadAllRecordsAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
