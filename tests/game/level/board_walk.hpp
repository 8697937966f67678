#pragma once
// A walker that plays the board in the level model's block map the way a careful player can:
// ground jumps (up one layer), the one air jump (up two layers, or two cells), the slide after
// landing on ice, and the break of every breakable block it lands on. It collects crystals one
// after another along the shortest plan it finds, and while none is in reach lets the spawner's
// crystal (and, for rows that drop blocks, plain block) draws come in, standing on a block until
// it breaks or hopping on. A board it wins is
// winnable; one it loses may need enemies or luck.
#include <string>

namespace level_test {

struct WalkRules {
    int startX = 3;
    int startZ = 3;
    int needed = 10;              // crystal blocks to collect (ten less the crystal enemies)
    bool dropBlocks = false;      // new plain blocks keep falling
    float crystalPeriod = 1.0f;   // seconds between crystal tries
    float blockPeriod = 1.0f;     // seconds between block tries
    float stayFactor = 1.0f;      // the row's strength factor on how long a block may be stood on
    bool airJump = true;          // the walker may use the air jump
    int maxJumps = 160;
};

struct WalkResult {
    bool won = false;
    int collected = 0;
    int airCrystals = 0;  // crystals whose plan needed an air jump
    std::string why;      // how a lost walk ended
};

// Plays from the start column (the player lands there without breaking it). Changes the block map
// and the crystal counters, and draws from the global generator for the spawner.
WalkResult WalkBoard(const WalkRules& rules);

}  // namespace level_test
