#pragma once
// The save store's serializer of LevelScore: 10 bytes, Level and Score (4-byte signed integers),
// then IsComplete and IsUnLock (1 byte each).
#include "engine/storage/save_format.hpp"
#include "records/level_score.hpp"

namespace morvane {

class LevelScoreSaveType {
public:
    static constexpr engine::SaveTypeCode CODE{0x77, 0x84, 0x17, 0x01};
    static constexpr size_t SIZE = 10;

    // Registers the type with the store; runs by itself as the process starts, before the store
    // reads any file.
    static void Register();

    static void Write(const LevelScore& value, engine::SaveWriter& writer);
    static LevelScore Read(engine::SaveReader& reader);
    static void Read(engine::SaveReader& reader, LevelScore& target);
};

}  // namespace morvane
