// Draws an exploding block and a particle burst offscreen and checks the pictures. With
// HOPLARK_KEEP_PICTURES=<folder> set, the frames are also written there as PNG files.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/fragment_pool.hpp"
#include "engine/render/effects/mesh_shatter.hpp"
#include "engine/render/effects/particle_effect.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/vcam/camera_brain.hpp"
#include "engine/render/vcam/virtual_camera.hpp"
#include "window_scene_fixture.hpp"

using namespace engine;

namespace {

const Color SKY{0.47f, 0.67f, 1.0f, 1};
const Color ORANGE{1.0f, 0.45f, 0.05f, 1};
const Color GREEN{0.1f, 1.0f, 0.2f, 1};

struct Box2 {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
    void Add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++count;
    }
    int width() const { return count ? x1 - x0 + 1 : 0; }
    int height() const { return count ? y1 - y0 + 1 : 0; }
};

class EffectsPictureTest : public testing_support::WindowSceneTest {
protected:
    EffectsPictureTest() : WindowSceneTest(SKY, 0.35f) {
        cam->gameObject()->AddComponent<CameraBrain>();

        block = engine->CreateObject("Block");
        block->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(ORANGE));

        // The real camera is put in place by a virtual camera looking at the block.
        auto* vcam = engine->CreateObject("Look")->AddComponent<VirtualCamera>();
        vcam->SetFollow(block->transform());
        vcam->SetLookAt(block->transform());
        vcam->followOffset = {0, 3, -7};
        vcam->fieldOfView = 50;
    }

    // Pixels of a colour family: orange (red well above blue, green between) or green.
    Box2 Find(bool orange) const {
        Box2 b;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (static_cast<size_t>(y) * w + x) * 3;
                const int r = pixels[i], g = pixels[i + 1], bl = pixels[i + 2];
                const bool hit = orange ? r > bl + 60 && r > g + 20 : g > r + 60 && g > bl + 60;
                if (hit) b.Add(x, y);
            }
        return b;
    }

    SceneObject* block = nullptr;
};

TEST_F(EffectsPictureTest, ExplodingBlockFliesApartAndLeavesOnlySky) {
    ASSERT_TRUE(window);
    Draw("shatter-0-block");
    const Box2 whole = Find(true);
    ASSERT_GT(whole.count, 200);  // the block as it stands, centred by the virtual camera
    EXPECT_NEAR((whole.x0 + whole.x1) / 2, w / 2, 4);

    std::vector<ShatterState> states;
    MeshShatter::Explode(block, [&](float, ShatterState s) { states.push_back(s); });
    for (int i = 0; i < 14; ++i) Draw(i == 13 ? "shatter-1-flying" : nullptr);
    const Box2 flying = Find(true);
    // Fragments in the block's colour spread wider than the block was.
    EXPECT_GT(flying.count, 50);
    EXPECT_GT(flying.width(), whole.width() + 20);
    EXPECT_GT(flying.height(), whole.height());
    EXPECT_EQ(states, std::vector<ShatterState>{ShatterState::Started});

    for (int i = 0; i < 60; ++i) Draw(i == 59 ? "shatter-2-gone" : nullptr);
    EXPECT_EQ(states, (std::vector<ShatterState>{ShatterState::Started, ShatterState::Finished}));
    EXPECT_EQ(Find(true).count, 0);  // the block stays hidden for its owner to bring back
}

TEST_F(EffectsPictureTest, ParticleBurstShowsWhilePlayingAndIsGoneAfter) {
    ASSERT_TRUE(window);
    SceneObject* templ = engine->CreateObject("Sparks");
    templ->SetActive(false);
    ParticleSettings s;
    s.burstCount = 30;
    s.startColor = GREEN;
    s.endColor = GREEN;
    s.sizeMin = 0.12f;
    s.sizeMax = 0.2f;
    s.endSize = 0.5f;
    s.coneAngle = 40;
    s.speedMin = 2;
    s.speedMax = 4;
    templ->AddComponent<ParticleEffect>(s);
    ParticleSpawner::Instance().Spawn(templ, {1.5f, 0.5f, 0}, math::Euler(-90, 0, 0));
    for (int i = 0; i < 12; ++i) Draw(i == 11 ? "particles-playing" : nullptr);
    const Box2 sparks = Find(false);
    EXPECT_GT(sparks.count, 30);
    EXPECT_GT((sparks.x0 + sparks.x1) / 2, w / 2);  // thrown up from the right of the block
    for (int i = 0; i < 60; ++i) Draw();
    EXPECT_EQ(Find(false).count, 0);
}

}  // namespace
