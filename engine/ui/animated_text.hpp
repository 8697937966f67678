#pragma once
// An animated text label: set its text, then play a short pop or typewriter animation from its
// first step with no delay. Runs in real time, so a paused game still sees it finish.
#include <string>

#include "engine/core/component.hpp"

namespace engine::ui {

class Text;

enum class TextAnimation { Pop, Typewriter };

class AnimatedText : public Component {
public:
    TextAnimation animation = TextAnimation::Pop;
    float popSeconds = 0.35f;
    float charactersPerSecond = 40;
    // Seconds after the animation ends until the label's object is deactivated; -1 keeps it.
    float hideAfterSeconds = -1;

    void SetText(std::string text);
    const std::string& text() const;
    // Starts the animation from its first step (restarts one in progress).
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    void OnTick() override;

    Text* label() const;

private:
    void Apply();
    bool playing_ = false;
    float t_ = 0;
};

}  // namespace engine::ui
