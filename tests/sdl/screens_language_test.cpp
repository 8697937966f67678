// Every screen in every language: each text measured with its real font against its label's
// rectangle (the dialogs' texts in their slots), and pictures of the screens in Japanese and
// German (written to HOPLARK_KEEP_PICTURES=<folder> when set).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "content/menu_scene.hpp"
#include "content/player_select_scene.hpp"
#include "content/ui_dialogs.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_text.hpp"
#include "engine/backend/sdl/ui_text.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/panel_manager.hpp"
#include "engine/ui/ui_builder.hpp"
#include "localization/localization_data.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/backend/sdl/ui_renderer.hpp"
#include <stb/stb_image_write.h>

#include "sdl/game_window_fixture.hpp"
#include "support/test_support.hpp"

namespace {

using AutoLocalization::AvailableLanguage;
using AutoLocalization::LocalizationData;
using AutoLocalization::LocalizedTextKey;
using morvane::HoplarkGameSceneController;
using Panel = HoplarkGameSceneController::PanelElement;

// The texts the game shows as dialog titles; every other key but the share texts is a message.
const std::set<LocalizedTextKey> TITLES = {
    LocalizedTextKey::msgFirstRunTitle,        LocalizedTextKey::msgExitAppTitle,  LocalizedTextKey::msgTitleDataUpdate,
    LocalizedTextKey::msgTitleDataUpdateError, LocalizedTextKey::msgTitleCompeteDownLoad,
    LocalizedTextKey::msgTitleBackMenu,        LocalizedTextKey::msgTitleTutorial, LocalizedTextKey::AppTitle};
// Keys the dialog loop skips altogether. A key in neither set is measured in the message slot, so
// a new title key has to be added to TITLES to be checked against the title's rectangle.
const std::set<LocalizedTextKey> NOT_ON_SCREEN = {
    LocalizedTextKey::Language,           LocalizedTextKey::None,           LocalizedTextKey::TweetTitle,
    LocalizedTextKey::TweetMessageDefault, LocalizedTextKey::TweetMessageArcade, LocalizedTextKey::TweetMessageChallenge};

// Measures texts without opening a window: the engine lays out the labels, and the rasterizer
// gives the size of each text in its own font.
class ScreensLanguageTest : public testing_support::EngineTest {
protected:
    ScreensLanguageTest() {
        // The temporary folder is set before the services are reset and the settings reloaded, so
        // that both start from it and not from the folder used before.
        engine::ConfigFolder::SetPath(configDir.path());
        engine::Services::Reset();
        morvane::MRVGameManager::ReloadSettings();
        morvane::MRVGameManager::fixedRandomSeed = true;
        // Twice the 360 x 640 window of the picture test below, so both tests see the same 9:16
        // shape.
        engine::Screen::SetSize(720, 1280);
        content::RegisterScenes(*engine);
    }
    ~ScreensLanguageTest() override {
        // The engine goes first, while the temporary folder is still set. The path is cleared here
        // because configDir, a member, is deleted only after this body has run. The language lives
        // in shared data that outlasts the fixture, so it is put back to English for the tests
        // that follow.
        engine.reset();
        engine::Services::Reset();
        engine::ConfigFolder::SetPath("");
        if (auto* data = LocalizationData::Entity()) data->ChangeLanguage(AvailableLanguage::English);
    }
    static void SetLanguage(AvailableLanguage l) {
        auto* data = LocalizationData::Entity();
        ASSERT_NE(data, nullptr);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        data->ChangeLanguage(l);
    }
    // Every active text on screen that does not fit its rectangle, as "where: text (w x h in W x H)".
    void CheckFit(const std::string& where) {
        ASSERT_TRUE(raster.ready());
        for (engine::ui::Text* t : engine->FindObjectsOfType<engine::ui::Text>()) {
            // Empty texts are neither measured nor counted, which is why the dialog loop can blank
            // the slot it is not testing.
            if (t->text().empty()) continue;
            auto* rect = t->GetComponent<engine::ui::RectTransform>();
            ASSERT_NE(rect, nullptr);
            const engine::Vector2 size = rect->size();
            // A wrapping label is rendered at its width cut to whole pixels, 300.7 becoming 300,
            // so mostly its height can overflow. For the others 0 is passed and the width itself
            // is tested.
            const auto r = raster.Render(t->font(), t->fontSize(), t->text(), t->wrap ? static_cast<int>(size.x) : 0,
                                         t->alignment);
            ++measured;
            // Half a unit is allowed for rounding: a text 200.4 wide passes in a label of 200, one
            // of 200.6 fails. ADD_FAILURE does not stop the loop, so one run lists every text that
            // is too large.
            if (r.width > size.x + 0.5f || r.height > size.y + 0.5f)
                ADD_FAILURE() << where << ": " << t->gameObject()->name << " \"" << t->text() << "\" is " << r.width
                              << " x " << r.height << " in " << size.x << " x " << size.y;
        }
    }
    testing_support::TempDir configDir;
    engine::sdl::UiTextRasterizer raster;
    // Runs on over all languages; the test takes differences to get the count for one.
    int measured = 0;
};

TEST_F(ScreensLanguageTest, EveryTextFitsItsLabelInEveryLanguage) {
    for (AvailableLanguage language : AutoLocalization::ALL_LANGUAGES) {
        SetLanguage(language);
        const std::string lang(AutoLocalization::ToString(language));
        const int before = measured;
        // The three scenes with their panels.
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::MENU_SCENE));
        Step(2);
        CheckFit(lang + " boot");
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::GAME_SCENE));
        Step(2);
        auto* scene = engine->FindObjectOfType<HoplarkGameSceneController>();
        ASSERT_NE(scene, nullptr);
        for (Panel p : {Panel::MenuPanel, Panel::PlayingPanel, Panel::PausePanel, Panel::GameOverPanel,
                        Panel::ContinuePanel, Panel::SelectLevelPanel}) {
            // CheckFit sees only active texts, so the panels are shown one after another and each
            // is measured while it is up.
            engine::ui::PanelManager::ShowOnly("Hoplark", std::string(HoplarkGameSceneController::ToString(p)), false);
            Step();
            CheckFit(lang + " " + std::string(HoplarkGameSceneController::ToString(p)));
        }
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::PLAYER_SELECT_SCENE));
        Step(2);
        CheckFit(lang + " character select");

        // Each dialog text in its slot of the dialog window, in the language's font.
        engine::SceneObject* canvas = engine::ui::build::NewCanvas("DialogCanvas");
        auto* data = LocalizationData::Entity();
        // May be empty; the slot then keeps the font the dialog template gave it.
        const auto font = data->GetLocalizedFont();
        for (LocalizedTextKey key : AutoLocalization::ALL_TEXT_KEYS) {
            if (NOT_ON_SCREEN.count(key)) continue;
            // A fresh dialog for each key, so no text or font is carried over from the key before.
            engine::SceneObject* root = content::OkCancelDialogTemplate().build(canvas->transform());
            auto* n = root->GetComponent<engine::ui::Notification>();
            // For example msgTitleBackMenu goes into titleText and messageText is blanked; a key
            // outside TITLES does the reverse.
            engine::ui::Text* slot = TITLES.count(key) ? n->titleText.Get() : n->messageText.Get();
            (TITLES.count(key) ? n->messageText.Get() : n->titleText.Get())->SetText("");
            slot->SetText(data->GetLocalizedText(key));
            if (font) slot->SetFont(*font);
            Step();
            CheckFit(lang + " dialog " + std::string(AutoLocalization::ToString(key)));
            // The frame after Destroy lets the old dialog go before the next one is built and
            // measured.
            engine->Destroy(root);
            Step();
        }
        // Guards against a pass with hardly anything measured. CheckFit walks the whole engine, so
        // texts that stay on screen are counted again at each call.
        EXPECT_GT(measured - before, 60) << lang;
    }
}

// ---- pictures ----

class ScreensPictureTest : public testing_support::GameWindowTest {
protected:
    static constexpr int W = 360, H = 640;
    ScreensPictureTest() { OpenGameWindow(W, H); }
    ~ScreensPictureTest() override {
        CloseGameWindow();
        if (auto* data = LocalizationData::Entity()) data->ChangeLanguage(AvailableLanguage::English);
    }
    // Draws a frame, keeps it as PNG when asked, and checks that the UI drew over the scene: the
    // picture holds many colours (text edges, buttons), not just a few flat ones.
    void Shot(const std::string& name) {
        int w = 0, h = 0;
        const std::vector<uint8_t> pixels = DrawPicture(name, &w, &h);
        // Three bytes a pixel: 360 x 640 gives 691200.
        ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 3);
        std::set<uint32_t> colours;
        // Packs each pixel into one number, the first byte lowest: 255, 128, 0 becomes 255 + 128 *
        // 256 = 33023.
        for (size_t i = 0; i + 2 < pixels.size(); i += 3)
            colours.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
        EXPECT_GE(colours.size(), 50u) << name;
    }
};

// Plays one session per language in the order a player would meet the screens; each step starts
// from the state the last one left.
TEST_F(ScreensPictureTest, EveryScreenInJapaneseAndGerman) {
    if (!window) GTEST_SKIP() << "no window";
    for (AvailableLanguage language : {AvailableLanguage::Japanese, AvailableLanguage::German}) {
        LocalizationData::Entity()->ChangeLanguage(language);
        const std::string lang(AutoLocalization::ToString(language));
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::MENU_SCENE));
        Step();
        morvane::MRVGameManager::Instance()->SetIsDemoMode(false);
        Shot(lang + "_boot");
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::GAME_SCENE));
        Step(40);
        Shot(lang + "_menu_first_run_dialog");
        auto* m = morvane::MRVGameManager::Instance();
        auto* scene = engine->FindObjectOfType<HoplarkGameSceneController>();
        ASSERT_NE(scene, nullptr);
        // Several dialogs may be waiting, and each close takes away one. The 30 frames let it
        // disappear before the count is read again.
        while (engine::ui::PanelManager::NotificationCount() > 0) {
            engine::ui::PanelManager::CloseCurrentNotification();
            Step(30);
        }
        Shot(lang + "_menu");
        scene->OpenPrivacyPolicyPage();
        Step(30);
        Shot(lang + "_privacy_dialog");
        engine::ui::PanelManager::CloseCurrentNotification();
        Step(30);
        m->globalScoreInfo().heartCount = 1;
        scene->PressShowSelectLevel();
        Step(30);
        Shot(lang + "_level_select");
        // The count is written straight into the record, so the level select is shown again for
        // the picture without hearts.
        m->globalScoreInfo().heartCount = 0;
        scene->ShowLevelSelect(true);
        scene->ResetLevelListPosition();
        Step(30);
        Shot(lang + "_level_select_no_hearts");
        // Hearts are given back before play starts, since the last picture left none.
        m->globalScoreInfo().heartCount = 2;
        m->SetIsDemoMode(true);
        scene->PressArcadePlay();
        // Stops as soon as play begins; the limit of 600 frames keeps a status that never comes
        // from hanging the test.
        for (int i = 0; i < 600 && m->gameStatus() != morvane::AppGameStatus::PLAYING; ++i) Step();
        Step(30);
        Shot(lang + "_playing");
        scene->PressPause();
        Step(30);
        Shot(lang + "_pause");
        // Play is resumed first, so that the continue screen is reached from a running game and
        // not from the pause panel.
        scene->PressResume();
        Step(5);
        m->AppPreContinue();
        for (int i = 0; i < 600 && m->gameStatus() != morvane::AppGameStatus::WAITCONTINUE; ++i) Step();
        Step(60);
        Shot(lang + "_continue");
        scene->PressSkip();
        Step(60);
        Shot(lang + "_result");
        // Replaces the game scene, so the scene pointer must not be used after this load.
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::PLAYER_SELECT_SCENE));
        Step(10);
        Shot(lang + "_character_select");
    }
}

}  // namespace
