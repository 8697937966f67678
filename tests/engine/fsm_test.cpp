#include "engine/fsm/flow_graph.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

class FlowGraphTest : public EngineTest {
protected:
    FlowGraph* graph = engine->CreateObject("Flow")->AddComponent<FlowGraph>();
    std::vector<std::string> calls;

    // One recording action per name; `also` runs after the record (to send events from an action).
    FlowGraph::ActionTable Actions(std::vector<std::string> names, std::string sender = {},
                                   std::vector<std::string> sends = {}) {
        FlowGraph::ActionTable t;
        for (const std::string& n : names) {
            t.emplace_back(n, [this, n, sender, sends] {
                calls.push_back(n);
                if (n == sender)
                    for (const std::string& e : sends) graph->SendEvent(e);
            });
        }
        return t;
    }
};

constexpr const char* kGraph = R"(
graph  Demo
start  Menu
events Go Back Hit
# from         on    to      wait
Menu           Go    Build
Build          -     Play            # at once
Play,Paused    Hit   Over
Play           Back  Menu
Over           -     Menu    1.5
)";

TEST_F(FlowGraphTest, StartsOnBeginAndMovesByEventsOwnMovesAndWaits) {
    ASSERT_TRUE(graph->Load(kGraph, Actions({"Menu", "Build", "Play", "Over", "Paused"})));
    EXPECT_EQ(graph->graphName(), "Demo");
    EXPECT_FALSE(graph->IsStarted());
    Step();
    EXPECT_EQ(graph->CurrentState(), "Menu");
    graph->SendEvent("Back");  // not accepted in Menu: ignored
    graph->SendEvent("Go");
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu", "Build", "Play"}));
    EXPECT_EQ(graph->CurrentState(), "Play");
    graph->SendEvent(graph->EventId("Hit"));
    EXPECT_EQ(graph->CurrentState(), "Over");
    // 1.5 s of scaled time: none passes at time scale 0, then 89 frames are one short of 90.
    Time::SetTimeScale(0);
    Step(200);
    EXPECT_EQ(graph->CurrentState(), "Over");
    Time::SetTimeScale(1);
    Step(89);
    EXPECT_EQ(graph->CurrentState(), "Over");
    Step(1);
    EXPECT_EQ(graph->CurrentState(), "Menu");
    EXPECT_EQ(calls.back(), "Menu");
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Demo: Play -> Over (Hit)"));
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Demo: Over -> Menu (wait)"));
    EXPECT_EQ(graph->EventId("Nope"), -1);
    graph->SendEvent("Nope");
    EXPECT_EQ(graph->CurrentState(), "Menu");
}

TEST_F(FlowGraphTest, EventsSentByAnActionComeAfterItAndBeforeTheStatesOwnMove) {
    // Build sends Back and then Go while it runs; Build's own move to Play must not be taken
    // because the first event that moves the graph wins, and the second is handled in the state
    // the first led to.
    constexpr const char* text = R"(
start Menu
events Go Back Hit
Menu  Go   Build
Build Back Side
Side  Go   Play
Build -    Play
Play  Hit  Menu
Side  Hit  Menu
)";
    ASSERT_TRUE(graph->Load(text, Actions({"Menu", "Build", "Play", "Side"}, "Build", {"Back", "Go"})));
    graph->Start();
    graph->SendEvent("Go");
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu", "Build", "Side", "Play"}));
    EXPECT_EQ(graph->CurrentState(), "Play");
}

TEST_F(FlowGraphTest, ABrokenGraphNamesEachFaultInOneErrorLine) {
    constexpr const char* text = R"(
graph Broken
start Menu
events Go Back Lost
Menu  Go    Missing
Menu  Go    Menu
Menu  Fly   Menu
Loop1 -     Loop2
Loop2 -     Loop1
Menu  Back  Menu  2
Menu  -     Menu  soon
Menu Back
)";
    EXPECT_FALSE(graph->Load(text, Actions({"Menu", "Loop1", "Loop2"})));
    struct Case {
        const char* fragment;
    } cases[] = {
        {"state 'Missing' calls the action 'Missing', which does not exist"},
        {"state 'Menu' already accepts 'Go'"},
        {"unknown event 'Fly'"},
        {"the event 'Lost' is accepted by no state"},
        {"the event 'Back' is accepted by no state"},
        {"returns to itself by moves without a wait"},
        {"only a state's own move ('-') has a wait"},
        {"the wait 'soon' is not a number of seconds"},
        {"expected 'from event to [wait]'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment));
    }
    EXPECT_EQ(log.Count("does not exist"), 1u);
    EXPECT_EQ(log.Count("accepted by no state"), 2u);
    EXPECT_EQ(graph->errors().size(), 10u);
    for (const std::string& e : graph->errors()) EXPECT_EQ(e.rfind("FlowGraph Broken: ", 0), 0u) << e;  // the loop is found from both of its states
    // What could be read still runs: the start state is entered.
    graph->Start();
    EXPECT_EQ(graph->CurrentState(), "Menu");
}

TEST_F(FlowGraphTest, NoStartStateAndAMissingResourceAreErrors) {
    EXPECT_FALSE(graph->Load("events Go\nA Go B\n", Actions({"A", "B"})));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no start state"));
    graph->Start();
    EXPECT_FALSE(graph->IsStarted());
    EXPECT_FALSE(graph->LoadResource("NoSuchGraphFile", {}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no graph data 'NoSuchGraphFile'"));
}

}  // namespace
