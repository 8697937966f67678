/*
 * Drives the Text on the same object from a single clock. Play zeroes the clock and shows the
 * first step at once, OnTick adds unscaled frame time and redraws, and Apply turns the clock into
 * a scale or a count of visible characters. Stop also cancels a pending hide and leaves the whole
 * text at normal scale.
 */
#include "engine/ui/animated_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

Text* AnimatedText::label() const { return GetComponent<Text>(); }

void AnimatedText::SetText(std::string text) {
    if (Text* t = label()) t->SetText(std::move(text));
}

const std::string& AnimatedText::text() const {
    static const std::string none;
    Text* t = label();
    return t ? t->text() : none;
}

void AnimatedText::Play() {
    playing_ = true;
    t_ = 0;
    Apply();
}

void AnimatedText::Stop() {
    playing_ = false;
    transform()->SetLocalScale({1, 1, 1});
    if (Text* t = label()) t->SetVisibleCharacters(-1);
}

void AnimatedText::Apply() {
    Text* t = label();
    if (!t) return;
    if (animation == TextAnimation::Pop) {
        // Grows from nothing past full size and settles back.
        const float x = popSeconds > 0 ? std::clamp(t_ / popSeconds, 0.0f, 1.0f) : 1.0f;
        const float c1 = 1.70158f, c3 = c1 + 1;  // back-out overshoot
        // x = 0 gives 1 - 2.70158 + 1.70158 = 0 and x = 1 gives 1. Halfway, x = 0.5 already gives
        // about 1.09; the curve peaks near 1.1 before it settles.
        const float s = 1 + c3 * std::pow(x - 1, 3.0f) + c1 * std::pow(x - 1, 2.0f);
        transform()->SetLocalScale({s, s, 1});
        t->SetVisibleCharacters(-1);
    } else {
        transform()->SetLocalScale({1, 1, 1});
        const int total = static_cast<int>(Utf8Length(t->text()));
        const int shown = std::min(total, static_cast<int>(std::floor(t_ * charactersPerSecond)));
        t->SetVisibleCharacters(shown >= total ? -1 : shown);
    }
}

void AnimatedText::OnTick() {
    if (!playing_) return;
    t_ += gameObject()->engine().time.unscaledDeltaTime;
    Text* t = label();
    const float length = animation == TextAnimation::Pop
                             ? popSeconds
                             : (t ? static_cast<float>(Utf8Length(t->text())) / std::max(1.0f, charactersPerSecond) : 0);
    Apply();
    if (t_ < length) return;
    // With a delay of 0 or more the ticks go on after the animation has ended, so IsPlaying stays
    // true until the object is hidden.
    if (hideAfterSeconds < 0) {
        playing_ = false;
        return;
    }
    if (t_ >= length + hideAfterSeconds) {
        playing_ = false;
        gameObject()->SetActive(false);
    }
}

}  // namespace engine::ui
