#pragma once
// How the records read and write their fields in the save store: identifiers, read with
// default, and the encodings of the level-score list and the character set.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_types.hpp"
#include "engine/storage/date_time.hpp"
#include "records/level_score.hpp"
#include "records/player_type_set.hpp"

namespace morvane::record_storage {

// filename + "?tag=" + key.
std::string FileKey(std::string_view filename, std::string_view key);

// Read with default: the stored value when the key exists and holds a value of the kind, else
// the default.
bool ReadBool(const std::string& identifier, bool fallback);
int32_t ReadInt(const std::string& identifier, int32_t fallback);
int64_t ReadLong(const std::string& identifier, int64_t fallback);
float ReadFloat(const std::string& identifier, float fallback);
std::string ReadString(const std::string& identifier, std::string_view fallback);
engine::DateTime ReadDateTime(const std::string& identifier, const engine::DateTime& fallback);
// An enumerator number outside 0 to count - 1 cannot be read (error line, default).
int32_t ReadEnumNumber(const std::string& identifier, int32_t fallback, int32_t count);

template <class E>
E ReadEnum(const std::string& identifier, E fallback, int32_t count) {
    return static_cast<E>(ReadEnumNumber(identifier, static_cast<int32_t>(fallback), count));
}

// The list of LevelScore (element code of LevelScoreSaveType).
bool SaveLevelScores(const std::vector<LevelScore>& list, const std::string& identifier);
std::optional<std::vector<LevelScore>> LoadLevelScores(const std::string& identifier);

// The set of PlayerType (enumeration elements, in the set's order).
bool SavePlayerTypeSet(const PlayerTypeSet& set, const std::string& identifier);
std::optional<PlayerTypeSet> LoadPlayerTypeSet(const std::string& identifier);

}  // namespace morvane::record_storage
