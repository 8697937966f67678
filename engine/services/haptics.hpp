#pragma once
// Haptic feedback. The desktop, like the Android target, has none: every call does nothing.
namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Initialize() {}
    virtual void Play(int /*kind*/) {}
};

}  // namespace engine
