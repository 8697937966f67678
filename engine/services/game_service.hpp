#pragma once
// The game service: sign-in, leaderboard scores and achievement progress, and its two screens.
// The local service signs in at once, keeps the best score per leaderboard and the highest
// progress per achievement in "game_service.json" in the data folder, and answers every call at
// once. A report before sign-in, or one that cannot be stored, answers false.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/event.hpp"

namespace engine {

class GameService {
public:
    using Callback = std::function<void(bool)>;
    enum class Screen { Leaderboards, Achievements };

    virtual ~GameService() = default;
    virtual void Authenticate(Callback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(std::string_view leaderboardId, int64_t score, Callback done) = 0;
    virtual void ReportProgress(std::string_view achievementId, double percent, Callback done) = 0;
    virtual void ShowScreen(Screen screen) = 0;

    // Raised when a screen is asked for; the UI draws it from the stored values.
    Event<Screen> screenRequested;
};

class LocalGameService : public GameService {
public:
    static constexpr const char* FILE_NAME = "game_service.json";

    void Authenticate(Callback done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void ReportScore(std::string_view leaderboardId, int64_t score, Callback done) override;
    void ReportProgress(std::string_view achievementId, double percent, Callback done) override;
    void ShowScreen(Screen screen) override;

    // What is stored, read from the file when first asked.
    const std::map<std::string, int64_t, std::less<>>& Scores();
    const std::map<std::string, double, std::less<>>& Progress();
    std::string FilePath() const;

private:
    void EnsureLoaded();
    bool Save();

    bool signedIn_ = false;
    bool loaded_ = false;
    std::string loadedFrom_;
    bool leaveFile_ = false;    // the file could not be read: it is not written over
    bool writeFailed_ = false;  // the last store failed (reported once until one succeeds)
    std::map<std::string, int64_t, std::less<>> scores_;
    std::map<std::string, double, std::less<>> progress_;
};

}  // namespace engine
