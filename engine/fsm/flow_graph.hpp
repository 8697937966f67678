#pragma once
// A state machine run from data. Each state calls a named action when it is entered; events
// sent by name move it along the transitions of the current state, and a state may also move on
// by itself after a wait in scaled time. Every transition writes a debug log line.
//
// The graph's text is a readable table, one statement per line ('#' starts a comment):
//
//   graph  GameFlow                      name of the graph
//   start  Menu                          state entered first
//   events GoMenu GameStart ...          every event the code sends
//   Menu       GameStart  Play           from (comma-separated list), event, to
//   Play       -          Menu   2.5     "-": the state's own move, after the wait in seconds
//
// A state calls the action of its own name. Loading checks the table: an action that the
// action table lacks, an event outside the "events" list, an event that no state accepts, a
// duplicate transition and a loop of moves without a wait each give one error line naming it.
//
// Events sent while an action runs wait until it has returned; they are handled in the order
// sent, and a state's own move without a wait is taken only when none of them moved the graph.
// An event that the current state does not accept is ignored.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class FlowGraph : public Component {
public:
    using Action = std::function<void()>;
    using ActionTable = std::vector<std::pair<std::string, Action>>;

    // Reads the graph's table and binds its states to the actions; the errors found are logged
    // and kept (errors()). Returns true without errors. A graph is started by OnBegin or Start.
    bool Load(std::string_view text, ActionTable actions);
    // Loads the table of the resource at path (see Resources::LoadText).
    bool LoadResource(std::string_view path, ActionTable actions);

    const std::string& graphName() const { return name_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool IsStarted() const { return current_ >= 0; }
    // The current state's name; empty before the start.
    const std::string& CurrentState() const;

    // Enters the start state (again, when already started).
    void Start();
    // The id of an event of the "events" list, for SendEvent(int) without a look-up by name; -1 unknown.
    int EventId(std::string_view eventName) const;
    void SendEvent(std::string_view eventName);
    void SendEvent(int eventId);

    void OnBegin() override;
    void OnTick() override;

private:
    struct Transition {
        int event = -1;
        int to = -1;
    };
    struct State {
        std::string name;
        int action = -1;
        std::vector<Transition> transitions;
        int autoTo = -1;
        float autoWait = 0;
    };

    int StateIndex(const std::string& stateName, bool create);
    void Fail(std::string message);
    void Enter(int state, std::string_view cause);
    bool Handle(int eventId);
    void CheckLoops();

    std::string name_ = "FlowGraph";
    std::vector<std::string> events_;
    std::vector<State> states_;
    ActionTable actions_;
    std::vector<std::string> errors_;
    int start_ = -1;
    int current_ = -1;
    double waited_ = 0;
    bool inAction_ = false;
    // Events sent while an action runs; kept, not freed, between frames.
    std::vector<int> pending_;
};

}  // namespace engine
