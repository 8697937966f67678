/*
 * Parses a text table into states and transitions, then runs them. Load collects the rows first
 * and resolves names to indexes afterwards, so at run time events, states and actions are plain
 * integers. Enter is the one place where the current state changes: it runs the state's action,
 * then the events sent meanwhile, then a move without a wait. Moves with a wait are timed by
 * OnTick. Errors found while loading go through Fail, which both logs and keeps them.
 */
#include "engine/fsm/flow_graph.hpp"

#include <charconv>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/storage/resources.hpp"

namespace engine {
namespace {

// Empty pieces are dropped, so repeated separators count as one: "Menu,,Play" gives two names.
// With a space as separator, tabs and carriage returns separate too, which handles files with CRLF
// line ends.
std::vector<std::string> Split(std::string_view line, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        const bool isSep = sep == ' ' ? (c == ' ' || c == '\t' || c == '\r') : c == sep;
        if (isSep) {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

}  // namespace

const std::string& FlowGraph::CurrentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

void FlowGraph::Fail(std::string message) {
    message = "FlowGraph " + name_ + ": " + message;
    Log::Error(message);
    errors_.push_back(std::move(message));
}

int FlowGraph::StateIndex(const std::string& stateName, bool create) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    if (!create) return -1;
    State s;
    s.name = stateName;
    states_.push_back(std::move(s));
    return static_cast<int>(states_.size() - 1);
}

int FlowGraph::EventId(std::string_view eventName) const {
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i] == eventName) return static_cast<int>(i);
    return -1;
}

bool FlowGraph::LoadResource(std::string_view path, ActionTable actions) {
    auto text = Resources::LoadText(path);
    if (!text) {
        errors_.clear();
        Fail("no graph data '" + std::string(path) + "'");
        return false;
    }
    return Load(*text, std::move(actions));
}

bool FlowGraph::Load(std::string_view text, ActionTable actions) {
    events_.clear();
    states_.clear();
    errors_.clear();
    actions_ = std::move(actions);
    start_ = current_ = -1;
    pending_.clear();
    pending_.reserve(16);

    struct Row {
        std::vector<std::string> from;
        std::string event, to;
        float wait;
        int line;
    };
    // Rows are resolved only after the whole text is read, so the "events" line may stand below
    // the transitions that use it.
    std::vector<Row> rows;
    std::string startName;
    bool eventsListed = false;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> t = Split(raw, ' ');
        if (t.empty()) continue;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (t[0] == "graph" && t.size() == 2) {
            name_ = t[1];
        } else if (t[0] == "start" && t.size() == 2) {
            startName = t[1];
        } else if (t[0] == "events") {
            eventsListed = true;
            for (size_t i = 1; i < t.size(); ++i) events_.push_back(t[i]);
        } else if (t.size() == 3 || t.size() == 4) {
            float wait = 0;
            if (t.size() == 4) {
                auto [end, ec] = std::from_chars(t[3].data(), t[3].data() + t[3].size(), wait);
                // The number must fill the whole token: "2.5" is accepted, while "2.5s" stops
                // before its end and is refused.
                if (ec != std::errc() || end != t[3].data() + t[3].size() || wait < 0) {
                    Fail(where + "the wait '" + t[3] + "' is not a number of seconds");
                    continue;
                }
                if (t[1] != "-") {
                    Fail(where + "only a state's own move ('-') has a wait");
                    continue;
                }
            }
            rows.push_back({Split(t[0], ','), t[1], t[2], wait, lineNo});
        } else {
            Fail(where + "expected 'from event to [wait]', got '" + raw + "'");
        }
    }

    for (const Row& r : rows) {
        const std::string where = "line " + std::to_string(r.line) + ": ";
        // An index rather than a reference, because creating the from states below may reallocate
        // states_.
        const int to = StateIndex(r.to, true);
        int event = -1;
        if (r.event != "-") {
            event = EventId(r.event);
            if (event < 0) {
                // Without an "events" line the list builds itself, and ids follow the order of
                // first use; with one, a name outside it is an error.
                if (eventsListed) {
                    Fail(where + "unknown event '" + r.event + "'");
                    continue;
                }
                events_.push_back(r.event);
                event = static_cast<int>(events_.size() - 1);
            }
        }
        for (const std::string& fromName : r.from) {
            State& from = states_[static_cast<size_t>(StateIndex(fromName, true))];
            if (event < 0) {
                if (from.autoTo >= 0) {
                    Fail(where + "state '" + fromName + "' already has its own move");
                    continue;
                }
                from.autoTo = to;
                from.autoWait = r.wait;
                continue;
            }
            bool duplicate = false;
            for (const Transition& tr : from.transitions) duplicate = duplicate || tr.event == event;
            if (duplicate) {
                Fail(where + "state '" + fromName + "' already accepts '" + r.event + "'");
                continue;
            }
            from.transitions.push_back({event, to});
        }
    }

    if (startName.empty()) {
        Fail("no start state");
    } else {
        start_ = StateIndex(startName, true);
    }
    // A state exists as soon as a row or the start line names it, so a misspelt target shows up
    // here as a missing action. If the table holds a name twice, the later entry wins.
    for (State& s : states_) {
        for (size_t i = 0; i < actions_.size(); ++i)
            if (actions_[i].first == s.name) s.action = static_cast<int>(i);
        if (s.action < 0) Fail("state '" + s.name + "' calls the action '" + s.name + "', which does not exist");
    }
    for (size_t e = 0; e < events_.size(); ++e) {
        bool accepted = false;
        for (const State& s : states_)
            for (const Transition& tr : s.transitions) accepted = accepted || tr.event == static_cast<int>(e);
        if (!accepted) Fail("the event '" + events_[e] + "' is accepted by no state");
    }
    CheckLoops();
    return errors_.empty();
}

// Follows moves without a wait from each state; such a loop would make Enter call itself without
// end. With A -> B -> A, both A and B are reported. A state that merely leads into a loop never
// comes back to itself, so the step limit ends its walk.
void FlowGraph::CheckLoops() {
    for (size_t s = 0; s < states_.size(); ++s) {
        int at = static_cast<int>(s);
        for (size_t steps = 0; steps <= states_.size(); ++steps) {
            const State& st = states_[static_cast<size_t>(at)];
            if (st.autoTo < 0 || st.autoWait > 0) break;
            at = st.autoTo;
            if (at == static_cast<int>(s)) {
                Fail("state '" + states_[s].name + "' returns to itself by moves without a wait");
                break;
            }
        }
    }
}

void FlowGraph::OnBegin() {
    if (!IsStarted() && start_ >= 0) Start();
}

void FlowGraph::Start() {
    if (start_ >= 0) Enter(start_, "start");
}

void FlowGraph::OnTick() {
    if (current_ < 0) return;
    const State& s = states_[static_cast<size_t>(current_)];
    // Moves without a wait are not handled here, since Enter takes them at once.
    if (s.autoTo < 0 || s.autoWait <= 0) return;
    waited_ += Time::deltaTime();
    // A wait of whole frames ends on its last frame despite the rounding of the frame times.
    if (waited_ + 1e-6 >= s.autoWait) Enter(s.autoTo, "wait");
}

void FlowGraph::SendEvent(std::string_view eventName) { SendEvent(EventId(eventName)); }

void FlowGraph::SendEvent(int eventId) {
    // Unknown names arrive as -1 and are ignored, as are events sent before the graph has started.
    if (eventId < 0 || eventId >= static_cast<int>(events_.size()) || current_ < 0) return;
    if (inAction_) {
        pending_.push_back(eventId);
        return;
    }
    Handle(eventId);
}

bool FlowGraph::Handle(int eventId) {
    for (const Transition& tr : states_[static_cast<size_t>(current_)].transitions) {
        if (tr.event != eventId) continue;
        // Enter may change current_ several times before it returns, so the search stops here
        // instead of going on through the old state's transitions.
        Enter(tr.to, events_[static_cast<size_t>(eventId)]);
        return true;
    }
    return false;
}

void FlowGraph::Enter(int state, std::string_view cause) {
    const std::string& from = CurrentState();
    if (Log::Wants(LogLevel::Debug))
        Log::Debug(name_ + ": " + (from.empty() ? std::string("(none)") : from) + " -> " +
                   states_[static_cast<size_t>(state)].name + " (" + std::string(cause) + ")");
    current_ = state;
    waited_ = 0;
    // Enter can nest through Handle. Each call handles only the entries from its own mark on and
    // then cuts the list back to it, so the outer loop finds its remaining events untouched. If
    // A's action sends e1 and e2, and e1 leads to B, whose action sends e3, then e3 is handled
    // before e2.
    const size_t mark = pending_.size();
    if (const int a = states_[static_cast<size_t>(state)].action; a >= 0) {
        inAction_ = true;
        try {
            actions_[static_cast<size_t>(a)].second();
        } catch (const std::exception& e) {
            // A failed action does not undo the transition: the graph stays in the new state, and
            // events sent before the failure are still handled.
            Log::Error(name_ + ": the action of state '" + states_[static_cast<size_t>(state)].name +
                       "' failed: " + e.what());
        }
        inAction_ = false;
    }
    // The events the action sent, in order, each in the state the one before it led to.
    bool moved = false;
    for (size_t i = mark; i < pending_.size(); ++i) moved = Handle(pending_[i]) || moved;
    pending_.resize(mark);
    // The nested Enter has already dealt with its own state's move; going on would take this
    // state's move although the graph has left it.
    if (moved) return;
    const State& s = states_[static_cast<size_t>(state)];
    if (s.autoTo >= 0 && s.autoWait <= 0) Enter(s.autoTo, "-");
}

}  // namespace engine
