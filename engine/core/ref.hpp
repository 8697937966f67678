/*
 * Pairs a raw pointer with a weak token from its target's Lifetime. When that Lifetime ends or is
 * destroyed the token expires and Get returns null, without touching the target.
 */
#pragma once
// A reference to a scene object or component that reads as empty once its target is destroyed.
#include <memory>

namespace engine {

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    std::weak_ptr<char> Token() const { return token_; }
    // Empties existing Refs while the object's memory may still exist; Refs made from it
    // afterwards are empty too.
    void End() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->LifetimeToken() : std::weak_ptr<char>{}) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.Get()), token_(o.Get() ? o.Get()->LifetimeToken() : std::weak_ptr<char>{}) {}
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    // The caller must check first, as an empty Ref has nothing to dereference.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Two Refs whose targets have gone compare equal.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
