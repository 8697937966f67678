/*
 * Fills an engine with a fixed scene for the drawing benchmarks. Positions, turns and materials
 * follow from loop indices and constants, with nothing random, so figures from different runs are
 * taken on the same picture. The blocks and characters hang under one stage object, while the
 * camera, the sun and the water stand on their own. It comes to 228 mesh renderers: 147 blocks, 80
 * character parts and the water.
 */
#pragma once
// The benchmark's scene: a full 7 x 7 board of blocks three high, 20 small characters of a few
// boxes each, the water plane, a camera over the board and the sun.
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"

namespace bench_scene {

// Adds to what the engine already holds and clears nothing, so a second call on the same engine
// would create everything twice. The ambient light is set through a static call and not on the
// engine passed in.
inline void Build(engine::Engine& e) {
    using namespace engine;
    // Lives until the function returns, so all the objects below are created while the batch is
    // open.
    Engine::Batch batch(e);
    RenderSettings::SetAmbientLight({0.45f, 0.48f, 0.55f, 1});
    SceneObject* camObj = e.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition({3, 9.5f, -4.5f});
    // Comes after SetPosition because the direction depends on where the camera stands. It looks
    // down 9 units over 7.5 forward, along x = 3, the middle column of 0 to 6.
    camObj->transform()->LookAt(Vector3(3, 0.5f, 3));
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 50;
    cam->backgroundColor = {0x77 / 255.0f, 0xAC / 255.0f, 1.0f, 1};
    SceneObject* sun = e.CreateObject("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = {0xBB / 255.0f, 0xDB / 255.0f, 0xDB / 255.0f, 1};

    // Made once and shared by all blocks, so 147 blocks use four materials.
    const std::vector<std::shared_ptr<Material>> blocks = {
        Material::Create({0.36f, 0.72f, 0.30f, 1}, "Grass"), Material::Create({0.62f, 0.45f, 0.28f, 1}, "Wood"),
        Material::Create({0.55f, 0.55f, 0.58f, 1}, "Rock"), Material::Create({0.85f, 0.92f, 0.98f, 1}, "Snow")};
    SceneObject* stage = e.CreateObject("Stage");
    for (int y = 0; y < 3; ++y)
        for (int z = 0; z < 7; ++z)
            for (int x = 0; x < 7; ++x) {
                SceneObject* b = e.CreateObject("Block", stage->transform());
                // Layers 0, 1 and 2 land at heights -2, -1 and 0, which puts the top layer just
                // under the characters at 0.5.
                b->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y) - 2.0f, static_cast<float>(z)});
                // Neighbours along each axis get different materials, as the sum changes by one: x
                // 2, z 3, y 1 gives 6 % 4 = 2, the rock.
                b->AddComponent<MeshRenderer>(MeshKind::Box, blocks[static_cast<size_t>((x + z + y) % 4)]);
            }
    const auto body = Material::Create({0.95f, 0.75f, 0.25f, 1}, "Body");
    const auto head = Material::Create({1.0f, 0.86f, 0.72f, 1}, "Head");
    const auto eye = Material::Create({0.1f, 0.1f, 0.12f, 1}, "Eye");
    for (int i = 0; i < 20; ++i) {
        SceneObject* c = e.CreateObject("Character", stage->transform());
        // Both coordinates stay within 0 to 6, on the board: character 5 stands at x 5 and z 15 %
        // 7 = 1.
        c->transform()->SetLocalPosition({static_cast<float>(i % 7), 0.5f, static_cast<float>((i * 3) % 7)});
        c->transform()->SetLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        // Positions are relative to the character, so its turn carries all its parts along.
        auto part = [&](Vector3 at, Vector3 size, const std::shared_ptr<Material>& m) {
            SceneObject* p = e.CreateObject("Part", c->transform());
            p->transform()->SetLocalPosition(at);
            p->transform()->SetLocalScale(size);
            p->AddComponent<MeshRenderer>(MeshKind::Box, m);
        };
        // The body spans heights 0 to 0.4 and the head 0.4 to 0.7, so they meet without a gap. A
        // change to one height means moving the other.
        part({0, 0.2f, 0}, {0.4f, 0.4f, 0.3f}, body);
        part({0, 0.55f, 0}, {0.35f, 0.3f, 0.3f}, head);
        part({-0.08f, 0.58f, -0.16f}, {0.06f, 0.08f, 0.04f}, eye);
        part({0.08f, 0.58f, -0.16f}, {0.06f, 0.08f, 0.04f}, eye);
    }
    auto waterMat = Material::Create({0.0f, 0.34f, 0.49f, 0.85f}, "Water");
    waterMat->transparent = true;
    SceneObject* water = e.CreateObject("Water");
    // Centred under the board, a little below the lowest blocks, whose undersides are at -2.5.
    water->transform()->SetPosition({3, -2.55f, 3});
    water->transform()->SetLocalScale({4, 1, 4});
    water->AddComponent<MeshRenderer>(MeshKind::Plane, waterMat);
}

}  // namespace bench_scene
