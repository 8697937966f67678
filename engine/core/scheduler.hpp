#pragma once
// Runs routines: started on a component (owner) or free-standing, resumed by the frame loop.
#include <cstdint>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

enum class FramePhase : uint8_t { Update = 1, EndOfFrame = 2 };

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler that waits read their clock from (the live engine's).
    static Scheduler* Current();
    static bool IsLive(const Scheduler* s);

    // Runs the routine up to its first wait, then keeps it until it ends or is stopped.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    void StopOwner(const void* owner);
    void Cancel(uint64_t id);
    bool Running(uint64_t id) const;
    void Clear();
    size_t Count() const;

    // Resumes every routine whose wait is over in this phase.
    void Run(FramePhase phase);

    // The clock, written by the frame loop.
    uint64_t frame = 0;
    double time = 0;
    double realTime = 0;
    FramePhase phase = FramePhase::Update;

private:
    struct Task {
        uint64_t id;
        Routine routine;
        const void* owner;
        bool cancelled = false;
        bool running = false;
    };
    bool Ready(const WaitState& w, FramePhase phase);
    void Resume(size_t index, Routine::promise_type* p);
    void Compact();

    std::vector<Task> tasks_;
    std::vector<Routine> graveyard_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
