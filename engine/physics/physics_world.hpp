#pragma once
// Colliders and the physics world: box colliders and capsule movers, found through a broad phase of
// square cells on the x-z plane.
//
//   auto* box = block->AddComponent<engine::BoxCollider>();          // unit cube around its pivot
//   auto* mover = hero->AddComponent<engine::CapsuleMover>();
//   mover->radius = 0.15f; mover->height = 0.3f; mover->center = {0, 0, 0};  // or keep the character defaults
//   int flags = mover->Move(velocity * dt);   // collide and slide
//   if (flags & engine::CollisionFlags::Below) ...; mover->isGrounded();
//   // every component of the mover's object gets OnMoveHit(hit) once per object touched in the move,
//   // those above first, then the sides, the ground last; hit.other->tag says what was touched
//
// A box met sideways whose top is at most stepOffset above the feet is no side hit: it holds the mover
// back while the mover rises along it, and the mover passes over its top once its feet clear it.
// A contact counts when the move pushes into it, or, for ground below, when the move does not rise:
// a mover resting on a box with no vertical motion stays grounded. Penetration is removed in each
// sub-step (a sub-step is at most half the radius, so nothing is passed through); a mover that starts
// inside a collider and moves away from it leaves it without a contact.
//
// A collider is in the world while its component is active and enabled, so an object lying in the
// object pool costs nothing. Box colliders are upright boxes (a quarter turn about y swaps their x and
// z extents); a capsule always stands upright and is not scaled. World boxes are read again once per
// frame, the first time a move looks at a collider (a box whose transform, parents, centre and size
// are as they were keeps its bounds), so falling boxes and a moving parent need no call;
// an object moved sideways by hand calls SyncTransform() so that the broad phase finds it in its new
// cells (a capsule does that itself at the start and end of each move).
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class PhysicsWorld;

// A box by its lowest and highest corners (the narrow phase measures gaps between corners).
struct Aabb {
    Vector3 min{0};
    Vector3 max{0};
};

class Collider : public Component {
public:
    ~Collider() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // World bounds as of this frame.
    const Aabb& WorldBounds();
    // Reads the transform now and moves the collider to the broad-phase cells it covers.
    void SyncTransform();
    bool InWorld() const { return world_ != nullptr; }

protected:
    Collider() { SkipFrameHooks(); }
    virtual Aabb ComputeBounds() const = 0;
    // Whether the bounds last worked out still hold without working them out again.
    virtual bool BoundsHold() const { return false; }

private:
    // WorldBounds for the frame number a caller has already read (a move reads it once for all the
    // colliders it looks at).
    const Aabb& BoundsAt(uint64_t frame) { return boundsFrame_ == frame ? bounds_ : RefreshBounds(frame); }
    const Aabb& RefreshBounds(uint64_t frame);
    friend class PhysicsWorld;
    friend class CapsuleMover;
    PhysicsWorld* world_ = nullptr;
    Aabb bounds_;
    uint64_t boundsFrame_ = 0;
    int cellMin_[2] = {0, 0};  // registered cells (x, z), inclusive
    int cellMax_[2] = {-1, -1};
    uint32_t queryStamp_ = 0;
    bool isCapsule_ = false;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};  // local, scaled with the object
    Vector3 size{1, 1, 1};    // local, scaled with the object

protected:
    Aabb ComputeBounds() const override;
    bool BoundsHold() const override;

private:
    // What the last bounds were worked out from: the transform's world and the box's own fields.
    mutable uint32_t boundsChanges_ = 0;
    mutable Vector3 boundsCenter_{0}, boundsSize_{0};
    mutable bool boundsKept_ = false;
};

struct CollisionFlags {
    enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

class CapsuleMover : public Collider {
public:
    CapsuleMover();

    // The defaults fit a character on unit blocks with its pivot at its feet: it fits a one-cell
    // gap without touching the sides, a jump of 1.25 units toward a block one layer up steps onto
    // it, and a block two layers up stops it.
    float radius = 0.25f;
    float height = 0.8f;          // end to end; at least 2 x radius
    float skinWidth = 0.02f;      // contacts closer than this count as touching
    float stepOffset = 0.8f;      // a box met sideways whose top is at most this far above the feet is climbed
    Vector3 center{0, 0.4f, 0};   // capsule centre relative to the object's world position

    // Moves the object by a world displacement, sliding along what it touches. Returns the collision
    // flags of this move; runs OnMoveHit on the object's components for each object touched.
    int Move(const Vector3& displacement);
    bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return flags_; }
    // Bottom and top of the capsule's axis (the centres of its end spheres), in world space.
    void Segment(Vector3& bottom, Vector3& top) const;

protected:
    Aabb ComputeBounds() const override;

private:
    struct Shape {
        Collider* collider;
        Aabb core;   // a box, or a capsule's axis as a degenerate box
        float radius;  // 0 for a box
    };
    struct Contact {
        Collider* other;
        Vector3 point;
        Vector3 normal;
        int flag;
    };
    std::vector<Collider*> candidates_;
    std::vector<Shape> shapes_;
    std::vector<Contact> contacts_;
    int flags_ = CollisionFlags::None;
};

// The colliders of one engine, on the kept object "Physics" made on first use.
class PhysicsWorld : public Component {
public:
    static PhysicsWorld& Instance();

    PhysicsWorld();
    ~PhysicsWorld() override;
    void OnRemove() override;

    float cellSize = 1.0f;  // set before the first collider joins
    size_t ColliderCount() const { return count_; }
    // Colliders whose cells meet the x-z rectangle (no duplicates, no exact bounds test); out is
    // cleared first.
    void Query(const Vector3& min, const Vector3& max, std::vector<Collider*>& out);

private:
    friend class Collider;
    struct Cell {
        int x = 0, z = 0;
        bool used = false;
        std::vector<Collider*> items;
    };
    void Add(Collider* c);
    void Remove(Collider* c);
    void Place(Collider* c);
    void Unplace(Collider* c);
    Cell& CellAt(int x, int z);
    Cell* FindCell(int x, int z);
    void Grow();
    int ToCell(float v) const;

    std::vector<Cell> cells_;  // open addressing, power-of-two size
    size_t usedCells_ = 0;
    size_t count_ = 0;
    uint32_t stamp_ = 0;
};

}  // namespace engine
