// Walks every row of the game scene's flow graph with stand-in actions.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/fsm/flow_graph.hpp"
#include "support/test_support.hpp"

using testing_support::EngineTest;

namespace {

// Drives the flow graph loaded from the GameSceneFSM resource by events and stepped time, with
// actions that do nothing except send a chosen event. The fixture binds one such action to each
// name in the first list, loads the graph and steps it into its start state. The test then sends
// events in a fixed order and checks where the graph comes to rest after each one. States passed
// through on the way escape those checks, so at the end each row of the second list is looked up
// in the debug log.
const std::vector<std::string> kActions = {
    "FcmMenu", "FcmInitGame", "FcmInitLevel", "FcmMakeBlock", "FcmPlayerApear", "FcmTutorialMsg",
    "FcmPlaying", "FcmPause", "FcmResume", "FcmPreLevelComplete", "FcmLevelCompleteCapture",
    "FcmPostLevelComplete", "FcmChallengeComplete", "FcmTutorialComplete", "FcmTutorialFail",
    "FcmPreGameOver", "FcmPostGameOver", "FcmDemo", "FcmReviewOrInterstitial", "FcmWaitContinue",
    "FcmWaitRetry"};

// The order the actions require, one (from, event, to) per move; "-" is the graph's own move.
const std::vector<std::vector<std::string>> kRows = {
    {"(none)", "start", "FcmMenu"},
    {"FcmMenu", "GameStart", "FcmInitGame"},
    {"FcmInitGame", "-", "FcmInitLevel"},
    {"FcmInitLevel", "-", "FcmMakeBlock"},
    {"FcmMakeBlock", "PlayerDrop", "FcmPlayerApear"},
    {"FcmPlayerApear", "ShowTutorialMsg", "FcmTutorialMsg"},
    {"FcmPlayerApear", "-", "FcmPlaying"},
    {"FcmPlaying", "Pause", "FcmPause"},
    {"FcmResume", "Pause", "FcmPause"},
    {"FcmTutorialMsg", "Pause", "FcmPause"},
    {"FcmPause", "Resume", "FcmResume"},
    {"FcmPause", "GoMenu", "FcmMenu"},
    {"FcmPlaying", "LevelComplete", "FcmPreLevelComplete"},
    {"FcmResume", "LevelComplete", "FcmPreLevelComplete"},
    {"FcmTutorialMsg", "LevelComplete", "FcmPreLevelComplete"},
    {"FcmPause", "LevelComplete", "FcmPreLevelComplete"},
    {"FcmPlaying", "GameOver", "FcmPreGameOver"},
    {"FcmResume", "GameOver", "FcmPreGameOver"},
    {"FcmTutorialMsg", "GameOver", "FcmPreGameOver"},
    {"FcmPause", "GameOver", "FcmPreGameOver"},
    {"FcmPreLevelComplete", "wait", "FcmLevelCompleteCapture"},
    {"FcmLevelCompleteCapture", "wait", "FcmPostLevelComplete"},
    {"FcmPostLevelComplete", "LevelUp", "FcmInitLevel"},
    {"FcmPostLevelComplete", "CompleteChallenge", "FcmChallengeComplete"},
    {"FcmPostLevelComplete", "CompleteTutorial", "FcmTutorialComplete"},
    {"FcmChallengeComplete", "GoDemo", "FcmDemo"},
    {"FcmTutorialComplete", "-", "FcmDemo"},
    {"FcmTutorialFail", "-", "FcmDemo"},
    {"FcmPreGameOver", "wait", "FcmPostGameOver"},
    {"FcmPostGameOver", "FailTutorial", "FcmTutorialFail"},
    {"FcmPostGameOver", "Reward", "FcmWaitContinue"},
    {"FcmPostGameOver", "FailChallenge", "FcmWaitRetry"},
    {"FcmWaitContinue", "RewardCancel", "FcmDemo"},
    {"FcmWaitRetry", "RewardCancel", "FcmDemo"},
    {"FcmWaitContinue", "RewardSuccess", "FcmInitLevel"},
    {"FcmWaitRetry", "RewardSuccess", "FcmInitLevel"},
    {"FcmDemo", "wait", "FcmReviewOrInterstitial"},
    {"FcmDemo", "GameStart", "FcmInitGame"},
    {"FcmReviewOrInterstitial", "GameStart", "FcmInitGame"},
    {"FcmDemo", "GoMenu", "FcmMenu"},
    {"FcmReviewOrInterstitial", "GoMenu", "FcmMenu"},
};

class GameSceneFlowGraphTest : public EngineTest {
protected:
    engine::FlowGraph* graph = engine->CreateObject("Controller")->AddComponent<engine::FlowGraph>();
    // Events a stand-in action sends, as the real one would in the chosen mode.
    std::map<std::string, std::string> sends;

    void SetUp() override {
        engine::FlowGraph::ActionTable table;
        for (const std::string& a : kActions)
            table.emplace_back(a, [this, a] {
                // The lambda holds its own copy of the name and searches the map when the action
                // runs, so a test can set a reply after the graph is loaded. A name without an
                // entry sends nothing.
                if (auto it = sends.find(a); it != sends.end()) graph->SendEvent(it->second);
            });
        // A failed load is fatal here, so gtest skips the test body. The step after it lets the
        // graph enter its start state before the first check.
        ASSERT_TRUE(graph->LoadResource("GameSceneFSM", std::move(table)));
        Step();
    }
    // Sends an event ("wait N": steps N seconds) and checks where the graph is.
    void Go(const std::string& what, const std::string& expected) {
        // Searching from position 0 matches a prefix only. The number after it is seconds at 60
        // frames each, cut to whole frames: "wait 1.4" steps 84 frames and "wait 2" steps 120.
        if (what.rfind("wait ", 0) == 0) Step(static_cast<int>(std::stof(what.substr(5)) * 60));
        else graph->SendEvent(what);
        // A fatal assertion in a helper leaves only the helper, so the test goes on with its next
        // move. After one wrong state, later failures may just follow from the first.
        ASSERT_EQ(graph->CurrentState(), expected) << "after " << what;
    }
};

TEST_F(GameSceneFlowGraphTest, EveryRowOfTheOrderIsWalked) {
    EXPECT_EQ(graph->graphName(), "GameSceneFSM");
    EXPECT_EQ(graph->CurrentState(), "FcmMenu");
    // Arcade: pause, resume, pause and back to the menu; nothing moves the graph while the start
    // board drops.
    Go("Pause", "FcmMenu");
    // One event runs through FcmInitGame and FcmInitLevel by the graph's own moves, with no frame
    // stepped in between.
    Go("GameStart", "FcmMakeBlock");
    Go("Pause", "FcmMakeBlock");
    Go("LevelComplete", "FcmMakeBlock");
    Go("PlayerDrop", "FcmPlaying");
    // A repeated PlayerDrop has no row from FcmPlaying and must leave the state alone.
    Go("PlayerDrop", "FcmPlaying");
    Go("Pause", "FcmPause");
    Go("Resume", "FcmResume");
    Go("Pause", "FcmPause");
    Go("GoMenu", "FcmMenu");
    // Level up from play, then from a resumed level a challenge completion.
    Go("GameStart", "FcmMakeBlock");
    Go("PlayerDrop", "FcmPlaying");
    Go("LevelComplete", "FcmPreLevelComplete");
    // The two waits bracket the delay: after 84 frames the state still holds, after 90 it has
    // moved on.
    Go("wait 1.4", "FcmPreLevelComplete");
    Go("wait 0.1", "FcmLevelCompleteCapture");
    Go("wait 0.5", "FcmPostLevelComplete");
    // LevelUp enters at FcmInitLevel, so a new level does not pass FcmInitGame again.
    Go("LevelUp", "FcmMakeBlock");
    Go("PlayerDrop", "FcmPlaying");
    Go("Pause", "FcmPause");
    Go("Resume", "FcmResume");
    Go("LevelComplete", "FcmPreLevelComplete");
    // These 120 frames cross both timed moves, through FcmLevelCompleteCapture.
    Go("wait 2", "FcmPostLevelComplete");
    Go("CompleteChallenge", "FcmChallengeComplete");
    Go("GoDemo", "FcmDemo");
    // Late reward answers have no row from FcmDemo and are ignored.
    Go("RewardSuccess", "FcmDemo");
    Go("RewardCancel", "FcmDemo");
    Go("GameStart", "FcmMakeBlock");
    // Complete from a paused level, failure from a resumed one with a granted continue.
    Go("PlayerDrop", "FcmPlaying");
    Go("Pause", "FcmPause");
    Go("LevelComplete", "FcmPreLevelComplete");
    Go("wait 2", "FcmPostLevelComplete");
    Go("LevelUp", "FcmMakeBlock");
    Go("PlayerDrop", "FcmPlaying");
    Go("Pause", "FcmPause");
    Go("Resume", "FcmResume");
    Go("GameOver", "FcmPreGameOver");
    // The delay before FcmPostGameOver is longer than on completion: 114 frames are too few, 120
    // are enough.
    Go("wait 1.9", "FcmPreGameOver");
    Go("wait 0.1", "FcmPostGameOver");
    Go("Reward", "FcmWaitContinue");
    Go("RewardSuccess", "FcmMakeBlock");
    Go("PlayerDrop", "FcmPlaying");
    Go("GameOver", "FcmPreGameOver");
    Go("wait 2", "FcmPostGameOver");
    Go("Reward", "FcmWaitContinue");
    Go("RewardCancel", "FcmDemo");
    // Waiting here makes the next GameStart leave from FcmReviewOrInterstitial; the earlier one
    // left from FcmDemo.
    Go("wait 1", "FcmReviewOrInterstitial");
    Go("GameStart", "FcmMakeBlock");
    // Challenge failures: a retry granted, then one skipped; failure while paused.
    Go("PlayerDrop", "FcmPlaying");
    Go("Pause", "FcmPause");
    Go("GameOver", "FcmPreGameOver");
    Go("wait 2", "FcmPostGameOver");
    Go("FailChallenge", "FcmWaitRetry");
    Go("RewardSuccess", "FcmMakeBlock");
    Go("PlayerDrop", "FcmPlaying");
    Go("GameOver", "FcmPreGameOver");
    Go("wait 2", "FcmPostGameOver");
    Go("FailChallenge", "FcmWaitRetry");
    Go("RewardCancel", "FcmDemo");
    Go("GoMenu", "FcmMenu");
    // Tutorial: the character's appearance sends ShowTutorialMsg; play happens in that state.
    sends["FcmPlayerApear"] = "ShowTutorialMsg";
    // The reply set above stays for the rest of the test, so each later PlayerDrop ends in
    // FcmTutorialMsg. Walks that need FcmPlaying must come before it.
    Go("GameStart", "FcmMakeBlock");
    Go("PlayerDrop", "FcmTutorialMsg");
    Go("PlayerDrop", "FcmTutorialMsg");
    Go("Pause", "FcmPause");
    // Resume leads to FcmResume even when the pause began in FcmTutorialMsg, so the GameOver below
    // covers the resumed row; the next tutorial run covers the direct one.
    Go("Resume", "FcmResume");
    Go("GameOver", "FcmPreGameOver");
    Go("wait 2", "FcmPostGameOver");
    // FcmTutorialFail is left at once by the graph's own move, so only FcmDemo is seen here.
    Go("FailTutorial", "FcmDemo");
    Go("wait 1", "FcmReviewOrInterstitial");
    Go("GoMenu", "FcmMenu");
    Go("GameStart", "FcmMakeBlock");
    Go("PlayerDrop", "FcmTutorialMsg");
    Go("GameOver", "FcmPreGameOver");
    Go("wait 2", "FcmPostGameOver");
    Go("FailTutorial", "FcmDemo");
    Go("GameStart", "FcmMakeBlock");
    Go("PlayerDrop", "FcmTutorialMsg");
    Go("LevelComplete", "FcmPreLevelComplete");
    Go("wait 2", "FcmPostLevelComplete");
    Go("CompleteTutorial", "FcmDemo");
    Go("GoMenu", "FcmMenu");
    Go("GameStart", "FcmMakeBlock");
    Go("PlayerDrop", "FcmTutorialMsg");
    Go("Pause", "FcmPause");
    Go("GoMenu", "FcmMenu");

    // The second row, for example, needs the line "GameSceneFSM: FcmMenu -> FcmInitGame
    // (GameStart)". A new row in the list also needs a walk above that takes it. Moves that are
    // logged but not listed do not fail this loop.
    for (const auto& r : kRows) {
        const std::string line = "GameSceneFSM: " + r[0] + " -> " + r[2] + " (" + r[1] + ")";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, line)) << line;
    }
}

}  // namespace
