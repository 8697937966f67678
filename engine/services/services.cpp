/*
 * Keeps one slot per service in a function-local static and hands the services out by reference. A
 * getter fills an empty slot with the local implementation on first use, while a setter replaces
 * whatever the slot holds. Attach hooks a handler to an engine's frame end that polls remote
 * settings and flushes messaging, and Reset drops that hook and empties the slots. Nothing here
 * takes a lock.
 */
#include "engine/services/services.hpp"

#include "engine/core/engine.hpp"
#include "engine/services/config_folder.hpp"

namespace engine {
namespace {
struct Slots {
    std::unique_ptr<RemoteSettingsService> remote;
    std::unique_ptr<GameService> game;
    std::unique_ptr<MessagingService> messaging;
    std::unique_ptr<ShareSheet> share;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<SettingsStore> settings;
    std::string remoteFile;
    Connection frameEnd;
};
Slots& S() {
    static Slots s;
    return s;
}
}  // namespace

RemoteSettingsService& Services::RemoteSettings() {
    auto& s = S();
    if (!s.remote) {
        // True when SetRemoteSettingsFile gave a path. The path and this flag are read once, when
        // the service is made.
        const bool named = !s.remoteFile.empty();
        s.remote = std::make_unique<LocalRemoteSettings>(named ? s.remoteFile : ConfigFolder::File("remote_settings.json"),
                                                         named);
    }
    return *s.remote;
}
GameService& Services::Game() {
    auto& s = S();
    if (!s.game) s.game = std::make_unique<LocalGameService>();
    return *s.game;
}
MessagingService& Services::Messaging() {
    auto& s = S();
    if (!s.messaging) s.messaging = std::make_unique<LocalMessaging>();
    return *s.messaging;
}
ShareSheet& Services::Share() {
    auto& s = S();
    if (!s.share) s.share = std::make_unique<LocalShareSheet>();
    return *s.share;
}
Haptics& Services::Haptic() {
    auto& s = S();
    if (!s.haptics) s.haptics = std::make_unique<Haptics>();
    return *s.haptics;
}
SettingsStore& Services::Settings() {
    auto& s = S();
    if (!s.settings) s.settings = std::make_unique<SettingsStore>();
    return *s.settings;
}

// Assigning destroys the object held before, so references handed out by the getter end with it. A
// null pointer empties the slot, and the next getter call makes a local one again.
void Services::SetRemoteSettings(std::unique_ptr<RemoteSettingsService> p) { S().remote = std::move(p); }
void Services::SetGame(std::unique_ptr<GameService> p) { S().game = std::move(p); }
void Services::SetMessaging(std::unique_ptr<MessagingService> p) { S().messaging = std::move(p); }
void Services::SetShare(std::unique_ptr<ShareSheet> p) { S().share = std::move(p); }
void Services::SetHaptics(std::unique_ptr<Haptics> p) { S().haptics = std::move(p); }
void Services::SetSettings(std::unique_ptr<SettingsStore> p) { S().settings = std::move(p); }
void Services::SetRemoteSettingsFile(std::string path) { S().remoteFile = std::move(path); }

void Services::Attach(Engine& engine) {
    auto& s = S();
    Engine* e = &engine;
    s.frameEnd = engine.onFrameEnd.Subscribe([e] {
        // The slots are looked up anew in each frame, so a service put in after Attach is served
        // too. Empty slots are skipped, not filled.
        auto& slots = S();
        if (slots.remote) slots.remote->Poll(e->time.unscaledTime);
        if (slots.messaging) slots.messaging->Flush();
    });
}

void Services::Reset() {
    auto& s = S();
    // Polling ends here as well; Attach has to be called again to resume it.
    s.frameEnd.Reset();
    s.remote.reset();
    s.game.reset();
    s.messaging.reset();
    s.share.reset();
    s.haptics.reset();
    s.settings.reset();
    s.remoteFile.clear();
}

}  // namespace engine
