#pragma once
// Where the platform services are found. Each slot holds the local implementation unless a test or a
// platform puts another in. Attach ties the services that need the frame (the remote-settings file
// watch, the analytics buffer) to an engine's frame end.
#include <memory>
#include <string>

#include "engine/core/event.hpp"
#include "engine/services/game_service.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/messaging.hpp"
#include "engine/services/remote_settings.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/services/share_sheet.hpp"

namespace engine {

class Engine;

class Services {
public:
    static RemoteSettingsService& RemoteSettings();
    static GameService& Game();
    static MessagingService& Messaging();
    static ShareSheet& Share();
    static Haptics& Haptic();
    static SettingsStore& Settings();

    static void SetRemoteSettings(std::unique_ptr<RemoteSettingsService> s);
    static void SetGame(std::unique_ptr<GameService> s);
    static void SetMessaging(std::unique_ptr<MessagingService> s);
    static void SetShare(std::unique_ptr<ShareSheet> s);
    static void SetHaptics(std::unique_ptr<Haptics> s);
    static void SetSettings(std::unique_ptr<SettingsStore> s);

    // The remote-settings file; empty: "remote_settings.json" in the configuration folder.
    // Takes effect for the service made next (at once when called before first use).
    static void SetRemoteSettingsFile(std::string path);

    // Polls the services once per frame of this engine (replacing an earlier engine).
    static void Attach(Engine& engine);
    // Drops every service; the next use makes fresh local ones (tests, after changing folders).
    static void Reset();
};

}  // namespace engine
