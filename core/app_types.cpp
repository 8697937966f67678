/*
 * Turns enumerator values into their names through constant tables indexed by the enumerator's
 * integer value. Every ToString overload except the AppGameBGM one passes its table to Pick, which
 * checks the bounds, so a table must list its names in the numeric order of its enum. The returned
 * views point at string literals and stay valid for the whole run.
 */
#include "core/app_types.hpp"

namespace morvane {
namespace {
// N is deduced from the table, so the bound follows its length. A value outside 0 to N-1 gives an
// empty view instead of a read past the end: with the three mode names, 2 gives "CHALLENGE" and 3
// gives an empty view.
template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int v) {
    return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : std::string_view{};
}
}  // namespace

std::string_view ToString(AppGameStatus v) {
    static constexpr std::array<std::string_view, 11> n{"DEMO", "PRESTART", "BLOCK_WAITING", "PLAYING", "LEVELUP", "PAUSE",
                                                       "PRECONTINUE", "WAITCONTINUE", "REWARD", "EVENT_COMPLETE", "EVENT_DIE"};
    return Pick(n, static_cast<int>(v));
}
std::string_view ToString(AppGameMode v) {
    static constexpr std::array<std::string_view, 3> n{"TUTORIAL", "ARCADE", "CHALLENGE"};
    return Pick(n, static_cast<int>(v));
}
std::string_view ToString(AppGameSound v) {
    // A sound added to the enum needs the count constant and this list changed together: a list
    // longer than the count does not compile, but a shorter one compiles and leaves empty names at
    // the end.
    static constexpr std::array<std::string_view, APP_GAME_SOUND_COUNT> n{
        "Pop", "Win", "Star", "Miss", "Rebirth", "Bom", "Jump", "HiJump1", "HiJump2", "HiJump3", "HiJump4", "HiJump5",
        "HiJump6", "BlockBreak", "BlockBreakBarrel", "BlockBreakCanon", "BlockBreakConcrete", "BlockBreakGrand",
        "BlockBreakGrass", "BlockBreakIce", "BlockBreakMagma", "BlockBreakRock", "BlockBreakSnow", "BlockBreakStump",
        "BlockBreakTree", "BlockBreakWood", "Landing", "Slip", "Water", "ApearCrystal", "Fail", "GetTreasureBox",
        "MagmaDamage", "EnemyDead", "EnemyJump", "Warp", "Stolen"};
    return Pick(n, static_cast<int>(v));
}
std::string_view ToString(AppGameBGM v) { return v == AppGameBGM::BGM ? "BGM" : ""; }
std::string_view ToString(AppScene v) {
    static constexpr std::array<std::string_view, 6> n{"HoplarkMenuScene", "HoplarkGameScene", "HoplarkPlayerSelectScene",
                                                      "SampleMenuScene", "SampleGameScene", "SampleBoardGameScene"};
    return Pick(n, static_cast<int>(v));
}
std::string_view ToString(PlayerType v) {
    static constexpr std::array<std::string_view, 6> n{"PlayerCharacter1", "PlayerCharacter2", "PlayerCharacter3",
                                                      "PlayerCharacter4", "PlayerCharacter5", "PlayerCharacter6"};
    return Pick(n, static_cast<int>(v));
}
std::string_view ToString(EnemyType v) {
    // None is a real entry at index 6, so it reads as "None", unlike an out-of-range value.
    static constexpr std::array<std::string_view, 7> n{"EnemyRobot", "EnemyTengu", "EnemyThief", "EnemyCrystal",
                                                      "EnemyRed", "EnemyKnight", "None"};
    return Pick(n, static_cast<int>(v));
}
std::string_view ToString(AppObjectTag v) {
    static constexpr std::array<std::string_view, 3> n{"Player", "Block", "Enemy"};
    return Pick(n, static_cast<int>(v));
}

}  // namespace morvane
