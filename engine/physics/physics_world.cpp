/*
 * Keeps colliders in a hash grid over x and z and moves upright capsules among them. Activating a
 * collider adds it to the world, which lists it in each cell its bounds reach, and RefreshBounds()
 * relists it when those cells change. CapsuleMover::Move() queries the grid around its path,
 * advances in substeps while pushing the capsule out of what it enters, stores the new position
 * and then reports the contacts to the components of its object. Place() records a collider's cell
 * range and Unplace() relies on that record, so the two must stay paired.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
namespace {

Ref<PhysicsWorld>& CachedWorld() {
    static Ref<PhysicsWorld> world;
    return world;
}

constexpr size_t FIRST_CELLS = 256;
// Room for the colliders of a cell, taken with the table, so that a collider reaching a cell for
// the first time, or a crowd passing through one, does not grow a list in play.
constexpr size_t CELL_ITEMS = 32;
constexpr int MAX_SUBSTEPS = 64;
constexpr int MAX_ITERATIONS = 4;
constexpr float PENETRATION_EPS = 1e-5f;

// Works on unsigned values so that negative cells and large products wrap in a defined way.
// Callers mask the result to the table size.
size_t HashCell(int x, int z) {
    return static_cast<size_t>(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u);
}

// Gap between two boxes along each axis, signed from b toward a (0 where they overlap on that axis),
// and the nearest points of the two boxes.
struct BoxGap {
    Vector3 delta;
    Vector3 pointA;
    Vector3 pointB;
};
BoxGap Gap(const Aabb& a, const Aabb& b) {
    BoxGap g{};
    for (int i = 0; i < 3; ++i) {
        if (a.max[i] < b.min[i]) {
            g.pointA[i] = a.max[i];
            g.pointB[i] = b.min[i];
        } else if (b.max[i] < a.min[i]) {
            g.pointA[i] = a.min[i];
            g.pointB[i] = b.max[i];
        } else {
            // On an axis where the boxes overlap, both points take the middle of the shared range,
            // so delta is 0 there. With a.max 1 and b.min 3 the points are 1 and 3, and delta is
            // -2.
            const float mid = 0.5f * (std::max(a.min[i], b.min[i]) + std::min(a.max[i], b.max[i]));
            g.pointA[i] = mid;
            g.pointB[i] = mid;
        }
        g.delta[i] = g.pointA[i] - g.pointB[i];
    }
    return g;
}

// Contact between a capsule axis (degenerate box a, radius ra) and a shape (box b, radius rb):
// separation (negative when they overlap), normal pointing from b toward a, and the point on b's surface.
struct Contact3 {
    float separation;
    Vector3 normal;
    Vector3 point;
};
Contact3 Measure(const Aabb& a, float ra, const Aabb& b, float rb) {
    const BoxGap g = Gap(a, b);
    const float d = glm::length(g.delta);
    Contact3 t{};
    // Below this length the direction of delta is not usable as a normal, and the cores count as
    // overlapping.
    if (d > 1e-7f) {
        t.normal = g.delta / d;
        t.separation = d - ra - rb;
        t.point = g.pointB + t.normal * rb;
        return t;
    }
    // The cores overlap: leave by the shortest way out.
    float best = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // up is how far a must travel toward + on this axis to clear b, down the same toward -.
        // For b from 0 to 2 and an axis at 1.7, up is 0.3 and down 1.7, so +x wins if the other
        // axes need more. With ra 0.5 and rb 0 the separation is -0.8, and moving by 0.8 puts the
        // axis at 2.5, just touching.
        const float up = b.max[i] - a.min[i];
        const float down = a.max[i] - b.min[i];
        if (up < best) {
            best = up;
            t.normal = Vector3(0);
            t.normal[i] = 1;
        }
        if (down < best) {
            best = down;
            t.normal = Vector3(0);
            t.normal[i] = -1;
        }
    }
    t.separation = -(best + ra + rb);
    t.point = g.pointB;
    return t;
}

// The normal points away from the surface hit. 0.5 is the cosine of 60 degrees, so a surface
// tilted up to 60 degrees from level counts as ground, or as ceiling when it faces down.
int FlagOf(const Vector3& normal) {
    if (normal.y >= 0.5f) return CollisionFlags::Below;
    if (normal.y <= -0.5f) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

// Inclusive: boxes that only touch count as overlapping.
bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

}  // namespace

// ---------------- Collider ----------------
Collider::~Collider() = default;

void Collider::OnActivate() { PhysicsWorld::Instance().Add(this); }

void Collider::OnDeactivate() {
    // world_ is null once the world has been removed, and then there is nothing left to leave.
    if (world_) world_->Remove(this);
}

// Frame stamps are frameCount + 1, which keeps 0 free to mean "no valid bounds".
const Aabb& Collider::WorldBounds() { return BoundsAt(gameObject()->engine().time.frameCount + 1); }

// Brings the bounds up to date and keeps the grid in step with them. Stamp 0 forces a new
// computation even if BoundsHold() would agree.
const Aabb& Collider::RefreshBounds(uint64_t frame) {
    const bool held = boundsFrame_ != 0 && BoundsHold();
    boundsFrame_ = frame;
    // Bounds that hold lie in the cells they were placed in or last checked against.
    if (held) return bounds_;
    bounds_ = ComputeBounds();
    if (world_) {
        // A collider moved sideways since it was placed goes to its new cells.
        const int x0 = world_->ToCell(bounds_.min.x), x1 = world_->ToCell(bounds_.max.x);
        const int z0 = world_->ToCell(bounds_.min.z), z1 = world_->ToCell(bounds_.max.z);
        // Compares cells, not bounds, so movement inside the same cells, or straight up and down,
        // costs no relisting.
        if (x0 != cellMin_[0] || x1 != cellMax_[0] || z0 != cellMin_[1] || z1 != cellMax_[1]) {
            // Must come before Place(), which overwrites the cell range that Unplace() needs to
            // find the old entries.
            world_->Unplace(this);
            world_->Place(this);
        }
    }
    return bounds_;
}

// For use after the object has been moved: clearing the stamp makes the bounds be computed again
// although the frame is the same.
void Collider::SyncTransform() {
    boundsFrame_ = 0;
    WorldBounds();
}

// True while the transform's change counter, center and size equal those stored by the last
// ComputeBounds(). An input added to that computation must be compared here too, or stale bounds
// would be kept.
bool BoxCollider::BoundsHold() const {
    return boundsKept_ && transform()->worldChanges() == boundsChanges_ && center == boundsCenter_ &&
           size == boundsSize_;
}

Aabb BoxCollider::ComputeBounds() const {
    const Transform* t = transform();
    const Matrix4 m = t->localToWorldMatrix();
    boundsChanges_ = t->worldChanges();
    boundsCenter_ = center;
    boundsSize_ = size;
    boundsKept_ = true;
    const Vector3 c = Vector3(m * Vector4(center, 1.0f));
    const Vector3 h = 0.5f * size;
    // Half extents of the turned, scaled box along the world axes.
    Vector3 e{0};
    for (int i = 0; i < 3; ++i)
        e[i] = std::abs(m[0][i]) * h.x + std::abs(m[1][i]) * h.y + std::abs(m[2][i]) * h.z;
    return {c - e, c + e};
}

// ---------------- CapsuleMover ----------------
CapsuleMover::CapsuleMover() {
    isCapsule_ = true;
    candidates_.reserve(64);
    shapes_.reserve(64);
    contacts_.reserve(16);
}

// Gives the centres of the two end spheres. Only the position is used, so the capsule stays
// upright and unscaled whatever the object's rotation. Height 1.8 and radius 0.4 give a half
// length of 0.5; a height below twice the radius gives a sphere.
void CapsuleMover::Segment(Vector3& bottom, Vector3& top) const {
    const Vector3 c = transform()->position() + center;
    const float half = std::max(0.5f * height - radius, 0.0f);
    bottom = c - Vector3(0, half, 0);
    top = c + Vector3(0, half, 0);
}

Aabb CapsuleMover::ComputeBounds() const {
    Vector3 a, b;
    Segment(a, b);
    return {a - Vector3(radius), b + Vector3(radius)};
}

// Moves the object by displacement, sliding along what it meets, and returns the CollisionFlags
// collected on the way. Outside a world, or when inactive, it moves nothing and returns None.
int CapsuleMover::Move(const Vector3& displacement) {
    flags_ = CollisionFlags::None;
    contacts_.clear();
    if (!world_ || !IsActiveAndEnabled()) return flags_;

    Transform* t = transform();
    // Kept above 0 because the substep count below divides by it.
    const float r = std::max(radius, 1e-4f);
    const float half = std::max(0.5f * height - r, 0.0f);
    const float feetOffset = center.y - half - r;  // feet height relative to the object's position
    Vector3 pos = t->position();
    auto axisOf = [&](const Vector3& p) {
        const Vector3 c = p + center;
        return Aabb{c - Vector3(0, half, 0), c + Vector3(0, half, 0)};
    };

    // Broad phase over the swept capsule, grown by the skin and the step height.
    const Aabb start = axisOf(pos), end = axisOf(pos + displacement);
    const float grow = r + skinWidth + 0.01f;
    Aabb swept{glm::min(start.min, end.min) - Vector3(grow), glm::max(start.max, end.max) + Vector3(grow)};
    // Only the top is raised.
    swept.max.y += stepOffset;
    // The grid knows only x and z cells, so the candidates can lie far above or below, or merely
    // share a cell; the Overlaps() test below sorts those out.
    world_->Query(swept.min, swept.max, candidates_);
    shapes_.clear();
    const uint64_t frame = gameObject()->engine().time.frameCount + 1;
    for (Collider* c : candidates_) {
        // Skips this collider and others on the same object, which would otherwise block their own
        // mover.
        if (c == this || c->gameObject() == gameObject()) continue;
        Shape s{c, {}, 0.0f};
        if (c->isCapsule_) {
            auto* other = static_cast<CapsuleMover*>(c);
            Vector3 a, b;
            other->Segment(a, b);
            // A capsule is kept as its axis plus a radius, a box as its bounds with radius 0.
            // Measure() handles both alike, and classify() tells boxes by the 0.
            s.core = {a, b};
            s.radius = other->radius;
        } else {
            s.core = c->BoundsAt(frame);
        }
        const Aabb reach{s.core.min - Vector3(s.radius), s.core.max + Vector3(s.radius)};
        if (Overlaps(reach, swept)) shapes_.push_back(s);
    }

    auto record = [&](Collider* other, const Vector3& point, const Vector3& normal, int flag) {
        // Flags add up across repeated contacts, but a collider is stored once, with the point and
        // normal of its first contact, so it is reported once per Move().
        flags_ |= flag;
        for (const Contact& c : contacts_)
            if (c.other == other) return;
        contacts_.push_back({other, point, normal, flag});
    };

    // A box met sideways whose top is at most stepOffset above the feet holds the mover back without a
    // side hit, so that a rising mover climbs along it and passes over its top.
    auto classify = [&](const Shape& s, const Contact3& tc, const Vector3& motion, const Vector3& at) {
        // Height of the box top above the feet. With stepOffset 0.3, a top 0.25 above the feet
        // gives None when met sideways, while one 0.4 above is classified by its normal.
        const float rise = s.core.max.y - (at.y + feetOffset);
        const bool sideways = motion.x * tc.normal.x + motion.z * tc.normal.z < 0;
        if (s.radius == 0 && sideways && rise > 0 && rise <= stepOffset && tc.normal.y > -0.5f &&
            (tc.normal.y < 0.5f || motion.y > 0))
            return static_cast<int>(CollisionFlags::None);
        return FlagOf(tc.normal);
    };

    const float length = glm::length(displacement);
    // Each substep covers at most half the radius, so that thin shapes are not jumped over. Radius
    // 0.5 and length 1.1 give 1.1 / 0.25 = 4.4, thus 5 substeps. No movement still gives 1, which
    // resolves existing overlaps; past 64 the steps grow longer instead.
    const int substeps = std::clamp(static_cast<int>(std::ceil(length / (0.5f * r))), 1, MAX_SUBSTEPS);
    Vector3 step = displacement / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        pos += step;
        for (int iter = 0; iter < MAX_ITERATIONS; ++iter) {
            const Aabb axis = axisOf(pos);
            const Shape* deepest = nullptr;
            Contact3 deep{};
            for (const Shape& s : shapes_) {
                const Contact3 tc = Measure(axis, r, s.core, s.radius);
                if (tc.separation >= -PENETRATION_EPS) continue;
                if (glm::dot(step, tc.normal) > 1e-7f) continue;  // already leaving it
                // Resolves the deepest overlap first and then measures again, since one push often
                // clears or changes the others. MAX_ITERATIONS bounds the work where pushes oppose
                // each other, as in a narrow corner.
                if (!deepest || tc.separation < deep.separation) {
                    deepest = &s;
                    deep = tc;
                }
            }
            if (!deepest) break;
            pos += deep.normal * (-deep.separation);
            record(deepest->collider, deep.point, deep.normal, classify(*deepest, deep, step, pos));
            const float into = glm::dot(step, deep.normal);
            // Removes the part of the step that goes into the surface, for the remaining substeps
            // as well. A step of (0.1, -0.2, 0) on a floor with normal (0, 1, 0) becomes (0.1, 0,
            // 0): the capsule slides on without sinking.
            if (into < 0) step -= deep.normal * into;
        }
    }

    // What the capsule rests against or pushes at the end of the move also counts as touched.
    const Aabb axis = axisOf(pos);
    for (const Shape& s : shapes_) {
        const Contact3 tc = Measure(axis, r, s.core, s.radius);
        // Within skinWidth counts as touching, so a capsule that the loop has pushed just clear of
        // the floor still gets its Below flag.
        if (tc.separation >= skinWidth) continue;
        const int flag = classify(s, tc, displacement, pos);
        // Needed for a purely horizontal move, whose dot product with an upright ground normal is
        // 0 and would not count as pushing.
        const bool resting = flag == CollisionFlags::Below && displacement.y <= 0;
        if (resting || glm::dot(displacement, tc.normal) < -1e-7f) record(s.collider, tc.point, tc.normal, flag);
    }

    t->SetPosition(pos);
    // Refreshes bounds and cells before a handler runs, so that handlers and later movers find the
    // capsule at its new place.
    SyncTransform();

    // Report above, then sides, then below, so that the ground is the last object touched.
    const Vector3 direction = length > 0 ? displacement / length : Vector3(0);
    SceneObject* self = gameObject();
    for (int pass = 0; pass < 3; ++pass) {
        for (const Contact& c : contacts_) {
            // Contacts flagged None fall into the middle pass with the sides, so a low step is
            // still reported although it sets no flag.
            const int order = c.flag == CollisionFlags::Above ? 0 : c.flag == CollisionFlags::Below ? 2 : 1;
            if (order != pass) continue;
            // Tested before each contact, because an earlier handler may have destroyed or
            // deactivated the object.
            if (self->IsDestroyed() || !self->activeInHierarchy()) return flags_;
            MoveHit hit;
            hit.other = c.other->gameObject();
            hit.collider = c.other;
            hit.point = c.point;
            hit.normal = c.normal;
            hit.moveDirection = direction;
            hit.moveLength = length;
            const auto& comps = self->components();
            // Goes by index and reads the size anew each time, so a handler may add components
            // during the loop.
            for (size_t k = 0; k < comps.size(); ++k) {
                Component* comp = comps[k].get();
                if (comp->IsActiveAndEnabled()) comp->OnMoveHit(hit);
                if (!self->activeInHierarchy()) break;
            }
        }
    }
    return flags_;
}

// ---------------- PhysicsWorld ----------------
PhysicsWorld::PhysicsWorld() {
    cells_.resize(FIRST_CELLS);
    for (Cell& c : cells_) c.items.reserve(CELL_ITEMS);
}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Instance() {
    Engine& engine = Engine::Get();
    Ref<PhysicsWorld>& cached = CachedWorld();
    // The cached world is used only if it still exists and belongs to the current engine;
    // otherwise it is looked up again, and created if there is none.
    if (PhysicsWorld* w = cached.Get(); w && &w->gameObject()->engine() == &engine) return *w;
    PhysicsWorld* w = engine.FindObjectOfType<PhysicsWorld>(true);
    if (!w) {
        SceneObject* o = engine.CreateObject("Physics");
        // Keeps the world alive across scene loads, together with the colliders registered in it.
        engine.DontDestroyOnLoad(o);
        w = o->AddComponent<PhysicsWorld>();
    }
    cached = w;
    return *w;
}

void PhysicsWorld::OnRemove() {
    for (Cell& cell : cells_) {
        // Colliders can outlive the world; clearing their pointer keeps them from calling into it
        // when they are deactivated later.
        for (Collider* c : cell.items) c->world_ = nullptr;
        cell.items.clear();
    }
    count_ = 0;
}

// Rounds down instead of toward zero. With cellSize 2, -0.5 falls in cell -1; a plain cast would
// put it in cell 0 together with 0.5.
int PhysicsWorld::ToCell(float v) const { return static_cast<int>(std::floor(v / cellSize)); }

PhysicsWorld::Cell* PhysicsWorld::FindCell(int x, int z) {
    // The mask works as a modulo because the table size is a power of two: it starts at 256 and
    // only doubles.
    const size_t mask = cells_.size() - 1;
    for (size_t i = HashCell(x, z) & mask;; i = (i + 1) & mask) {
        Cell& c = cells_[i];
        // A free slot ends the search. This holds because cells are never freed, even when their
        // lists become empty, and because CellAt() keeps at least half the table free, so the loop
        // ends.
        if (!c.used) return nullptr;
        if (c.x == x && c.z == z) return &c;
    }
}

PhysicsWorld::Cell& PhysicsWorld::CellAt(int x, int z) {
    if (Cell* c = FindCell(x, z)) return *c;
    // Grows before the table would be more than half full: with 256 slots, 128 cells fit and the
    // 129th doubles the table. Growing moves the cells, so Cell pointers and references taken
    // earlier become invalid.
    if ((usedCells_ + 1) * 2 > cells_.size()) Grow();
    const size_t mask = cells_.size() - 1;
    size_t i = HashCell(x, z) & mask;
    while (cells_[i].used) i = (i + 1) & mask;
    Cell& c = cells_[i];
    c.used = true;
    c.x = x;
    c.z = z;
    c.items.reserve(CELL_ITEMS);
    ++usedCells_;
    return c;
}

void PhysicsWorld::Grow() {
    std::vector<Cell> old;
    old.swap(cells_);
    cells_.resize(old.size() * 2);
    const size_t mask = cells_.size() - 1;
    for (Cell& c : old) {
        if (!c.used) continue;
        // Slots depend on the table size, so each used cell is hashed again under the new mask;
        // its item list moves along with it.
        size_t i = HashCell(c.x, c.z) & mask;
        while (cells_[i].used) i = (i + 1) & mask;
        cells_[i] = std::move(c);
    }
    for (Cell& c : cells_)
        if (!c.used) c.items.reserve(CELL_ITEMS);
}

void PhysicsWorld::Add(Collider* c) {
    if (c->world_ == this) return;
    if (c->world_) c->world_->Remove(c);
    c->world_ = this;
    c->boundsFrame_ = 0;
    // Computed directly and not through RefreshBounds(), which could place the collider itself;
    // the Place() below would then list it twice.
    c->bounds_ = c->ComputeBounds();
    c->boundsFrame_ = c->gameObject()->engine().time.frameCount + 1;
    Place(c);
    ++count_;
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->world_ != this) return;
    Unplace(c);
    c->world_ = nullptr;
    --count_;
}

// Lists the collider in each cell its bounds reach, both ends included. Bounds from 1 to 5 on x
// with cellSize 2 cover cells 0, 1 and 2. It must not be placed already, as Unplace() takes out
// one entry per cell.
void PhysicsWorld::Place(Collider* c) {
    const Aabb& b = c->bounds_;
    c->cellMin_[0] = ToCell(b.min.x);
    c->cellMax_[0] = ToCell(b.max.x);
    c->cellMin_[1] = ToCell(b.min.z);
    c->cellMax_[1] = ToCell(b.max.z);
    for (int x = c->cellMin_[0]; x <= c->cellMax_[0]; ++x)
        for (int z = c->cellMin_[1]; z <= c->cellMax_[1]; ++z) CellAt(x, z).items.push_back(c);
}

void PhysicsWorld::Unplace(Collider* c) {
    for (int x = c->cellMin_[0]; x <= c->cellMax_[0]; ++x)
        for (int z = c->cellMin_[1]; z <= c->cellMax_[1]; ++z)
            if (Cell* cell = FindCell(x, z)) {
                auto& v = cell->items;
                auto it = std::find(v.begin(), v.end(), c);
                // The last entry fills the gap, which avoids shifting the list; the order within a
                // cell therefore carries no meaning.
                if (it != v.end()) {
                    *it = v.back();
                    v.pop_back();
                }
            }
    // Leaves an empty range (0 to -1), so a second Unplace() visits no cell.
    c->cellMin_[0] = c->cellMin_[1] = 0;
    c->cellMax_[0] = c->cellMax_[1] = -1;
}

// Collects the colliders listed in the cells under the box. The y range is ignored and bounds are
// not compared, so the result may hold more than really overlaps. out is cleared first but keeps
// its capacity.
void PhysicsWorld::Query(const Vector3& min, const Vector3& max, std::vector<Collider*>& out) {
    out.clear();
    if (++stamp_ == 0) stamp_ = 1;
    const int x0 = ToCell(min.x), x1 = ToCell(max.x), z0 = ToCell(min.z), z1 = ToCell(max.z);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (Cell* cell = FindCell(x, z))
                for (Collider* c : cell->items)
                    if (c->queryStamp_ != stamp_) {
                        // Marks the collider as taken for this query, so one that spans several
                        // cells is returned once.
                        c->queryStamp_ = stamp_;
                        out.push_back(c);
                    }
}

}  // namespace engine
