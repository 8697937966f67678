/*
 * Points the engine's static state at a new temporary folder before building each test's engine,
 * and destroys that engine before the folder.
 */
#include "support/test_support.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/application.hpp"
#include "engine/core/random.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/storage/save_store.hpp"

namespace testing_support {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hoplark-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
}
TempDir::~TempDir() {
    engine::SaveStore::Flush();  // the store's writer is done with the folder
    // With ec, a filesystem error is stored rather than thrown from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Application::SetPersistentDataPath(dataDir.path());
    engine::Application::SetUrlOpeningEnabled(false);
    engine::Application::ClearOpenedUrls();
    engine::Prefs::Reload();
    engine::Random::InitState(42);
    engine = std::make_unique<engine::Engine>();
}
// Members die in reverse order, so without this reset log would go before the engine.
EngineTest::~EngineTest() { engine.reset(); }

}  // namespace testing_support
