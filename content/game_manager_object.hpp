#pragma once
// The game manager's object as a first scene brings it: the manager, its music and its dialogs.
// A scene loaded later brings one too; that copy removes its own component.
namespace engine {
class Engine;
}
namespace morvane {
class MRVGameManager;
}

namespace content {

morvane::MRVGameManager* AddGameManager(engine::Engine& engine);

}  // namespace content
