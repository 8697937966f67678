/*
 * Checks the capsule mover against unit boxes and other capsules by calling Move and comparing the
 * returned flags, the final position and the recorded hits with numbers worked out by hand. The
 * fixture's helpers build the objects, and a log component on the mover's own object keeps the
 * hits it is told about. Before a mover is asked to move, the scene gets a Step after it is built,
 * or a SyncTransform after a position is set by hand. The last two tests use seeded random input
 * and check the result against geometry instead of fixed positions.
 */
#include "engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

class HitLog : public Component {
public:
    // Hits are kept in the order they arrive and are not cleared between moves, so tests can check
    // both the order and the latest entry.
    void OnMoveHit(const MoveHit& hit) override { hits.push_back(hit); }
    std::vector<MoveHit> hits;
};

class PhysicsTest : public EngineTest {
protected:
    BoxCollider* Box(const Vector3& at, std::string tag = "Block") {
        SceneObject* o = engine->CreateObject("box");
        o->tag = std::move(tag);
        o->transform()->SetPosition(at);
        return o->AddComponent<BoxCollider>();
    }
    // The object's pivot is where the feet go. log_ is replaced on every call, so a test with two
    // movers must save the first log before it makes the second.
    CapsuleMover* Mover(const Vector3& feet) {
        SceneObject* o = engine->CreateObject("mover");
        o->tag = "Player";
        o->transform()->SetPosition(feet);
        log_ = o->AddComponent<HitLog>();
        return o->AddComponent<CapsuleMover>();
    }
    static Vector3 Pos(CapsuleMover* m) { return m->transform()->position(); }
    HitLog* log_ = nullptr;
};

// Smallest separation between the mover's capsule and any box, computed by brute force.
float Separation(CapsuleMover* m, const std::vector<BoxCollider*>& boxes) {
    // The capsule's axis is upright, with a as its lower end and b as its upper end. The boxes are
    // taken as unrotated unit cubes, so their scale and rotation are not looked at.
    Vector3 a, b;
    m->Segment(a, b);
    float best = 1e9f;
    for (BoxCollider* box : boxes) {
        const Vector3 c = box->transform()->position();
        float d2 = 0;
        const Vector3 lo = c - Vector3(0.5f), hi = c + Vector3(0.5f);
        // A gap is 0 when the axis lies within the box's range on that coordinate. With a.x = -0.8
        // and a box at the origin, lo.x - a.x gives 0.3, and taking off a radius of 0.25 leaves a
        // separation of 0.05.
        const float gx = std::max({lo.x - a.x, 0.0f, a.x - hi.x});
        const float gz = std::max({lo.z - a.z, 0.0f, a.z - hi.z});
        const float gy = std::max({lo.y - b.y, 0.0f, a.y - hi.y});
        d2 = gx * gx + gy * gy + gz * gz;
        float sep = std::sqrt(d2) - m->radius;
        // With no gap on any coordinate the distance is 0 and says nothing about depth, so the
        // shortest way out to a face is used as a negative number. An axis 0.1 inside a face with
        // radius 0.25 gives -0.35.
        if (d2 == 0) {
            // Axis inside the box footprint and height: as deep as the nearest face.
            sep = -std::min({a.x - lo.x, hi.x - a.x, a.z - lo.z, hi.z - a.z, hi.y - a.y, b.y - lo.y}) - m->radius;
        }
        best = std::min(best, sep);
    }
    return best;
}

TEST_F(PhysicsTest, FlagsTellWhereTheMoveWasStopped) {
    struct Case {
        const char* name;
        Vector3 box;
        Vector3 start;
        Vector3 move;
        int flags;
    };
    // A unit box at the origin spans -0.5..0.5; the mover's feet are at its pivot, 0.8 tall, radius 0.25.
    const Case cases[] = {
        {"free", {5, 0, 5}, {0, 2, 0}, {0.1f, -0.1f, 0.1f}, CollisionFlags::None},
        {"landing", {0, 0, 0}, {0, 0.55f, 0}, {0, -0.1f, 0}, CollisionFlags::Below},
        {"resting without vertical motion", {0, 0, 0}, {0, 0.505f, 0}, {0.01f, 0, 0}, CollisionFlags::Below},
        {"rising away from the ground", {0, 0, 0}, {0, 0.505f, 0}, {0, 0.1f, 0}, CollisionFlags::None},
        {"head", {0, 0, 0}, {0, -1.35f, 0}, {0, 0.1f, 0}, CollisionFlags::Above},
        {"wall", {0, 0, 0}, {-0.8f, -0.4f, 0}, {0.1f, 0, 0}, CollisionFlags::Sides},
        {"wall top just within the step height", {0, 0, 0}, {-0.8f, -0.3f, 0}, {0.1f, 0, 0}, CollisionFlags::None},
        {"wall top just above the step height", {0, 0, 0}, {-0.8f, -0.31f, 0}, {0.1f, 0, 0}, CollisionFlags::Sides},
        {"leaving a wall", {0, 0, 0}, {-0.76f, -0.4f, 0}, {-0.1f, 0, 0}, CollisionFlags::None},
    };
    // In "landing" the feet would go from 0.55 to 0.45, past the top at 0.5. In "head" the
    // capsule's top goes from -0.55 to -0.45, past the underside at -0.5. In "wall" its side goes
    // from -0.55 to -0.45, past the face at -0.5. The two step cases need a climb of 0.8 and 0.81,
    // which puts the limit between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* box = Box(c.box);
        CapsuleMover* m = Mover(c.start);
        Step();
        EXPECT_EQ(m->Move(c.move), c.flags);
        EXPECT_EQ(m->isGrounded(), (c.flags & CollisionFlags::Below) != 0);
        // Both objects go before the next case, and the Step lets the removal finish, so a
        // leftover box cannot stop the next mover.
        engine->Destroy(box->gameObject());
        engine->Destroy(m->gameObject());
        Step();
    }
}

TEST_F(PhysicsTest, LandsExactlyOnTopAndSlidesAlongWalls) {
    Box({0, 0, 0});
    CapsuleMover* m = Mover({0, 1, 0});
    Step();
    // Three moves cover the 0.5 down to the block; the others press on it and must not push the
    // mover in.
    for (int i = 0; i < 30; ++i) m->Move({0, -0.2f, 0});
    EXPECT_NEAR(Pos(m).y, 0.5f, 1e-3f);
    EXPECT_TRUE(m->isGrounded());

    // Against the wall x = -0.5 the x part is stopped, the z part goes on.
    m->transform()->SetPosition({-1.0f, -0.4f, 0});
    // The position was written straight to the transform and no frame follows, so the mover has to
    // take it over before it moves.
    m->SyncTransform();
    // The side reaches the wall after 0.25 units, which leaves the axis at -0.5 - 0.25 = -0.75.
    // Ten z parts of 0.05 still add up to 0.5.
    for (int i = 0; i < 10; ++i) m->Move({0.1f, 0, 0.05f});
    EXPECT_NEAR(Pos(m).x, -0.75f, 1e-3f);
    EXPECT_NEAR(Pos(m).z, 0.5f, 1e-3f);
    EXPECT_EQ(m->collisionFlags(), CollisionFlags::Sides);
}

// The character's jump: 10 units/s up, gravity 40, steering gain 8 toward the next cell.
struct JumpResult {
    Vector3 end;
    bool sideHit = false;
};
// Plays 90 frames, or 1.5 seconds, of a jump. Only x and z of the target steer the mover; the
// height comes from vy alone.
JumpResult Jump(EngineTest& t, Engine& e, CapsuleMover* m, const Vector3& target) {
    (void)t;
    JumpResult r;
    const float dt = 1.0f / 60.0f;
    // Gravity is taken off before the first move, so the jump starts at about 9.33 units/s and not
    // at 10.
    float vy = 10.0f - 40.0f * dt;
    bool collided = false;
    for (int frame = 0; frame < 90; ++frame) {
        const Vector3 p = m->transform()->position();
        // The speed shrinks with the distance left: a gain of 8 at 60 frames a second closes about
        // 13% of the gap per frame, so the mover eases in to the target without passing it.
        Vector3 v = (target - p) * 8.0f;
        // One side hit ends the steering for the rest of the jump, so a blocked mover falls
        // straight down and does not keep pushing at the wall.
        if (collided) v.x = v.z = 0;
        const int flags = m->Move(Vector3(v.x, vy, v.z) * dt);
        // The comparison is exact, so a frame that touches a side and the ground together does not
        // count as a side hit.
        if (flags == CollisionFlags::Sides) collided = r.sideHit = true;
        if (flags & CollisionFlags::Below) vy = 0;
        else vy -= 40.0f * dt;
        e.StepFrames(1);
    }
    r.end = m->transform()->position();
    return r;
}

TEST_F(PhysicsTest, AJumpStepsOntoOneLayerUpButNotTwo) {
    for (int layers = 0; layers <= 2; ++layers) {
        SCOPED_TRACE(layers);
        std::vector<SceneObject*> made;
        made.push_back(Box({0, 0, 0})->gameObject());
        // The column runs from 0 to layers inclusive, so its top is at 0.5 + layers: level with
        // the start for 0, one unit up for 1, two for 2.
        for (int y = 0; y <= layers; ++y) made.push_back(Box({1, static_cast<float>(y), 0})->gameObject());
        CapsuleMover* m = Mover({0, 0.5f, 0});
        made.push_back(m->gameObject());
        Step();
        const JumpResult r = Jump(*this, *engine, m, {1, 0, 0});
        if (layers < 2) {
            EXPECT_NEAR(r.end.x, 1.0f, 0.01f);
            EXPECT_NEAR(r.end.y, 0.5f + static_cast<float>(layers), 0.01f);
            EXPECT_FALSE(r.sideHit);
        } else {
            EXPECT_TRUE(r.sideHit);
            EXPECT_LT(r.end.y, 1.0f);
            EXPECT_LT(r.end.x, 0.76f);
        }
        for (SceneObject* o : made) engine->Destroy(o);
        Step();
    }
}

TEST_F(PhysicsTest, JumpRisesAboutOneAndAQuarterUnits) {
    Box({0, 0, 0});
    CapsuleMover* m = Mover({0, 0.5f, 0});
    Step();
    // In continuous time the rise is 10 * 10 / (2 * 40) = 1.25. The frame steps add up to about
    // 1.17 after 15 moves, which is why the tolerance is 0.1. The mover is back at its start
    // height after 29 moves, so 40 leave time to land.
    float vy = 10.0f - 40.0f / 60.0f, top = 0;
    for (int i = 0; i < 40; ++i) {
        const int flags = m->Move({0, vy / 60.0f, 0});
        top = std::max(top, Pos(m).y);
        vy = (flags & CollisionFlags::Below) ? 0 : vy - 40.0f / 60.0f;
    }
    EXPECT_NEAR(top - 0.5f, 1.25f, 0.1f);
    EXPECT_NEAR(Pos(m).y, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, FallsThroughAOneCellGapWithoutTouchingItsSides) {
    Box({-1, 0, 0});
    Box({1, 0, 0});
    Box({0, -1, 0});
    // The gap between the two side blocks is 1 wide and the capsule 0.5, which leaves 0.25 on
    // either side. The floor block's top is at -0.5, 20 moves below the start.
    CapsuleMover* m = Mover({0, 1.5f, 0});
    Step();
    bool sides = false;
    for (int i = 0; i < 60; ++i) sides |= (m->Move({0, -0.1f, 0}) & CollisionFlags::Sides) != 0;
    EXPECT_FALSE(sides);
    EXPECT_NEAR(Pos(m).y, -0.5f, 1e-3f);
    ASSERT_FALSE(log_->hits.empty());
    EXPECT_EQ(log_->hits.back().other->transform()->position().y, -1.0f);
}

TEST_F(PhysicsTest, HitsReportTheObjectTagPointNormalAndDirectionGroundLast) {
    Box({0, 0, 0}, "Ground");
    Box({1, 1, 0}, "Wall");
    CapsuleMover* m = Mover({0.2f, 0.505f, 0});
    Step();
    // The side would go from 0.45 to 0.65, past the wall face at 0.5, and the feet from 0.505 to
    // 0.455, past the ground at 0.5. One move therefore gives two hits.
    const int flags = m->Move({0.2f, -0.05f, 0});
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
    ASSERT_EQ(log_->hits.size(), 2u);
    EXPECT_EQ(log_->hits[0].other->tag, "Wall");
    EXPECT_NEAR(log_->hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(log_->hits[0].point.x, 0.5f, 1e-4f);
    EXPECT_EQ(log_->hits[1].other->tag, "Ground");
    EXPECT_NEAR(log_->hits[1].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(log_->hits[1].point.y, 0.5f, 1e-3f);
    // The direction is that of the requested move, not of the part left after the wall stopped it:
    // 0.2 / 0.206 is about 0.97.
    EXPECT_NEAR(log_->hits[1].moveDirection.x, 0.2f / std::sqrt(0.2f * 0.2f + 0.05f * 0.05f), 1e-4f);
    EXPECT_EQ(log_->hits[1].collider->gameObject(), log_->hits[1].other);
}

TEST_F(PhysicsTest, CapsulesBlockEachOtherAndOnlyTheMoverHears) {
    CapsuleMover* bullet = Mover({0, 0, 0});
    bullet->gameObject()->tag = "Bullet";
    // Saved here because the next Mover call points log_ at the hero's log.
    HitLog* bulletLog = log_;
    CapsuleMover* hero = Mover({1, 0, 0});
    Step();
    for (int i = 0; i < 20; ++i) bullet->Move({0.1f, 0, 0});
    // Two radii of 0.25 keep the axes 0.5 apart, so the bullet stops half a unit before the hero
    // at x = 1.
    EXPECT_NEAR(Pos(bullet).x, 0.5f, 1e-3f);
    ASSERT_FALSE(bulletLog->hits.empty());
    EXPECT_EQ(bulletLog->hits.back().other, hero->gameObject());
    EXPECT_TRUE(log_->hits.empty());
}

TEST_F(PhysicsTest, CollidersLeaveTheWorldWhileInactive) {
    BoxCollider* box = Box({0, 0, 0});
    CapsuleMover* m = Mover({0, 0.6f, 0});
    Step();
    EXPECT_EQ(PhysicsWorld::Instance().ColliderCount(), 2u);
    // Switching the object off or on changes the collider count at once, with no Step in between.
    box->gameObject()->SetActive(false);
    EXPECT_EQ(PhysicsWorld::Instance().ColliderCount(), 1u);
    EXPECT_EQ(m->Move({0, -0.2f, 0}), CollisionFlags::None);
    EXPECT_NEAR(Pos(m).y, 0.4f, 1e-5f);
    box->gameObject()->SetActive(true);
    // The feet start this move at 0.4, already 0.1 inside the block that came back, and the mover
    // still ends on top at 0.5, as the last check shows.
    EXPECT_EQ(m->Move({0, -0.2f, 0}), CollisionFlags::Below);
    // An inactive mover does not move.
    m->gameObject()->SetActive(false);
    EXPECT_EQ(m->Move({0, 5, 0}), CollisionFlags::None);
    EXPECT_NEAR(Pos(m).y, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, ABoxMovedSidewaysIsFoundInItsNewCells) {
    BoxCollider* box = Box({5, 0, 5});
    CapsuleMover* m = Mover({0, 0.6f, 0});
    Step();
    box->transform()->SetPosition({0, 0, 0});
    box->SyncTransform();
    EXPECT_EQ(m->Move({0, -0.2f, 0}), CollisionFlags::Below);
}

TEST_F(PhysicsTest, StartingInsideAndMovingAwayLeavesWithoutContact) {
    Box({0, 0, 0});
    CapsuleMover* m = Mover({0.5f, -0.15f, 0});
    // A height of twice the radius makes the capsule a sphere, and the zero centre puts it around
    // the pivot. It starts with its middle on the face x = 0.5 and still overlaps by 0.05 at 0.6,
    // so leaving must count as free even before the overlap ends.
    m->radius = 0.15f;
    m->height = 0.3f;
    m->center = {0, 0, 0};
    Step();
    EXPECT_EQ(m->Move({0.1f, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(log_->hits.empty());
    EXPECT_NEAR(Pos(m).x, 0.6f, 1e-5f);
}

TEST_F(PhysicsTest, NeverSinksDeeperThanTheSkinOverManyRandomMoves) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> cell(0, 6), layer(0, 2);
    std::vector<BoxCollider*> boxes;
    bool filled[7][3][7] = {};
    for (int i = 0; i < 60; ++i) {
        const int x = cell(rng), y = layer(rng), z = cell(rng);
        // Cells are drawn with repeats, so a filled one is skipped to keep two boxes from sharing
        // a place.
        if (filled[x][y][z]) continue;
        filled[x][y][z] = true;
        boxes.push_back(Box({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}));
    }
    CapsuleMover* m = Mover({3.2f, 4.0f, 3.1f});
    Step();
    // Speeds up to 20 units/s at 60 frames a second.
    std::uniform_real_distribution<float> dir(-1.0f, 1.0f), speed(0.0f, 20.0f);
    int contacts = 0;
    for (int i = 0; i < 4000; ++i) {
        Vector3 d(dir(rng), dir(rng), dir(rng));
        // A vector this short has no usable direction, and normalizing a zero one would divide by
        // zero.
        if (glm::length(d) < 1e-3f) continue;
        d = glm::normalize(d) * speed(rng) / 60.0f;
        if (m->Move(d) != CollisionFlags::None) ++contacts;
        // Checked after every move and before any reset, so a failure names the first move that
        // went too deep.
        ASSERT_GE(Separation(m, boxes), -m->skinWidth) << "move " << i;
        Vector3 p = Pos(m);
        // A mover that has left the area would meet no more boxes, so it goes back above the top
        // layer, whose upper faces are at 2.5.
        if (p.y < -3 || p.y > 6 || p.x < -2 || p.x > 8 || p.z < -2 || p.z > 8) {
            m->transform()->SetPosition({3.2f, 4.0f, 3.1f});
            m->SyncTransform();
        }
        if (i % 50 == 0) Step();
    }
    // Guards against a run that passes because the mover hardly touched anything.
    EXPECT_GT(contacts, 100);
}

TEST_F(PhysicsTest, NeverTunnelsThroughAUnitBlockAtSpeedsUpToTwentyUnitsPerSecond) {
    // Straight at a unit block from any side, any offset that meets it, capsules from thin to
    // character size, 1 to 20 units/s at 60 frames a second: the mover always stops on its own side.
    Box({0, 0, 0});
    std::mt19937 rng(20);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, 1, 0}};
    for (int run = 0; run < 300; ++run) {
        const Vector3 along = axes[run % 6];
        const float r = 0.02f + 0.23f * unit(rng);
        const float speed = 1.0f + 19.0f * unit(rng);
        CapsuleMover* m = Mover({0, 0, 0});
        m->radius = r;
        m->height = 2 * r;
        m->center = {0, 0, 0};
        // With no step height the mover cannot climb the block when it meets it near the top edge.
        m->stepOffset = 0;
        // Start 3 units back, off-centre across the move by up to the block's half width.
        Vector3 start = -3.0f * along;
        for (int i = 0; i < 3; ++i)
            if (along[i] == 0) start[i] = (unit(rng) - 0.5f) * 0.98f;
        // The offsets stay within 0.49 of the block's centre, so the sphere meets the flat face
        // and not an edge. That makes the stop exactly -0.5 - r along the move.
        m->transform()->SetPosition(start);
        m->SyncTransform();
        // Enough frames for at least 3.5 units, where contact comes after less than 2.5. At 20
        // units/s that is 10 + 1 frames of a third of a unit, so a missed block would leave the
        // mover well past the expected stop.
        const int frames = static_cast<int>(3.5f / speed * 60.0f) + 1;
        for (int i = 0; i < frames; ++i) m->Move(along * (speed / 60.0f));
        const float reached = glm::dot(Pos(m), along);
        ASSERT_NEAR(reached, -0.5f - r, 1e-3f) << "run " << run << " radius " << r << " speed " << speed;
        engine->Destroy(m->gameObject());
        Step();
    }
}

}  // namespace
