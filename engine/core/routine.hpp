#pragma once
// Routines: C++20 coroutines that the frame loop resumes once per frame.
//
//   engine::Routine Blink(Light* l) {
//       for (;;) { l->on = !l->on; co_await engine::WaitSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait. Waits made in one frame are first tested in the
// next frame (end-of-frame waits resume in the same frame). Awaiting another Routine runs it as
// a nested step and continues when it ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Scheduler;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, While, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double target = 0;
    uint64_t frame = 0;    // frame of suspension
    uint8_t phase = 0;     // phase of suspension (for end-of-frame waits)
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        WaitState wait;
        std::coroutine_handle<> continuation;
        promise_type* child = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct ChildAwaiter {
        Handle child;
        promise_type* parent = nullptr;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parentHandle) noexcept;
        void await_resume();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{h_}; }

private:
    void Destroy() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

// ---- waits ----
struct NextFrame {
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};
// Seconds of scaled time: stands still at time scale 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};
// Seconds of real time: goes on at time scale 0.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};
struct EndOfFrame {
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

// A handle to a running routine: cancel it, or ask whether it still runs. Copyable; empty by default.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Scheduler* s, uint64_t id) : scheduler_(s), id_(id) {}
    void Cancel();
    bool Running() const;
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle& o) const = default;

private:
    Scheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

// A free-standing routine or per-frame stream that ends when Dispose() is called or the
// Subscription is destroyed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(RoutineHandle h) : h_(h) {}
    Subscription(Subscription&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }
    void Dispose() {
        h_.Cancel();
        h_ = {};
    }
    bool Active() const { return h_.Running(); }

private:
    RoutineHandle h_;
};

}  // namespace engine
