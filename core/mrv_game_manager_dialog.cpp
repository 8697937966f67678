// Dialogs through the panel manager's notification queue, and the application's name.
#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_text.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/panel_manager.hpp"

namespace morvane {

using AutoLocalization::LocalizedTextKey;

namespace {
// A dialog writes in the current language's font, so that every language's texts show.
engine::ui::NotificationRequest Request(const std::string& title, const std::string& message) {
    // Shared by each dialog and notice below, so a change here shows in all of them; callers add
    // only their buttons and close action to the returned request.
    engine::ui::NotificationRequest r;
    r.title = title;
    r.message = message;
    r.lifetime = -1;
    r.queue = true;
    // The font is replaced only when both the localization data and a localized font exist;
    // otherwise the request keeps the font it was built with.
    if (auto* data = AutoLocalization::LocalizationData::Entity())
        if (auto font = data->GetLocalizedFont()) r.font = *font;
    return r;
}
}  // namespace

// Pauses the registered scene before queuing the dialog. When no scene controller is left, the
// pause is skipped and the dialog still appears. No close action is set.
void MRVGameManager::ShowDialog(const std::string& title, const std::string& message) {
    if (auto* scene = currentSceneController.Get()) scene->DoPause();
    engine::ui::NotificationRequest r = Request(title, message);
    engine::ui::PanelManager::ShowNotification(notificationTemplate, std::move(r));
}

// Works as ShowDialog does, but hands closeAction to the request. Nothing here resumes the scene,
// so a caller that wants that must do it in closeAction.
void MRVGameManager::ShowDialogWithCloseAction(const std::string& title, const std::string& message,
                                               Action closeAction) {
    if (auto* scene = currentSceneController.Get()) scene->DoPause();
    engine::ui::NotificationRequest r = Request(title, message);
    r.closeAction = std::move(closeAction);
    engine::ui::PanelManager::ShowNotification(notificationTemplate, std::move(r));
}

// Uses the OK/cancel template: okAction is bound to the button named "OkButton", while closeAction
// belongs to the request itself.
void MRVGameManager::ShowOkNgDialog(const std::string& title, const std::string& message, Action okAction,
                                    Action closeAction) {
    if (auto* scene = currentSceneController.Get()) scene->DoPause();
    engine::ui::NotificationRequest r = Request(title, message);
    r.buttons.push_back({"OkButton", std::move(okAction)});
    r.closeAction = std::move(closeAction);
    engine::ui::PanelManager::ShowNotification(notificationOkNgTemplate, std::move(r));
}

// OK leads to ExitApp; the caller's closeAction covers the other way out.
void MRVGameManager::ShowAppExitDialog(Action closeAction) {
    if (auto* scene = currentSceneController.Get()) scene->DoPause();
    const std::string title = LocalizedText(LocalizedTextKey::msgExitAppTitle);
    const std::string message = LocalizedText(LocalizedTextKey::msgExitAppMessage);
    ShowOkNgDialog(title, message, [this] { ExitApp(); }, std::move(closeAction));
}

bool MRVGameManager::IsShowingNotificationNow() const {
    return engine::ui::PanelManager::IsNotificationShowingOrWaiting();
}

// The refresh dialogs name their texts by key.
void MRVGameManager::ShowDataDialog(std::string_view titleKey, std::string_view messageKey) {
    // A key that does not parse is shown as its own text, so an unknown key still gives a readable
    // dialog.
    auto text = [](std::string_view key) {
        const auto k = AutoLocalization::ParseLocalizedTextKey(key);
        return k ? LocalizedText(*k) : std::string(key);
    };
    ShowDialog(text(titleKey), text(messageKey));
}

// Same request and template as ShowDialog, but the scene keeps running.
void MRVGameManager::ShowNotice(const std::string& title, const std::string& message) {
    engine::ui::NotificationRequest r = Request(title, message);
    engine::ui::PanelManager::ShowNotification(notificationTemplate, std::move(r));
}

void MRVGameManager::ConnectServiceScreens() {
    // With another game service the cast gives null and no handler is connected.
    if (auto* local = dynamic_cast<engine::LocalGameService*>(&engine::Services::Game())) {
        // The handler holds plain pointers to the manager and the service, so both must be alive
        // whenever it runs.
        serviceScreens_ = local->screenRequested.Subscribe([this, local](engine::GameService::Screen screen) {
            std::string lines;
            // The line break goes before each line except the first, so the list has no trailing
            // blank line.
            auto add = [&](const std::string& line) { lines += (lines.empty() ? "" : "\n") + line; };
            if (screen == engine::GameService::Screen::Leaderboards) {
                for (const auto& [id, score] : local->Scores()) add(id + ": " + GetNumberToString(score));
                ShowNotice("Leaderboards", lines.empty() ? "No scores yet" : lines);
            } else {
                // The cast picks the float overload, which rounds to a whole number: 49.5 reads
                // "50 %".
                for (const auto& [id, percent] : local->Progress())
                    add(id + ": " + GetNumberToString(static_cast<float>(percent)) + " %");
                ShowNotice("Achievements", lines.empty() ? "No achievements yet" : lines);
            }
        });
    }
    // Only the local share sheet has a notifier to fill in.
    if (auto* share = dynamic_cast<engine::LocalShareSheet*>(&engine::Services::Share()))
        share->notifier = [this](const std::string& message) { ShowNotice("Share", message); };
}

std::string MRVGameManager::GetAppName() const { return LocalizedText(LocalizedTextKey::AppTitle); }

}  // namespace morvane
