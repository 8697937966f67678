#pragma once
// Vertex data of the built-in meshes: position and normal per vertex, triangles by index.
#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.hpp"

namespace engine::sdl {

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz per vertex
    std::vector<uint16_t> indices;
};

// Levels of detail of the round meshes (sphere, cylinder, cone, capsule): 0 is the finest, each
// next one has fewer segments, for meshes that cover few pixels. Other kinds have one level.
constexpr int MESH_DETAILS = 4;
bool HasCoarseMeshes(MeshKind kind);

// Triangles wind so that the cross product of (b - a) and (c - a) points out of the mesh.
MeshData BuildMesh(MeshKind kind, int detail = 0);

}  // namespace engine::sdl
