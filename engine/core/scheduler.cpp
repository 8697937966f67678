/*
 * Drives coroutines from a frame loop. An awaiter stores in the routine's promise what it waits
 * for, with the frame and phase in which the wait began; Run finds the innermost waiting routine
 * of a task, asks Ready whether that wait is over and resumes it. Ending, cancelling and stopping
 * only mark a task; Compact destroys marked ones once depth_ is back at 0, so task indexes stay
 * valid while routine code runs. Schedulers also register in a shared list, by which a handle can
 * tell whether its scheduler still exists.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"

namespace engine {
namespace {
std::vector<Scheduler*>& LiveSchedulers() {
    static std::vector<Scheduler*> live;
    return live;
}
Scheduler*& CurrentScheduler() {
    static Scheduler* current = nullptr;
    return current;
}
constexpr double TIME_EPSILON = 1e-6;

std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Stamps the wait with the scheduler's frame and phase, so that Ready can tell a wait begun in
// this frame from an older one. It also clears the predicate, so a caller that needs one must set
// it afterwards.
void SetWait(Routine::Handle h, WaitKind kind, double target) {
    Scheduler* s = Scheduler::Current();
    auto& w = h.promise().wait;
    w.kind = kind;
    w.target = target;
    w.frame = s ? s->frame : 0;
    w.phase = s ? static_cast<uint8_t>(s->phase) : 0;
    w.predicate = nullptr;
}
}  // namespace

// ---- routine plumbing ----
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A finished child hands control straight to the parent awaiting it, within the same resume
    // call; without a parent, control returns to whoever resumed the routine.
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

// Links both ways: Run follows child down to the routine that really waits, and continuation leads
// back up when it ends. Returning the child runs it at once, in the same frame.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parentHandle) noexcept {
    parent = &parentHandle.promise();
    child.promise().continuation = parentHandle;
    parent->child = &child.promise();
    SetWait(parentHandle, WaitKind::Child, 0);
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (parent) {
        parent->child = nullptr;
        parent->wait.kind = WaitKind::None;
    }
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) noexcept { SetWait(h, WaitKind::NextFrame, 0); }
void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    Scheduler* s = Scheduler::Current();
    SetWait(h, WaitKind::Seconds, (s ? s->time : 0) + seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) noexcept {
    Scheduler* s = Scheduler::Current();
    SetWait(h, WaitKind::RealSeconds, (s ? s->realTime : 0) + seconds);
}
void EndOfFrame::await_suspend(Routine::Handle h) noexcept { SetWait(h, WaitKind::EndOfFrame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, WaitKind::Until, 0);
    h.promise().wait.predicate = std::move(condition);
}
void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, WaitKind::While, 0);
    h.promise().wait.predicate = std::move(condition);
}

void RoutineHandle::Cancel() {
    // The handle's plain pointer may outlive the scheduler, so IsLive compares addresses before it
    // is followed. Id 0 means no routine, as Start counts from 1.
    if (id_ && Scheduler::IsLive(scheduler_)) scheduler_->Cancel(id_);
}
bool RoutineHandle::Running() const { return id_ && Scheduler::IsLive(scheduler_) && scheduler_->Running(id_); }

// ---- scheduler ----
Scheduler::Scheduler() {
    LiveSchedulers().push_back(this);
    CurrentScheduler() = this;
    tasks_.reserve(256);
}

Scheduler::~Scheduler() {
    // Must come before leaving the live list, so that handles used while frames are being
    // destroyed still find this scheduler.
    Clear();
    auto& live = LiveSchedulers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (CurrentScheduler() == this) CurrentScheduler() = live.empty() ? nullptr : live.back();
}

Scheduler* Scheduler::Current() { return CurrentScheduler(); }
bool Scheduler::IsLive(const Scheduler* s) {
    if (!s) return false;
    const auto& live = LiveSchedulers();
    return std::find(live.begin(), live.end(), s) != live.end();
}

RoutineHandle Scheduler::Start(Routine routine, const void* owner) {
    if (!routine.Valid() || routine.Done()) return {};
    const uint64_t id = ++nextId_;
    tasks_.push_back(Task{id, std::move(routine), owner});
    const size_t index = tasks_.size() - 1;
    ++depth_;
    Resume(index, &tasks_[index].routine.handle().promise());
    --depth_;
    if (depth_ == 0 && dirty_) Compact();
    return RoutineHandle(this, id);
}

// p is the innermost waiting routine, not necessarily the task's own. It is not touched after the
// resume, because a finished child may be gone by then.
void Scheduler::Resume(size_t index, Routine::promise_type* p) {
    tasks_[index].running = true;
    Routine::Handle::from_promise(*p).resume();
    Task& t = tasks_[index];  // re-read: the routine may have started others
    t.running = false;
    if (t.routine.Done()) {
        if (auto e = t.routine.handle().promise().error) Log::Error("Routine failed: " + Describe(e));
        t.cancelled = true;
        dirty_ = true;
    }
}

void Scheduler::StopOwner(const void* owner) {
    // Free-standing routines have a null owner, so without this test a null argument would stop
    // all of them.
    if (!owner) return;
    for (auto& t : tasks_) {
        if (t.owner == owner && !t.cancelled) {
            t.cancelled = true;
            dirty_ = true;
        }
    }
    if (depth_ == 0 && dirty_) Compact();
}

void Scheduler::Cancel(uint64_t id) {
    for (auto& t : tasks_) {
        if (t.id == id && !t.cancelled) {
            t.cancelled = true;
            dirty_ = true;
            break;
        }
    }
    if (depth_ == 0 && dirty_) Compact();
}

bool Scheduler::Running(uint64_t id) const {
    for (const auto& t : tasks_)
        if (t.id == id) return !t.cancelled;
    return false;
}

size_t Scheduler::Count() const {
    size_t n = 0;
    for (const auto& t : tasks_) n += !t.cancelled;
    return n;
}

void Scheduler::Clear() {
    for (auto& t : tasks_) t.cancelled = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
}

bool Scheduler::Ready(const WaitState& w, FramePhase ph) {
    switch (w.kind) {
        case WaitKind::None: return ph == FramePhase::Update;
        case WaitKind::NextFrame: return ph == FramePhase::Update && frame > w.frame;
        // The epsilon absorbs rounding: with target 1.5, a time of 1.4999995 is enough. The frame
        // test makes even a wait of 0 seconds last until a later frame.
        case WaitKind::Seconds: return ph == FramePhase::Update && frame > w.frame && time + TIME_EPSILON >= w.target;
        case WaitKind::RealSeconds:
            return ph == FramePhase::Update && frame > w.frame && realTime + TIME_EPSILON >= w.target;
        case WaitKind::EndOfFrame:
            // A wait begun in Update (1 < 2) can end in the same frame; one begun in EndOfFrame
            // itself (2 < 2 fails) needs a later frame.
            return ph == FramePhase::EndOfFrame &&
                   (frame > w.frame || w.phase < static_cast<uint8_t>(FramePhase::EndOfFrame));
        case WaitKind::Until: return ph == FramePhase::Update && frame > w.frame && w.predicate && w.predicate();
        case WaitKind::While: return ph == FramePhase::Update && frame > w.frame && !(w.predicate && w.predicate());
        case WaitKind::Child: return false;
    }
    return false;
}

void Scheduler::Run(FramePhase ph) {
    phase = ph;
    ++depth_;
    // Fixed up front: routines started during this pass have already run to their first wait and
    // are not visited again in it.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        if (tasks_[i].cancelled || tasks_[i].running) continue;
        Routine::promise_type* p = &tasks_[i].routine.handle().promise();
        while (p->wait.kind == WaitKind::Child && p->child) p = p->child;
        bool ready = false;
        try {
            ready = Ready(p->wait, ph);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
            tasks_[i].cancelled = true;
            dirty_ = true;
            continue;
        }
        if (!ready) continue;
        // Cleared before the resume, since the running routine may store its next wait in the same
        // place.
        p->wait.kind = WaitKind::None;
        p->wait.predicate = nullptr;
        Resume(i, p);
    }
    --depth_;
    phase = FramePhase::Update;
    if (depth_ == 0 && dirty_) Compact();
}

void Scheduler::Compact() {
    // Reset first, so that a task marked while frames are destroyed sets it again and the last
    // line runs another pass.
    dirty_ = false;
    // Move the ended routines out first: destroying their frames may start or stop other routines.
    size_t w = 0;
    for (size_t r = 0; r < tasks_.size(); ++r) {
        if (tasks_[r].cancelled && !tasks_[r].running) {
            graveyard_.push_back(std::move(tasks_[r].routine));
        } else {
            if (w != r) tasks_[w] = std::move(tasks_[r]);
            ++w;
        }
    }
    tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(w), tasks_.end());
    // Frame destructors may call back into the scheduler; with depth_ raised, those calls only
    // mark tasks and cannot start a nested Compact.
    ++depth_;
    while (!graveyard_.empty()) {
        Routine dead = std::move(graveyard_.back());
        graveyard_.pop_back();
    }
    --depth_;
    if (dirty_ && depth_ == 0) Compact();
}

}  // namespace engine
