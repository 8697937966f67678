#pragma once
// A set of characters that keeps the order in which they were added (the order it is saved in).
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/app_types.hpp"

namespace morvane {

class PlayerTypeSet {
public:
    PlayerTypeSet() = default;
    PlayerTypeSet(std::initializer_list<PlayerType> types) {
        for (PlayerType t : types) Add(t);
    }

    // False when the character is already in the set.
    bool Add(PlayerType t) {
        if (Contains(t)) return false;
        items_.push_back(t);
        return true;
    }
    bool Remove(PlayerType t) { return std::erase(items_, t) > 0; }
    bool Contains(PlayerType t) const { return std::find(items_.begin(), items_.end(), t) != items_.end(); }
    void Clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const PlayerTypeSet&) const = default;

private:
    std::vector<PlayerType> items_;
};

}  // namespace morvane
