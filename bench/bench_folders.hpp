#pragma once
// Fresh data and configuration folders for a benchmark that starts the game manager, removed
// afterwards; logging to stderr is off and the manager's random seed is fixed.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/storage/save_store.hpp"

namespace bench {

struct Folders {
    explicit Folders(const std::string& name = "manager") {
        root = std::filesystem::temp_directory_path() / ("hoplark-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "config");
        engine::Application::SetPersistentDataPath((root / "data").string());
        engine::ConfigFolder::SetPath((root / "config").string());
        engine::Application::SetUrlOpeningEnabled(false);
        engine::Log::SetStderrEnabled(false);
        morvane::MRVGameManager::fixedRandomSeed = true;
    }
    ~Folders() {
        engine::Services::Reset();
        engine::SaveStore::Flush();  // the writer thread is done with the folder
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    std::filesystem::path root;
};

}  // namespace bench
