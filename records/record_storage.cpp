/*
 * Puts defaults and checks between the records and the save store. Single values fall back to the
 * caller's default, while the two collections come back whole or not at all, which leaves the
 * choice of a default to the caller. Collections are stored as an element count beside the packed
 * element bytes, and loading reads exactly that count.
 */
#include "records/record_storage.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/save_store.hpp"
#include "records/level_score_save_type.hpp"

namespace morvane::record_storage {

using engine::SaveStore;

// For example, "GameConfig" and "isBgmOn" give "GameConfig?tag=isBgmOn".
std::string FileKey(std::string_view filename, std::string_view key) {
    std::string id(filename);
    id += "?tag=";
    id += key;
    return id;
}

// Only an absent result takes the fallback: a stored false stays false even when the fallback is
// true.
bool ReadBool(const std::string& identifier, bool fallback) { return SaveStore::LoadBool(identifier).value_or(fallback); }
int32_t ReadInt(const std::string& identifier, int32_t fallback) {
    return SaveStore::LoadInt(identifier).value_or(fallback);
}
int64_t ReadLong(const std::string& identifier, int64_t fallback) {
    return SaveStore::LoadLong(identifier).value_or(fallback);
}
float ReadFloat(const std::string& identifier, float fallback) {
    return SaveStore::LoadFloat(identifier).value_or(fallback);
}
std::string ReadString(const std::string& identifier, std::string_view fallback) {
    auto v = SaveStore::LoadString(identifier);
    return v ? std::move(*v) : std::string(fallback);
}
engine::DateTime ReadDateTime(const std::string& identifier, const engine::DateTime& fallback) {
    return SaveStore::LoadDateTime(identifier).value_or(fallback);
}

int32_t ReadEnumNumber(const std::string& identifier, int32_t fallback, int32_t count) {
    const auto v = SaveStore::LoadEnumValue(identifier);
    if (!v) return fallback;
    // With count 3 the numbers 0, 1 and 2 pass, while -1 and 3 give the fallback. The fallback
    // itself is not checked.
    if (*v < 0 || *v >= count) {
        engine::Log::Error("Save entry " + identifier + " holds " + std::to_string(*v) +
                           ", which is not an enumerator; using the default");
        return fallback;
    }
    return *v;
}

bool SaveLevelScores(const std::vector<LevelScore>& list, const std::string& identifier) {
    engine::SaveWriter w;
    for (const auto& s : list) LevelScoreSaveType::Write(s, w);
    // Three scores give count 3 and 30 bytes. The writer's bytes are moved out, so it is not used
    // again.
    return SaveStore::SaveCollection(engine::SaveCollectionKind::List, LevelScoreSaveType::CODE,
                                     {static_cast<int32_t>(list.size()), std::move(w.bytes())}, identifier);
}

std::optional<std::vector<LevelScore>> LoadLevelScores(const std::string& identifier) {
    const auto c = SaveStore::LoadCollection(engine::SaveCollectionKind::List, LevelScoreSaveType::CODE, identifier);
    if (!c) return std::nullopt;
    engine::SaveReader r(c->elements);
    std::vector<LevelScore> list;
    list.reserve(static_cast<size_t>(c->count));
    for (int32_t i = 0; i < c->count; ++i) list.push_back(LevelScoreSaveType::Read(r));
    // Checked once after the loop, which relies on the reader still reporting a failure from an
    // earlier element. One short element drops the whole list.
    if (!r.ok()) return std::nullopt;
    return list;
}

bool SavePlayerTypeSet(const PlayerTypeSet& set, const std::string& identifier) {
    engine::SaveWriter w;
    for (PlayerType t : set) w.WriteInt32(static_cast<int32_t>(t));
    return SaveStore::SaveCollection(engine::SaveCollectionKind::Set, engine::SAVE_TYPE_ENUM,
                                     {static_cast<int32_t>(set.size()), std::move(w.bytes())}, identifier);
}

std::optional<PlayerTypeSet> LoadPlayerTypeSet(const std::string& identifier) {
    const auto c = SaveStore::LoadCollection(engine::SaveCollectionKind::Set, engine::SAVE_TYPE_ENUM, identifier);
    if (!c) return std::nullopt;
    engine::SaveReader r(c->elements);
    PlayerTypeSet set;
    for (int32_t i = 0; i < c->count; ++i) {
        const int32_t n = r.ReadInt32();
        // Checked before n is used, so that a failed read is not taken for a character number.
        if (!r.ok()) return std::nullopt;
        if (n < 0 || n >= PLAYER_TYPE_COUNT) {
            engine::Log::Error("Save entry " + identifier + " holds " + std::to_string(n) +
                               ", which is not a character; using the default");
            // One bad number rejects the whole set, including characters already read.
            return std::nullopt;
        }
        // Add skips repeats and keeps the order: stored numbers a, b, a load as a, b.
        set.Add(static_cast<PlayerType>(n));
    }
    return set;
}

}  // namespace morvane::record_storage
