/*
 * Supplies two dialog templates whose build callbacks create the object tree under a given parent
 * on each call. Frame makes the part both share and hands back its Notification, and the callback
 * then finds the window by name and adds the icon buttons.
 */
#include "content/ui_dialogs.hpp"

#include "content/ui_sprites.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;

namespace {
const engine::Color INK{0.16f, 0.18f, 0.24f};

ui::Button* IconButton(engine::Transform* parent, const char* name, engine::Vector2 pos, const char* face,
                       const char* icon) {
    ui::Button* b = build::NewButton(parent, name, pos, {340, 140}, UiSprite(face), "", 0, engine::Color::White(), {0.5f, 0});
    ui::RectTransform* glyph = build::NewRect(b->transform(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {96, 96});
    ui::Image* img = build::AddImage(glyph, UiSprite(icon));
    // The glyph lies over the button, so it must not catch touches meant for the button.
    img->raycastTarget = false;
    return b;
}

// The common part: a dimmed backdrop that takes every touch, a window, the title and the message.
engine::SceneObject* Frame(engine::Transform* parent, const char* name, ui::Notification*& n) {
    // Returns the root object and sets n to the Notification on it, with title and message already
    // linked but empty.
    ui::RectTransform* root = build::NewFill(parent, name);
    build::AddImage(root, nullptr, engine::Color(0, 0, 0, 0.55f));
    root->gameObject()->AddComponent<ui::CanvasGroup>();
    n = root->gameObject()->AddComponent<ui::Notification>();
    // The build callbacks look this object up as "Window", so the name must change in both places.
    ui::RectTransform* window = build::NewRect(root->transform(), "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 760});
    build::AddImage(window, UiSprite("Panel"), engine::Color::White(), ui::ImageType::Sliced);
    ui::RectTransform* title = build::NewRect(window->transform(), "Title", {0, 1}, {1, 1}, {0, -95}, {-80, 110});
    n->titleText = build::AddText(title, "", 52, INK);
    ui::RectTransform* message = build::NewRect(window->transform(), "Message", {0, 0}, {1, 1}, {0, 20}, {-120, -400});
    n->messageText = build::AddText(message, "", 46, INK, ui::TextAnchor::MiddleCenter);
    return root->gameObject();
}
}  // namespace

ui::NotificationTemplate InformationDialogTemplate() {
    ui::NotificationTemplate t;
    t.name = "InformationDialog";
    t.build = [](engine::Transform* parent) {
        ui::Notification* n = nullptr;
        engine::SceneObject* root = Frame(parent, "InformationDialog", n);
        engine::Transform* window = root->transform()->Find("Window");
        n->closeButton = IconButton(window, CLOSE_BUTTON, {0, 110}, "ButtonGreen", "IconCheck");
        return root;
    };
    return t;
}

ui::NotificationTemplate OkCancelDialogTemplate() {
    ui::NotificationTemplate t;
    t.name = "OkCancelDialog";
    t.build = [](engine::Transform* parent) {
        ui::Notification* n = nullptr;
        engine::SceneObject* root = Frame(parent, "OkCancelDialog", n);
        engine::Transform* window = root->transform()->Find("Window");
        // Cancel serves as the close button. The two buttons are 340 wide and 400 apart, which
        // leaves a gap of 60.
        n->closeButton = IconButton(window, CANCEL_BUTTON, {-200, 110}, "ButtonGrey", "IconClose");
        // The Notification gets no pointer to the OK button; its object name is the way to find
        // it.
        IconButton(window, OK_BUTTON, {200, 110}, "ButtonGreen", "IconCheck");
        return root;
    };
    return t;
}

}  // namespace content
