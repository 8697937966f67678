// Draws the six characters and the six enemies side by side offscreen and finds each one by a few
// pixel probes at its body and head. With HOPLARK_KEEP_PICTURES=<folder> set, the frame is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/character_models.hpp"
#include "objects/character_mover.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "window_scene_fixture.hpp"

using namespace engine;

namespace {

const Color SKY{0.47f, 0.67f, 1.0f, 1};

using testing_support::Rgb;
using Probe = std::function<bool(const Rgb&)>;

struct Model {
    const char* name;
    bool enemy;
    int type;
    Probe body;  // the colour family of the torso
    Probe head;  // of the face
};

bool Yellow(const Rgb& c) { return c.r > 140 && c.g > 110 && c.b < c.g - 60; }
bool White(const Rgb& c) { return c.r > 150 && c.g > 150 && c.b > 150 && std::abs(c.r - c.b) < 40; }
bool DarkBlue(const Rgb& c) { return c.b > c.r + 25 && c.r < 90 && c.g < 110; }
bool Dark(const Rgb& c) { return c.r < 60 && c.g < 60 && c.b < 70; }
bool Green(const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool Orange(const Rgb& c) { return c.r > c.g + 40 && c.g > c.b + 30; }
bool Grey(const Rgb& c) { return c.r > 70 && std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 30 && c.r < 220; }
bool Red(const Rgb& c) { return c.r > c.g + 80 && c.r > c.b + 80; }
bool Purple(const Rgb& c) { return c.b > c.g + 30 && c.r > c.g + 10; }
bool Cyan(const Rgb& c) { return c.g > c.r + 30 && c.b > c.r + 30; }
bool Silver(const Rgb& c) { return c.r > 100 && std::abs(c.r - c.g) < 25 && c.b >= c.r - 5; }

class CharactersPictureTest : public testing_support::WindowSceneTest {
protected:
    CharactersPictureTest() : WindowSceneTest(SKY, 0.45f) {
        window.reset();
        std::string error;
        if (!OpenWindow(&error, 720, 320)) ADD_FAILURE() << error;
        // Looking at the row from the front (the models face +z, the camera looks along -z).
        cam->transform()->SetPosition({3.0f, 1.6f, 6.5f});
        cam->transform()->LookAt(Vector3{3.0f, 0.75f, 0});
        cam->fieldOfView = 40;
        light->transform()->SetEulerAngles({40, 160, 0});
    }
};

TEST_F(CharactersPictureTest, EveryCharacterAndEnemyStandsInItsOwnColours) {
    ASSERT_TRUE(window);
    const Model models[] = {
        {"PlayerCharacter1", false, 0, Yellow, Yellow},   {"PlayerCharacter2", false, 1, White, White},
        {"PlayerCharacter3", false, 2, Green, Green},     {"PlayerCharacter4", false, 3, White, DarkBlue},
        {"PlayerCharacter5", false, 4, Orange, Orange},   {"PlayerCharacter6", false, 5, White, White},
        {"EnemyRobot", true, 0, Yellow, Grey},            {"EnemyTengu", true, 1, White, Red},
        {"EnemyThief", true, 2, Purple, Dark},            {"EnemyCrystal", true, 3, Cyan, Cyan},
        {"EnemyRed", true, 4, Red, Red},                  {"EnemyKnight", true, 5, Silver, Dark},
    };
    // Characters on the back row, enemies in front, 1.2 units apart.
    for (int i = 0; i < 12; ++i) {
        const Model& m = models[i];
        SceneObject* o = engine->CreateObject(m.name);
        const int col = i % 6;
        o->transform()->SetPosition({col * 1.2f, m.enemy ? -0.1f : 1.15f, m.enemy ? 1.5f : 0.0f});
        if (m.enemy)
            content::BuildEnemyModel(*o, static_cast<morvane::EnemyType>(m.type));
        else
            content::BuildCharacterModel(*o, static_cast<morvane::PlayerType>(m.type));
    }
    // Idle after its landing squash.
    Step(40);
    Draw("characters-row");
    int found = 0;
    for (int i = 0; i < 12; ++i) {
        const Model& m = models[i];
        SCOPED_TRACE(m.name);
        const Vector3 base{(i % 6) * 1.2f, m.enemy ? -0.1f : 1.15f, m.enemy ? 1.5f : 0.0f};
        const Vector3 facing{0, 0, 0.22f};
        // The feet rest a little below the pivot (the capsule reaches that far down).
        const float feet = morvane::CHARACTER_FOOT_CLEARANCE;
        // The chest (the robot's yellow panel, the penguin's belly) and the face (the penguin's
        // dark crown, the thief's mask, the knight's visor).
        const Rgb body = At(base + Vector3(0, 0.4f - feet, 0) + facing);
        const Rgb head = At(base + Vector3(0, 0.86f - feet, 0) + facing);
        EXPECT_TRUE(m.body(body)) << body.r << "," << body.g << "," << body.b;
        EXPECT_TRUE(m.head(head)) << head.r << "," << head.g << "," << head.b;
        found += m.body(body) && m.head(head);
    }
    EXPECT_EQ(found, 12);
}

}  // namespace
