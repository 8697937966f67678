/*
 * Averages the frame rate over windows of a little more than half a second and draws it as a box
 * with a label. OnTick gathers frames and time, and OnGuiPass only formats the last finished
 * result. The layout follows the longer screen side.
 */
#include "core/overlay_fps_counter.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"

void OverlayFPSCounter::OnCreate() {
    gameObject()->engine().DontDestroyOnLoad(gameObject());
    UpdateUISize();
}

void OverlayFPSCounter::UpdateUISize() {
    screenLongSide = std::max(engine::Screen::width(), engine::Screen::height());
    // The two divisions are on integers: a long side of 1920 gives a box of 192 x 64 and a font
    // size of 52.
    boxRect = engine::Rect{1, 1, static_cast<float>(screenLongSide / 10), static_cast<float>(screenLongSide / 30)};
    style.fontSize = static_cast<int>(static_cast<float>(screenLongSide) / 36.8f);
    style.textColor = engine::Color::White();
}

void OverlayFPSCounter::OnTick() {
    ++frameCount;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > 0.5f) {
        // One decimal, halves away from zero.
        frameRate = std::round(static_cast<double>(frameCount) / elapsedTime * 10.0) / 10.0;
        frameCount = 0;
        elapsedTime = 0;
        if (std::max(engine::Screen::width(), engine::Screen::height()) != screenLongSide) UpdateUISize();
    }
}

std::string OverlayFPSCounter::LabelText() const {
    char buf[32];
    // to_chars writes the shortest form (60 rather than 60.0) and no terminating zero, so the
    // length comes from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, frameRate);
    std::string text(1, ' ');
    text.append(buf, static_cast<size_t>(r.ptr - buf));
    text.append("fps");
    return text;
}

void OverlayFPSCounter::OnGuiPass() {
    engine::ui::Gui::Box(boxRect, "");
    engine::ui::Gui::Label(boxRect, LabelText(), style);
}
