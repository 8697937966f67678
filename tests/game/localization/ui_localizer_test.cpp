/*
 * Checks that text and image localizers show the current language when they are created and follow
 * later changes. Label and Picture build an object with a graphic and its localizer;
 * ChangeLanguage, SetFont or UpdateLocalizer on the shared language data then reaches the live
 * localizers, and the tests read the result from the graphic. The fixture's small asset supplies
 * texts and fonts, so its gaps decide which fallbacks appear.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"
#include "localization/localization_data.hpp"
#include "localization/ui_localizer.hpp"
#include "tests/game/localization/localization_fixture.hpp"

using namespace AutoLocalization;
using engine::ui::SpritePtr;
using localization_testing::LocalizationTest;

namespace {

SpritePtr MakeSprite(const char* name) { return engine::ui::Sprite::Create(name, 1, 1); }

class UiLocalizerTest : public LocalizationTest {
protected:
    // The asset and the device language must be in place before the first localizer asks for the
    // data, because the language is fixed when it loads.
    UiLocalizerTest() {
        WriteSmallAsset();
        Device("en_US.UTF-8");
    }
    engine::ui::Text* Label(LocalizedTextKey key) {
        engine::SceneObject* o = engine->CreateObject("Label");
        auto* text = o->AddComponent<engine::ui::Text>();
        o->AddComponent<TextLocalizer>(key);
        return text;
    }
    engine::ui::Image* Picture(std::vector<ImageLocalizer::SpriteData> sprites) {
        engine::SceneObject* o = engine->CreateObject("Picture");
        auto* image = o->AddComponent<engine::ui::Image>();
        o->AddComponent<ImageLocalizer>(std::move(sprites));
        return image;
    }
    // The tests compare these by pointer, so each language needs a sprite object of its own.
    SpritePtr en = MakeSprite("en"), ja = MakeSprite("ja"), fr = MakeSprite("fr"), fr2 = MakeSprite("fr2");
};

TEST_F(UiLocalizerTest, ALanguageChangeRefreshesEveryTextAndImageAtOnce) {
    auto* title = Label(LocalizedTextKey::msgTutorial3);
    auto* score = Label(LocalizedTextKey::TweetMessageArcade);
    auto* picture = Picture({{AvailableLanguage::English, en}, {AvailableLanguage::Japanese, ja}});
    EXPECT_EQ(title->text(), "en3");
    EXPECT_EQ(title->font().name, "Latin");
    EXPECT_EQ(picture->sprite, en);

    LocalizationData::Entity()->ChangeLanguage(AvailableLanguage::Japanese);
    EXPECT_EQ(title->text(), "ja3");
    // The localizer shows the stored template as it is; the placeholder stays until some caller
    // formats it.
    EXPECT_EQ(score->text(), "{0}点");
    EXPECT_EQ(title->font().name, "Kana");  // the first font listed for the language
    EXPECT_EQ(picture->sprite, ja);

    // German has no sprite and no font: the English ones.
    LocalizationData::Entity()->ChangeLanguage(AvailableLanguage::German);
    EXPECT_EQ(title->text(), "de3");
    EXPECT_EQ(title->font().name, "Latin");
    EXPECT_EQ(picture->sprite, en);

    // A font change refreshes too.
    LocalizationData::Entity()->SetFont(AvailableLanguage::English, engine::ui::Font{"Serif"});
    EXPECT_EQ(score->font().name, "Serif");
}

// The language is changed before the picture exists, so this covers the choice at creation.
// Neither Italian nor the English fallback has a pair, and the Japanese and French ones are not
// used as a substitute.
TEST_F(UiLocalizerTest, AnImageWithNoSpriteForTheLanguageOrForEnglishShowsNone) {
    LocalizationData::Entity()->ChangeLanguage(AvailableLanguage::Italian);
    auto* picture = Picture({{AvailableLanguage::Japanese, ja}, {AvailableLanguage::French, fr}});
    EXPECT_EQ(picture->sprite, nullptr);
}

TEST_F(UiLocalizerTest, AKeySetWhileTheObjectIsBuiltIsShownAtCreation) {
    engine::ui::Text* text = nullptr;
    {
        // While the batch is open the new components do not start, so the key can still be set and
        // the label added afterwards. Closing the scope starts them, which is why the text is read
        // only after the brace.
        engine::Engine::Batch batch(*engine);
        engine::SceneObject* o = engine->CreateObject("Label");
        o->AddComponent<TextLocalizer>()->Key = LocalizedTextKey::msgTutorial3;
        text = o->AddComponent<engine::ui::Text>();  // the label may come after its localizer
    }
    EXPECT_EQ(text->text(), "en3");
}

TEST_F(UiLocalizerTest, ADestroyedComponentIsNoLongerRefreshed) {
    // A local struct cannot use the function's ordinary variables, so the counter is static. It
    // outlives the test, hence the reset to 0 below.
    static int refreshes = 0;
    struct Counting : UILocalizer {
        void UpdateUI() override { ++refreshes; }
    };
    refreshes = 0;
    engine::SceneObject* o = engine->CreateObject("Counted");
    o->AddComponent<Counting>();
    EXPECT_EQ(refreshes, 1);
    LocalizationData::Entity()->UpdateLocalizer();
    EXPECT_EQ(refreshes, 2);
    // The count stands at 2, one from creation and one from the explicit update. After the object
    // is destroyed and a frame has run, a language change must not reach the component any more.
    engine->Destroy(o);
    Step();
    LocalizationData::Entity()->ChangeLanguage(AvailableLanguage::French);
    EXPECT_EQ(refreshes, 2);
}

// The last pair of the language is removed and the new one appended, so French, English becomes
// English, French. Lookup takes the first match, so with two French pairs the older first sprite
// stays the visible one.
TEST_F(UiLocalizerTest, SetSpriteReplacesTheLastPairOfTheLanguageAndMovesItToTheEnd) {
    ImageLocalizer image({{AvailableLanguage::French, fr}, {AvailableLanguage::English, en}});
    SpritePtr newer = MakeSprite("new");
    image.SetSprite(AvailableLanguage::French, newer);
    ASSERT_EQ(image._spriteDataList.size(), 2u);
    EXPECT_EQ(image._spriteDataList[0].Language, AvailableLanguage::English);
    EXPECT_EQ(image._spriteDataList[1].Sprite, newer);

    // With two French pairs only the last goes; the first is still the one shown.
    ImageLocalizer twice({{AvailableLanguage::French, fr}, {AvailableLanguage::French, fr2}});
    twice.SetSprite(AvailableLanguage::French, newer);
    ASSERT_EQ(twice._spriteDataList.size(), 2u);
    EXPECT_EQ(twice._spriteDataList[0].Sprite, fr);
    EXPECT_EQ(twice._spriteDataList[1].Sprite, newer);
    EXPECT_EQ(twice.GetSprite(AvailableLanguage::French), fr);
    EXPECT_EQ(twice.GetSprite(AvailableLanguage::Italian), nullptr);
}

TEST_F(UiLocalizerTest, WithoutLanguageDataLabelsShowTheKeyName) {
    // The fixture has already written the asset, so the file is deleted and any loaded data
    // dropped before the label is created.
    std::filesystem::remove(resources.File("Texts.json"));
    LocalizationData::Release();
    auto* label = Label(LocalizedTextKey::msgExitAppTitle);
    EXPECT_EQ(label->text(), "msgExitAppTitle");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AutoLocalization.LocalizationData is null!"));
}

}  // namespace
