#pragma once
// The two dialog templates the game manager holds: information (title, message, a close
// button) and OK/cancel (title, message, a button named "OkButton" and a cancel button).
#include "engine/ui/panel_manager.hpp"

namespace content {

inline constexpr const char* OK_BUTTON = "OkButton";
inline constexpr const char* CLOSE_BUTTON = "CloseButton";
inline constexpr const char* CANCEL_BUTTON = "CancelButton";

engine::ui::NotificationTemplate InformationDialogTemplate();
engine::ui::NotificationTemplate OkCancelDialogTemplate();

}  // namespace content
