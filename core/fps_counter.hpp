#pragma once
// The measured frame rate, after the graphics interface's name, while the remote flag "ShowFPS" is on.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine::ui {
class Text;
}

class FPSCounter : public engine::Component {
public:
    static constexpr std::string_view FPS_HEADER_EX = ":{0}";

    engine::Ref<engine::ui::Text> FPSText;
    float m_updateInterval = 0.5f;
    float m_accum = 0;
    int m_frames = 0;
    float m_timeleft = 0;
    float m_fps = 0;

    void OnTick() override;
};
