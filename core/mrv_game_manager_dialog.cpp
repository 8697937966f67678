// Dialogs through the panel manager's notification queue, and the application's name.
#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_text.hpp"
#include "engine/ui/panel_manager.hpp"

namespace morvane {

using AutoLocalization::LocalizedTextKey;

void MRVGameManager::ShowDialog(const std::string& title, const std::string& message) {
    if (auto* scene = currentSceneController.Get()) scene->DoPause();
    engine::ui::NotificationRequest r;
    r.title = title;
    r.message = message;
    r.lifetime = -1;
    r.queue = true;
    engine::ui::PanelManager::ShowNotification(notificationTemplate, std::move(r));
}

void MRVGameManager::ShowDialogWithCloseAction(const std::string& title, const std::string& message,
                                               Action closeAction) {
    if (auto* scene = currentSceneController.Get()) scene->DoPause();
    engine::ui::NotificationRequest r;
    r.title = title;
    r.message = message;
    r.lifetime = -1;
    r.queue = true;
    r.closeAction = std::move(closeAction);
    engine::ui::PanelManager::ShowNotification(notificationTemplate, std::move(r));
}

void MRVGameManager::ShowOkNgDialog(const std::string& title, const std::string& message, Action okAction,
                                    Action closeAction) {
    if (auto* scene = currentSceneController.Get()) scene->DoPause();
    engine::ui::NotificationRequest r;
    r.title = title;
    r.message = message;
    r.lifetime = -1;
    r.queue = true;
    r.buttons.push_back({"OkButton", std::move(okAction)});
    r.closeAction = std::move(closeAction);
    engine::ui::PanelManager::ShowNotification(notificationOkNgTemplate, std::move(r));
}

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
    auto text = [](std::string_view key) {
        const auto k = AutoLocalization::ParseLocalizedTextKey(key);
        return k ? LocalizedText(*k) : std::string(key);
    };
    ShowDialog(text(titleKey), text(messageKey));
}

std::string MRVGameManager::GetAppName() const { return LocalizedText(LocalizedTextKey::AppTitle); }

}  // namespace morvane
