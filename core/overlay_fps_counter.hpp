#pragma once
// A frame-rate box drawn in the top left corner by the immediate-mode GUI, kept across scene loads.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/gui.hpp"

class OverlayFPSCounter : public engine::Component {
public:
    int screenLongSide = 0;
    engine::Rect boxRect;
    engine::ui::GuiStyle style;
    int frameCount = 0;
    float elapsedTime = 0;
    double frameRate = 0;

    void OnCreate() override;
    void OnTick() override;
    void OnGuiPass() override;
    // The label's text: " " + the rate + "fps".
    std::string LabelText() const;

private:
    void UpdateUISize();
};
