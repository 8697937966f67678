#pragma once
// Panels named within a category: show, hide, and show only (every other panel of the category
// hidden), with a short fade and scale in real time. There is no navigation history.
// Notifications: dialogs built from templates, queued so that each waits for those before it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
class SceneObject;
class Transform;
}

namespace engine::ui {

class Button;

// A panel: its object is shown and hidden by the panel manager.
class Panel : public Component {
public:
    std::string category;
    // The panel's name in its category; the object's name when empty.
    std::string panelName;
    float animationSeconds = 0.2f;
    // Run when a show or a hide begins.
    std::vector<std::function<void()>> onShow;
    std::vector<std::function<void()>> onHide;

    const std::string& PanelName() const { return panelName.empty() ? name() : panelName; }
    // Shown or being shown (not hidden and not being hidden).
    bool IsShown() const;
    bool IsAnimating() const { return anim_ != Anim::None; }
    void Show(bool animated = true);
    void Hide(bool animated = true);
    void OnTick() override;

private:
    enum class Anim { None, Showing, Hiding };
    void ApplyProgress();
    CanvasGroup* Group();
    Anim anim_ = Anim::None;
    float t_ = 1;  // 0 hidden .. 1 shown
};

// A dialog's text slots and close button, on the root of what a notification template builds.
class Notification : public Component {
public:
    Ref<Text> titleText;
    Ref<Text> messageText;
    // The template's close or cancel button: closes without an action.
    Ref<Button> closeButton;
    float animationSeconds = 0.2f;

    bool IsClosing() const { return closing_; }
    // Starts hidden, so the first frame already shows the opening animation's start.
    void OnCreate() override { Apply(t_); }
    // Starts the closing animation (once); finished runs when it is over.
    void Close();
    void OnTick() override;
    // Set by the manager: called once, after the closing animation.
    std::function<void()> finished;

private:
    void Apply(float t);
    float t_ = 0;
    bool opening_ = true;
    bool closing_ = false;
    bool done_ = false;
};

// A scene-object template: builds a fresh copy of its objects under a parent and returns the root.
struct NotificationTemplate {
    std::string name;
    std::function<SceneObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

struct NotificationButton {
    std::string name;             // the button object's name in the template, e.g. "OkButton"
    std::function<void()> action;
};

struct NotificationRequest {
    std::string title;
    std::string message;
    float lifetime = -1;          // seconds of real time; -1 stays until a button closes it
    bool queue = true;            // wait until every queued dialog before it has closed
    std::vector<NotificationButton> buttons;
    std::function<void()> closeAction;  // runs whenever the dialog has finished closing
    // The font of the dialog's texts (the current language's); the template's own when unnamed.
    Font font;
};

class PanelManager {
public:
    // The panel of that name in the category (active or not), or none.
    static Panel* Find(const std::string& category, const std::string& name);
    static std::vector<Panel*> PanelsOf(const std::string& category);
    // A missing panel is logged and ignored.
    static void Show(const std::string& category, const std::string& name, bool animated = true);
    static void Hide(const std::string& category, const std::string& name, bool animated = true);
    static void ShowOnly(const std::string& category, const std::string& name, bool animated = true);
    static bool IsShown(const std::string& category, const std::string& name);

    // ---- notifications ----
    // Shows the dialog now, or (queued) when all queued dialogs before it have closed.
    static void ShowNotification(const NotificationTemplate& tmpl, NotificationRequest request);
    // A dialog is showing, closing or waiting.
    static bool IsNotificationShowingOrWaiting();
    // Dialogs showing, closing or waiting (queued and not).
    static size_t NotificationCount();
    // The dialog on top (the last shown that has not finished closing), or none.
    static Notification* CurrentNotification();
    // Closes the dialog on top without an action, as its close button does.
    static void CloseCurrentNotification();
};

}  // namespace engine::ui
