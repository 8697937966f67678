/*
 * Installs itself as the records' host on construction and clears the host on destruction, so
 * records saved during its lifetime report to it. The host's answers come from public fields that
 * a test sets beforehand; what the records report lands in lists and a string that the test reads
 * afterwards.
 */
#pragma once
// A stand-in for the game manager as the records see it: it records every report.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/record_host.hpp"

namespace records_test {

class FakeRecordHost : public morvane::IMRVRecordHost {
public:
    FakeRecordHost() { morvane::SetRecordHost(this); }
    // The host is cleared, not put back to an earlier one, so the lifetimes of two of these must
    // not overlap.
    ~FakeRecordHost() override { morvane::SetRecordHost(nullptr); }

    struct Report {
        std::string id;
        double value;
        bool operator==(const Report&) const = default;
    };

    void ReportScore(const std::string& id, int64_t score) override {
        // The hook runs before the report is stored, so it sees the store as it stands in the
        // middle of a save.
        if (onReport) onReport();
        scores.push_back({id, static_cast<double>(score)});
    }
    void ReportProgress(const std::string& id, float percent) override {
        if (onReport) onReport();
        progress.push_back({id, percent});
    }
    const morvane::GameServiceIds& ServiceIds() const override { return ids; }
    morvane::AppGameMode CurrentGameMode() const override { return mode; }
    int32_t PlayingLevel() const override { return playingLevel; }
    void SetTweetMessage(const std::string& m) override { tweet = m; }
    std::optional<int32_t> ChallengeLevelCount() const override { return levelCount; }
    int32_t NextChallengeLevel() const override { return nextChallengeLevel; }

    morvane::GameServiceIds ids;
    morvane::AppGameMode mode = morvane::AppGameMode::ARCADE;
    int32_t playingLevel = 1;
    std::optional<int32_t> levelCount;
    int32_t nextChallengeLevel = 1;
    std::string tweet;
    std::vector<Report> scores;
    std::vector<Report> progress;
    std::function<void()> onReport;
};

}  // namespace records_test
