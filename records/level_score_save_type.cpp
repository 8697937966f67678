/*
 * Teaches the save store to hold LevelScore entries, registering the type at startup and
 * converting each entry field by field.
 */
#include "records/level_score_save_type.hpp"

namespace morvane {
namespace {
// Registered as the process starts, so the store knows the type before its first read.
[[maybe_unused]] const bool registeredWithTheStore = (LevelScoreSaveType::Register(), true);
}  // namespace

void LevelScoreSaveType::Register() {
    static const bool registered = [] {
        engine::RegisterSaveType(CODE, SIZE);
        return true;
    }();
    (void)registered;
}

// The stored form has no field names, so both Read functions depend on this exact order: level,
// score, complete, unlocked.
void LevelScoreSaveType::Write(const LevelScore& value, engine::SaveWriter& writer) {
    writer.WriteInt32(value.Level());
    writer.WriteInt32(value.Score());
    writer.WriteBool(value.IsComplete());
    writer.WriteBool(value.IsUnLock());
}

LevelScore LevelScoreSaveType::Read(engine::SaveReader& reader) {
    LevelScore s;
    Read(reader, s);
    return s;
}

// Overwrites all four fields, so nothing of the target's earlier state remains.
void LevelScoreSaveType::Read(engine::SaveReader& reader, LevelScore& target) {
    target.SetLevel(reader.ReadInt32());
    target.SetScore(reader.ReadInt32());
    target.SetIsComplete(reader.ReadBool());
    target.SetIsUnLock(reader.ReadBool());
}

}  // namespace morvane
