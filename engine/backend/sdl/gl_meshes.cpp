#include "engine/backend/sdl/gl_meshes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine::sdl {
namespace {

constexpr float TAU = 6.28318530718f;

struct Builder {
    MeshData m;
    // Corners with the same position and normal are one vertex, shaded once per instance.
    std::map<std::array<float, 6>, uint16_t> known;
    uint16_t Vertex(Vector3 p, Vector3 n) {
        const std::array<float, 6> key = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f, n.x + 0.0f, n.y + 0.0f, n.z + 0.0f};
        const auto [it, added] = known.emplace(key, static_cast<uint16_t>(m.vertices.size() / 6));
        if (added) m.vertices.insert(m.vertices.end(), key.begin(), key.end());
        return it->second;
    }
    // Adds a triangle, turned if needed so that it faces away from inside.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, Vector3 outward) {
        const Vector3 pa = P(a), pb = P(b), pc = P(c);
        if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    Vector3 P(uint16_t i) const { return {m.vertices[i * 6u], m.vertices[i * 6u + 1], m.vertices[i * 6u + 2]}; }
    // A flat quad of four corners in order around it.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        const uint16_t ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n), id = Vertex(d, n);
        Triangle(ia, ib, ic, n);
        Triangle(ia, ic, id, n);
    }
};

void Box(Builder& b) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int s = -1; s <= 1; s += 2) {
            Vector3 n(0), u(0), v(0);
            n[axis] = static_cast<float>(s);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vector3 c = n * h;
            b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

// A ring of radius r at height y with outward normals for a side, or a cap disc.
void Lathe(Builder& b, int segments, float r0, float y0, float r1, float y1, bool caps) {
    const float slope = (r0 - r1) / (y1 - y0);  // normal tilt of a cone side
    for (int i = 0; i < segments; ++i) {
        const float a0 = TAU * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = TAU * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vector3 n0 = glm::normalize(d0 + Vector3(0, slope, 0)), n1 = glm::normalize(d1 + Vector3(0, slope, 0));
        const uint16_t p0 = b.Vertex(d0 * r0 + Vector3(0, y0, 0), n0), p1 = b.Vertex(d1 * r0 + Vector3(0, y0, 0), n1);
        const uint16_t q0 = b.Vertex(d0 * r1 + Vector3(0, y1, 0), n0), q1 = b.Vertex(d1 * r1 + Vector3(0, y1, 0), n1);
        const Vector3 out = glm::normalize(d0 + d1);
        if (r0 > 0) b.Triangle(p0, p1, q1, out);
        if (r1 > 0) b.Triangle(p0, q1, q0, out);
        else b.Triangle(p0, p1, q0, out);
        if (caps) {
            if (r0 > 0) {
                const Vector3 n(0, -1, 0);
                b.Triangle(b.Vertex({0, y0, 0}, n), b.Vertex(d0 * r0 + Vector3(0, y0, 0), n),
                           b.Vertex(d1 * r0 + Vector3(0, y0, 0), n), n);
            }
            if (r1 > 0) {
                const Vector3 n(0, 1, 0);
                b.Triangle(b.Vertex({0, y1, 0}, n), b.Vertex(d0 * r1 + Vector3(0, y1, 0), n),
                           b.Vertex(d1 * r1 + Vector3(0, y1, 0), n), n);
            }
        }
    }
}

// A sphere of radius r at the origin; its upper half lifted by lift and its lower half lowered
// by it (a capsule when lift > 0).
void Sphere(Builder& b, int segments, int rings, float r, float lift) {
    for (int j = 0; j < rings; ++j) {
        const float t0 = TAU * 0.5f * static_cast<float>(j) / static_cast<float>(rings);
        const float t1 = TAU * 0.5f * static_cast<float>(j + 1) / static_cast<float>(rings);
        for (int i = 0; i < segments; ++i) {
            const float a0 = TAU * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = TAU * static_cast<float>(i + 1) / static_cast<float>(segments);
            auto dir = [](float t, float a) { return Vector3(std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a)); };
            const float dy = j < rings / 2 ? lift : -lift;  // each band belongs to one half
            auto at = [&](Vector3 d) { return b.Vertex(d * r + Vector3(0, dy, 0), d); };
            const Vector3 d00 = dir(t0, a0), d01 = dir(t0, a1), d10 = dir(t1, a0), d11 = dir(t1, a1);
            const uint16_t v00 = at(d00), v01 = at(d01), v10 = at(d10), v11 = at(d11);
            const Vector3 out = glm::normalize(d00 + d01 + d10 + d11);
            if (j > 0) b.Triangle(v00, v01, v11, out);
            if (j < rings - 1) b.Triangle(v00, v11, v10, out);
        }
    }
}

void Pyramid(Builder& b) {
    const Vector3 apex(0, 0.5f, 0);
    const Vector3 c[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = c[i], q = c[(i + 1) % 4];
        Vector3 n = glm::normalize(glm::cross(q - p, apex - p));
        if (glm::dot(n, (p + q) * 0.5f) < 0) n = -n;
        b.Triangle(b.Vertex(p, n), b.Vertex(q, n), b.Vertex(apex, n), n);
    }
    b.Quad(c[0], c[1], c[2], c[3], {0, -1, 0});
}

}  // namespace

bool HasCoarseMeshes(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Cylinder || kind == MeshKind::Cone || kind == MeshKind::Capsule;
}

MeshData BuildMesh(MeshKind kind, int detail) {
    // Segments around and rings from pole to pole of the round meshes, finest first. A ring
    // spans about the angle a segment does (half a turn against a whole one), so that the
    // outline seen from the side is as close as the one seen along the axis; rings stay even,
    // since a capsule's halves part at the middle ring.
    static constexpr int SEGMENTS[MESH_DETAILS] = {20, 16, 14, 8};
    static constexpr int RINGS[MESH_DETAILS] = {10, 8, 8, 4};
    const int d = HasCoarseMeshes(kind) ? std::clamp(detail, 0, MESH_DETAILS - 1) : 0;
    const int segments = SEGMENTS[d], rings = RINGS[d];
    Builder b;
    switch (kind) {
        case MeshKind::Box: Box(b); break;
        case MeshKind::Sphere: Sphere(b, segments, rings, 0.5f, 0); break;
        case MeshKind::Cylinder: Lathe(b, segments, 0.5f, -0.5f, 0.5f, 0.5f, true); break;
        case MeshKind::Cone: Lathe(b, segments, 0.5f, -0.5f, 0.0f, 0.5f, true); break;
        case MeshKind::Pyramid: Pyramid(b); break;
        case MeshKind::Quad: b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}); break;
        case MeshKind::Plane: b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0}); break;
        case MeshKind::Capsule:
            Sphere(b, segments, rings, 0.5f, 0.5f);
            Lathe(b, segments, 0.5f, -0.5f, 0.5f, 0.5f, false);
            break;
        default: Box(b); break;
    }
    return b.m;
}

}  // namespace engine::sdl
