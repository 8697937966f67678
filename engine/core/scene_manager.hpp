#pragma once
// Scenes registered by name with a builder; loads replace the loaded scene at the end of a frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.hpp"

namespace engine {

class Engine;

struct Scene {
    int handle = 0;
    std::string name;
    bool IsValid() const { return handle != 0; }
};

// The progress of an asynchronous load. Progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    static constexpr int KEPT_SCENE = -1;  // the scene of objects kept across loads

    explicit SceneManager(Engine& e) : engine_(e) {}

    void Register(const std::string& name, Builder builder);
    bool Has(std::string_view name) const;

    // Applied at the end of the current frame. An unknown name logs an error and returns false.
    bool LoadScene(std::string_view name);
    // An unknown name logs an error and returns nothing.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Builds the scene at once (start-up and tests).
    bool LoadSceneNow(std::string_view name);

    Scene GetActiveScene() const { return active_; }
    // A load has been asked for and has not replaced the active scene yet.
    bool IsLoading() const { return !pending_.empty() || pendingAsync_ != nullptr; }

    Event<const Scene&> sceneUnloaded;
    Event<const Scene&> sceneLoaded;

    // Called by the frame loop at the end of every frame.
    void ApplyPending();

private:
    void Apply(const std::string& name);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    Scene active_;
    int nextHandle_ = 1;
    std::string pending_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::string pendingAsyncName_;
};

class SceneLoader {
public:
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();
    static bool IsLoading();
};

}  // namespace engine
