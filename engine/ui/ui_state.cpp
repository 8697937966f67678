#include "engine/ui/ui_state.hpp"

#include "engine/ui/event_system.hpp"

namespace engine::ui::detail {

namespace {
UiState& Raw() {
    static UiState s;
    return s;
}

// A handler that holds the token lives inside the engine's event, so the token's end tells
// that the engine has gone.
void Bind(UiState& s, Engine& e) {
    auto token = std::make_shared<char>(0);
    s.alive = token;
    s.engine = &e;
    s.lifeHook = e.onObjectDestroyed.Subscribe([token](SceneObject*) {});
}
}  // namespace

UiState& State() {
    UiState& s = Raw();
    if (!Engine::Exists()) return s;
    Engine& e = Engine::Get();
    if (s.engine != &e || s.alive.expired()) {
        s.~UiState();
        new (&s) UiState();
        Bind(s, e);
    }
    return s;
}

void UiState::AttachInput(Engine& e) {
    if (inputHook.Connected()) return;
    inputHook = e.onInputPhase.Subscribe([&e] { EventSystem::Process(e); });
}

void UiState::AttachFrame(Engine& e) {
    if (frameHook.Connected()) return;
    frameHook = e.onRoutinePhase.Subscribe([&e] { NotificationFrame(e); });
}

}  // namespace engine::ui::detail
