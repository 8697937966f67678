#pragma once
// What the manager and the advertisement controller may ask of the current scene.
#include <memory>

namespace morvane {

class IMRVSceneController {
public:
    virtual ~IMRVSceneController() = default;
    virtual void PresentRewardBonus() = 0;
    virtual void CancelRewardMovie() = 0;
    virtual void DoPause() = 0;
    virtual void ResetTimeScale() = 0;
    virtual void PressAndroidBackButton() = 0;
};

// The manager's reference to the registered scene controller. A controller that is a component
// is followed through its lifetime token, so the reference reads as empty once it is destroyed.
class SceneControllerRef {
public:
    SceneControllerRef() = default;
    SceneControllerRef& operator=(IMRVSceneController* controller);
    SceneControllerRef& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    IMRVSceneController* Get() const;
    IMRVSceneController* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const IMRVSceneController* other) const { return Get() == other; }
    void Reset();

private:
    IMRVSceneController* ptr_ = nullptr;
    std::weak_ptr<char> token_;
    bool tracked_ = false;
};

}  // namespace morvane
