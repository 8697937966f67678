#pragma once
// One challenge level's entry in the global record.
#include <cstdint>

namespace morvane {

class LevelScore {
public:
    LevelScore() = default;
    explicit LevelScore(int32_t level) : level(level) {}

    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { level = v; }
    int32_t Score() const { return score; }
    void SetScore(int32_t v) { score = v; }
    bool IsComplete() const { return isComplete; }
    void SetIsComplete(bool v) { isComplete = v; }
    bool IsUnLock() const { return isUnLock; }
    void SetIsUnLock(bool v) { isUnLock = v; }

    // Level 1 is always playable; any other level once unlocked or completed.
    bool canPlay() const { return isComplete || isUnLock || level == 1; }

    bool operator==(const LevelScore&) const = default;

    int32_t level = 1;
    int32_t score = 0;
    bool isComplete = false;
    bool isUnLock = false;
};

}  // namespace morvane
