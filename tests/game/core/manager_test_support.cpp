/*
 * Builds the surroundings of a manager under test and takes them down again. The constructor puts
 * the process-wide state (settings, tables, audio, services, ad network) into a known condition
 * before a manager exists. StartManager then creates a manager with its music controller on the
 * fixture's engine, and the dialog helpers act on the current notification and run the frames it
 * needs to close. The destructor removes the engine first and resets the shared state after it.
 */
#include "game/core/manager_test_support.hpp"

#include <fstream>

#include "content/ui_dialogs.hpp"
#include "core/mrv_game_manager_tables.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel_manager.hpp"
#include "records/record_host.hpp"

namespace manager_test {
namespace {
// Searches depth first below the given transform and returns the first match, or null if there is
// none. The starting transform itself is not compared.
engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
    for (engine::Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (auto* f = FindDeep(c, name)) return f;
    }
    return nullptr;
}
}  // namespace

void CountingSceneController::DoPause() {
    ++pauses;
    engine::Time::SetTimeScale(0);
}

ManagerTest::ManagerTest() {
    engine::ConfigFolder::SetPath(configDir.path());
    engine::Services::Reset();
    morvane::MRVGameManager::ReloadSettings();
    morvane::MRVGameManager::fixedRandomSeed = true;
    // Deliberately not ARCADE: start-up sets that mode, so a test that finds ARCADE knows start-up
    // has run this step.
    morvane::MRVGameManager::gameMode = morvane::AppGameMode::TUTORIAL;
    morvane::MRVGameManagerTables::ResetTables();
    engine::AudioManager::Reset();
    engine::AudioManager::RegisterPlaylist("BGM", {engine::AudioClip{"BGM", 8000, std::vector<float>(8000, 0.0f)}});
    engine::AudioManager::RegisterSoundGroup("Win", {engine::AudioClip{"Win", 8000, std::vector<float>(80, 0.0f)}});
    engine::AudioManager::RegisterSoundGroup("Jump", {engine::AudioClip{"Jump", 8000, std::vector<float>(80, 0.0f)}});
    engine::AdNetwork::Reset();
    auto network = std::make_unique<engine::LocalAdNetwork>();
    network->SetFill(engine::AdFill::NoFill);
    // The pointer is taken before ownership moves to AdNetwork. It lets a test change the fill
    // later and is valid until the network is reset or replaced.
    adNetwork = network.get();
    engine::AdNetwork::Set(std::move(network));
    // The network read the settings; they are read again when first used, after the test has laid
    // out its folders.
    engine::Services::SetSettings(nullptr);
}

ManagerTest::~ManagerTest() {
    engine.reset();  // the advertisement controller goes before the network it listens to
    engine::AdNetwork::Reset();
    engine::Screen::SetSize(720, 1280);
    engine::Screen::SetSafeArea({0, 0, 720, 1280});
    engine::Screen::SetResolution(0, 0, false);
    engine::Services::Reset();
    engine::ConfigFolder::SetPath("");
    engine::AudioManager::Reset();
    morvane::MRVGameManagerTables::ResetTables();
    morvane::SetRecordHost(nullptr);
    morvane::MRVGameManager::gameMode = morvane::AppGameMode::TUTORIAL;
}

// Creates the manager and wires it up. With step false the first frame is left to the caller, who
// can then still change things before it runs.
morvane::MRVGameManager* ManagerTest::StartManager(bool step) {
    {
        engine::Engine::Batch batch(*engine);
        engine::SceneObject* obj = engine->CreateObject("GameManager");
        manager = obj->AddComponent<morvane::MRVGameManager>();
        engine::SceneObject* m = engine->CreateObject("MusicController", obj->transform());
        music = m->AddComponent<engine::PlaylistController>();
        music->playlistName = "BGM";
        // The references are filled in before the batch closes and before the first frame, so the
        // manager has its music and dialog templates when start-up needs them.
        manager->musicController = music;
        manager->notificationTemplate = content::InformationDialogTemplate();
        manager->notificationOkNgTemplate = content::OkCancelDialogTemplate();
    }
    if (step) Step(1);
    return manager;
}

CountingSceneController* ManagerTest::AddSceneController() {
    engine::Engine::Batch batch(*engine);
    return engine->CreateObject("SceneController")->AddComponent<CountingSceneController>();
}

// Works on the current notification and finds the button by object name at any depth. A failed
// ASSERT leaves only this helper, not the calling test, so the test carries on with the failure
// recorded.
void ManagerTest::PressDialogButton(const std::string& name) {
    engine::ui::Notification* n = engine::ui::PanelManager::CurrentNotification();
    ASSERT_NE(n, nullptr);
    engine::Transform* t = FindDeep(n->transform(), name);
    ASSERT_NE(t, nullptr) << name;
    auto* b = t->gameObject()->GetComponent<engine::ui::Button>();
    ASSERT_NE(b, nullptr);
    b->Click();
    FinishDialogAnimation();
}

void ManagerTest::CloseDialog() {
    engine::ui::PanelManager::CloseCurrentNotification();
    FinishDialogAnimation();
}

void ManagerTest::WriteConfigFile(const std::string& name, const std::string& text) {
    // Truncating makes a second write replace the earlier text. The temporary stream closes at the
    // end of the statement, so the file is complete before the manager can read it.
    std::ofstream(configDir.File(name), std::ios::trunc) << text;
}

}  // namespace manager_test
