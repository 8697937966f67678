#pragma once
// A fresh engine with a 720 x 1280 screen and one canvas, plus pointer helpers.
#include <gtest/gtest.h>

#include "engine/core/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_support.hpp"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        engine::Screen::SetSize(720, 1280);
        canvas = engine::ui::build::NewCanvas("Canvas");
    }

    engine::Transform* root() { return canvas->transform(); }

    static engine::Vector2 Center(engine::ui::RectTransform* r) {
        const engine::Rect w = r->WorldRect();
        return {w.x + w.width * 0.5f, w.y + w.height * 0.5f};
    }
    static engine::Vector2 Center(engine::Component* c) { return Center(c->GetComponent<engine::ui::RectTransform>()); }

    // Touch 0 goes down at p for one frame.
    void Press(engine::Vector2 p) {
        engine->input.SetTouches({{0, p, {0, 0}, engine::TouchPhase::Began}});
        Step();
    }
    void MoveTo(engine::Vector2 p) {
        engine->input.SetTouches({{0, p, {0, 0}, engine::TouchPhase::Moved}});
        Step();
    }
    void Release(engine::Vector2 p) {
        engine->input.SetTouches({{0, p, {0, 0}, engine::TouchPhase::Ended}});
        Step();
    }
    void Tap(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    void Tap(engine::Component* c) { Tap(Center(c)); }
    // Frames of 1/60 s of real time, whatever the time scale.
    void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::SceneObject* canvas = nullptr;
};

}  // namespace ui_testing
