/*
 * Handlers sit in a shared State that the Event owns and its Connections refer to weakly, so a
 * Connection may outlive its Event. Subscribe appends an entry under a fresh id; resetting the
 * Connection passes that id to Drop, which only marks the entry dead by zeroing the id. Invoke
 * skips dead entries and erases them once the outermost call has finished, so indexes stay put
 * while handlers run.
 */
#pragma once
// A multicast event. Subscribe returns a Connection that unsubscribes when it is reset or destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Connection {
public:
    // Drops subscription `id` from a live owner.
    using DropFn = void (*)(void* owner, uint64_t id);

    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    // The form events use: a weak reference to the owner, so that subscribing allocates nothing.
    Connection(std::weak_ptr<void> owner, uint64_t id, DropFn drop) : owner_(std::move(owner)), id_(id), drop_(drop) {}
    Connection(Connection&& o) noexcept
        : disconnect_(std::move(o.disconnect_)), owner_(std::move(o.owner_)), id_(o.id_), drop_(o.drop_) {
        // A move copies drop_ and may leave disconnect_ set, so both are cleared here; otherwise
        // the source's destructor would unsubscribe too.
        o.disconnect_ = nullptr;
        o.drop_ = nullptr;
    }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Reset();
            disconnect_ = std::move(o.disconnect_);
            owner_ = std::move(o.owner_);
            id_ = o.id_;
            drop_ = o.drop_;
            o.disconnect_ = nullptr;
            o.drop_ = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }
    void Reset() {
        // Each callback is cleared before it is called, so a Reset made from inside it finds
        // nothing left to do.
        if (disconnect_) {
            auto d = std::move(disconnect_);
            disconnect_ = nullptr;
            d();
        }
        if (drop_) {
            const DropFn drop = drop_;
            drop_ = nullptr;
            // The lock keeps the State alive during the drop; once the Event has gone it yields
            // null and nothing is called.
            std::shared_ptr<void> owner = owner_.lock();
            owner_.reset();
            if (owner) drop(owner.get(), id_);
        }
    }
    bool Connected() const { return static_cast<bool>(disconnect_) || drop_ != nullptr; }

private:
    std::function<void()> disconnect_;
    std::weak_ptr<void> owner_;
    uint64_t id_ = 0;
    DropFn drop_ = nullptr;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}

    [[nodiscard]] Connection Subscribe(Handler h) {
        // Ids start at 1, leaving 0 to mark a dropped entry.
        const uint64_t id = ++state_->nextId;
        state_->handlers.push_back({id, std::move(h)});
        return Connection(std::weak_ptr<void>(state_), id, &Drop);
    }

    void Invoke(Args... args) {
        // A handler may destroy this Event or subscribe more handlers: keep holds the State to the
        // end, and n leaves additions out of this pass.
        auto keep = state_;
        const size_t n = keep->handlers.size();
        ++keep->depth;
        for (size_t i = 0; i < n && i < keep->handlers.size(); ++i) {
            if (keep->handlers[i].id == 0) continue;
            Handler h = keep->handlers[i].fn;  // a copy: the handler may unsubscribe itself
            h(args...);
        }
        // In a nested Invoke depth goes 1, 2, 1, so the inner call erases nothing while the outer
        // loop still indexes the vector.
        if (--keep->depth == 0 && keep->dirty) {
            std::erase_if(keep->handlers, [](const Entry& e) { return e.id == 0; });
            keep->dirty = false;
        }
    }

    size_t Count() const {
        size_t c = 0;
        for (auto& e : state_->handlers) c += e.id != 0;
        return c;
    }

private:
    struct Entry {
        uint64_t id;
        Handler fn;
    };
    struct State {
        std::vector<Entry> handlers;
        uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
    };
    static void Drop(void* owner, uint64_t id) {
        auto* s = static_cast<State*>(owner);
        for (auto& e : s->handlers)
            if (e.id == id) e.id = 0;
        s->dirty = true;
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
