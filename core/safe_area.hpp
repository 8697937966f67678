#pragma once
// Keeps its UI rectangle inside the screen's safe area, refitted every frame.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/screen.hpp"

namespace engine::ui {
class RectTransform;
}

namespace morvane {

class SafeArea : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void OnCreate() override;
    void OnTick() override { ApplySafeArea(); }

private:
    void ApplySafeArea();
    engine::Rect GetSafeArea() const { return engine::Screen::safeArea(); }
};

}  // namespace morvane
