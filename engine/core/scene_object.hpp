#pragma once
// Scene objects: a name, tag, layer, active flag, a transform in a hierarchy, and components.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class SceneObject;

namespace detail {
// Whether T declares its own version of a per-frame hook: the name found through T is then not
// Component's public one (an override made protected or private is not reachable from here, which
// also means T has one).
template <class T>
constexpr bool KeepsTick() {
    return requires { requires std::is_same_v<decltype(&T::OnTick), void (Component::*)()>; };
}
template <class T>
constexpr bool KeepsLateTick() {
    return requires { requires std::is_same_v<decltype(&T::OnLateTick), void (Component::*)()>; };
}
template <class T>
constexpr bool OverridesFrameHooks() {
    constexpr bool keepsBegin = requires { requires std::is_same_v<decltype(&T::OnBegin), void (Component::*)()>; };
    constexpr bool keepsTick = KeepsTick<T>();
    constexpr bool keepsLate = KeepsLateTick<T>();
    constexpr bool keepsGui = requires { requires std::is_same_v<decltype(&T::OnGuiPass), void (Component::*)()>; };
    constexpr bool keepsPause =
        requires { requires std::is_same_v<decltype(&T::OnAppPause), void (Component::*)(bool)>; };
    return !(keepsBegin && keepsTick && keepsLate && keepsGui && keepsPause);
}
}  // namespace detail

class Transform {
public:
    explicit Transform(SceneObject* owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* gameObject() const { return object_; }
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    // The direct or indirect child at a "/"-separated path of names.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    size_t GetSiblingIndex() const;
    void SetAsLastSibling();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { Assign(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { Assign(localRotation_, glm::normalize(q)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { Assign(localScale_, s); }
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { Assign(localRotation_, math::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Matrix4 localMatrix() const;
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }
    // Turns the forward axis toward a world point.
    void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const Vector3& worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }

    // Changes whenever the world matrix read from localToWorldMatrix() may have changed since that
    // read (this transform or one above it moved, or it changed parent): a cache of something worked
    // out from the world matrix reads the matrix, then this, and holds while this stays the same.
    uint32_t worldChanges() const { return worldChanges_; }

private:
    friend class SceneObject;
    friend class Engine;
    // The world matrix, its inverse and the world rotation are kept once worked out, until this
    // transform or one above it moves or changes parent. A cache is only valid where its parent's
    // is, so a subtree already marked stale needs no second visit.
    enum CacheBits : uint8_t { WORLD = 1, WORLD_INVERSE = 2, WORLD_ROTATION = 4 };
    void Moved() {
        if (cached_) MarkStale();
    }
    // Writes a local value; one that keeps every bit as it was moves nothing, so the caches below
    // it (world matrices, collider bounds) hold. Objects set to where they already are every frame
    // (a resting stage with the whole board under it) then cost no walk of their subtree.
    template <class V>
    void Assign(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        Moved();
    }
    void MarkStale();

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable uint8_t cached_ = 0;
    uint32_t worldChanges_ = 0;
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Matrix4 world_{1.0f};
    mutable Matrix4 worldInverse_{1.0f};
};

class SceneObject {
    // Read by every frame loop for each component: kept at the front of the object.
    bool activeSelf_ = true;
    bool destroyed_ = false;
    mutable int8_t activeCache_ = -1;  // activeInHierarchy once worked out; -1: not yet
    bool held_ = false;                // the root of a tree built ahead of need (Engine::Hold)
    bool WorkOutActive() const;

public:
    SceneObject(Engine* engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeCache_ >= 0 ? activeCache_ != 0 : WorkOutActive(); }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyed() const { return destroyed_; }
    int sceneHandle() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // A class that keeps every per-frame hook empty stays out of the frame loop.
        if constexpr (!detail::OverridesFrameHooks<T>()) static_cast<Component*>(raw)->frameHooks_ = false;
        if constexpr (detail::KeepsTick<T>()) static_cast<Component*>(raw)->tickHook_ = false;
        if constexpr (detail::KeepsLateTick<T>()) static_cast<Component*>(raw)->lateHook_ = false;
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first: this object, then its children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children_)
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps (cleared first): no allocation once it has grown.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::weak_ptr<char> LifetimeToken() const { return lifetime_.Token(); }

private:
    friend class Engine;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform_.children_) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    // activeInHierarchy is kept once worked out, until this object or one above it is switched or
    // changes parent. A child's kept value that depends on its parent exists only while the
    // parent's does, so a subtree already stale needs no second visit.
    void ActiveStale();

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int scene_ = 0;
    // Live components that watch the structure (Component::WatchStructure): on this object, and on
    // it and everything below it.
    int watchedOwn_ = 0;
    int watchedBelow_ = 0;
    Lifetime lifetime_;
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
