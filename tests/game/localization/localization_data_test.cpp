/*
 * Checks how the language data picks its language, looks up texts and fonts, and behaves when its
 * asset cannot be used. Most tests write a small asset to a temporary folder, set the device
 * language and then call Entity, which loads the data and chooses the language at that moment;
 * Release drops the loaded data so that the next call starts over. Changes of language or font are
 * observed through a counting subscriber. The last test leaves the temporary folder aside and
 * reads the real language data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/prefs.hpp"
#include "engine/storage/resources.hpp"
#include "localization/localization_data.hpp"
#include "support/test_support.hpp"
#include "tests/game/localization/localization_fixture.hpp"

using namespace AutoLocalization;
using engine::LogLevel;
using localization_testing::LocalizationTest;

namespace {

TEST_F(LocalizationTest, TheLanguageIsTheStoredChoiceElseTheDeviceLanguageElseEnglish) {
    WriteSmallAsset();
    struct Case {
        const char* device;
        const char* stored;  // nullptr: nothing stored
        AvailableLanguage expected;
    };
    // A stored name is final even when it is not recognised: "Klingon" on a German device and the
    // wrongly cased "french" on an Italian one both give English, not the device's language.
    // Spanish and the "C" locale have no matching language and give English too.
    const Case cases[] = {
        {"ja_JP.UTF-8", nullptr, AvailableLanguage::Japanese},
        {"es_ES.UTF-8", nullptr, AvailableLanguage::English},
        {"C", nullptr, AvailableLanguage::English},
        {"ja_JP.UTF-8", "French", AvailableLanguage::French},
        {"de_DE.UTF-8", "Klingon", AvailableLanguage::English},
        {"it_IT.UTF-8", "french", AvailableLanguage::English},
    };
    for (const auto& c : cases) {
        Device(c.device);
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, c.stored);
        // The language is chosen while the data loads, so the device and the stored value have to
        // be set first and the previous case's data dropped before Entity is called.
        LocalizationData::Release();
        const LocalizationData* data = LocalizationData::Entity();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->CurrentLanguage(), c.expected) << c.device << " / " << (c.stored ? c.stored : "-");
        // Choosing the language stores nothing.
        EXPECT_EQ(engine::Prefs::HasKey(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY), c.stored != nullptr);
    }
}

// A change does three things that are checked here: it notifies subscribers once, switches the
// lookups, and stores the language by name. FormatText then fills the German "{0} Punkte" with
// "120".
TEST_F(LocalizationTest, ChangeLanguageStoresTheNameAndAnnouncesIt) {
    WriteSmallAsset();
    Device("en_GB.UTF-8");
    LocalizationData* data = LocalizationData::Entity();
    ASSERT_NE(data, nullptr);
    int refreshed = 0;
    auto c = data->AddUpdateLocalizer([&] { ++refreshed; });
    data->ChangeLanguage(AvailableLanguage::German);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(data->CurrentLanguage(), AvailableLanguage::German);
    EXPECT_EQ(engine::Prefs::GetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY), "German");
    EXPECT_EQ(data->GetLocalizedText(LocalizedTextKey::msgTutorial3), "de3");
    EXPECT_EQ(FormatText(data->GetLocalizedText(LocalizedTextKey::TweetMessageArcade), "120"), "120 Punkte");
    // Reset ends the subscription, so the following update must leave the counter at 1.
    c.Reset();
    data->UpdateLocalizer();
    EXPECT_EQ(refreshed, 1);

    // The stored choice wins at the next start.
    engine::Prefs::Reload();
    // The device is still set to English, so German after a fresh load can only come from the
    // stored name.
    LocalizationData::Release();
    EXPECT_EQ(LocalizationData::Entity()->CurrentLanguage(), AvailableLanguage::German);
}

// The asset has no msgNoMore row at all, and its AppTitle row stops after the English cell. Both
// lookups give the key name; a missing Japanese cell is not filled from the English "Hoplark".
// GetAllText returns the row as it stands, with the key in cell 0.
TEST_F(LocalizationTest, AMissingRowOrCellGivesTheKeyName) {
    WriteSmallAsset();
    Device("ja_JP.UTF-8");
    const LocalizationData* data = LocalizationData::Entity();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLocalizedText(LocalizedTextKey::msgNoMore), "msgNoMore");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No data found.(Key : msgNoMore, DataName : Texts)"));
    EXPECT_EQ(data->GetLocalizedText(LocalizedTextKey::AppTitle), "AppTitle");  // row without a Japanese cell
    EXPECT_EQ(data->GetAllText(LocalizedTextKey::AppTitle), (std::vector<std::string>{"AppTitle", "Hoplark"}));
    EXPECT_TRUE(data->GetAllText(LocalizedTextKey::msgBackMenu).empty());
}

// French has no font entry: GetFont reports that, while GetLocalizedFont covers it with the
// English font. Japanese has two entries and SetFont rewrites both, at 1 and 2. For French it
// appends a new entry at 3, and each of the two calls refreshes once.
TEST_F(LocalizationTest, FontsFallBackToEnglishAndSetFontChangesEveryEntryOfALanguage) {
    WriteSmallAsset();
    Device("fr_FR.UTF-8");
    LocalizationData* data = LocalizationData::Entity();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLocalizedFont(), Font{"Latin"});
    EXPECT_EQ(data->GetFont(AvailableLanguage::French), std::nullopt);
    int refreshed = 0;
    auto c = data->AddUpdateLocalizer([&] { ++refreshed; });
    data->SetFont(AvailableLanguage::Japanese, Font{"Gothic"});
    ASSERT_EQ(data->FontDataList.size(), 3u);
    EXPECT_EQ(data->FontDataList[1].Font, Font{"Gothic"});
    EXPECT_EQ(data->FontDataList[2].Font, Font{"Gothic"});
    data->SetFont(AvailableLanguage::French, Font{"Serif"});
    ASSERT_EQ(data->FontDataList.size(), 4u);
    EXPECT_EQ(data->FontDataList[3].Language, AvailableLanguage::French);
    EXPECT_EQ(data->GetLocalizedFont(), Font{"Serif"});
    EXPECT_EQ(refreshed, 2);
}

TEST_F(LocalizationTest, MissingBrokenOrDuplicatedDataYieldsNoAssetAndTextsFallBackToTheKeyName) {
    EXPECT_EQ(LocalizationData::Entity(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AutoLocalization.LocalizationData is null!"));
    EXPECT_EQ(GetText(LocalizedTextKey::msgExitAppTitle), "msgExitAppTitle");

    log.Clear();
    // The text breaks off inside the array, so it is not valid JSON, and the outcome and message
    // are the same as with no asset at all.
    WriteAsset("Texts.json", R"({"assetType": "AutoLocalization.LocalizationData", "ExcelDataList": [)");
    EXPECT_EQ(LocalizationData::Entity(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AutoLocalization.LocalizationData is null!"));

    log.Clear();
    // This is valid JSON of the right type, but the rows are a number instead of an array, which
    // gives a message of its own.
    WriteAsset("Texts.json", R"({"assetType": "AutoLocalization.LocalizationData", "ExcelDataList": 5})");
    EXPECT_EQ(LocalizationData::Entity(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a readable AutoLocalization.LocalizationData"));

    log.Clear();
    WriteSmallAsset();
    // The second asset lies in a subfolder, which the search covers too. With two candidates
    // neither is chosen, so Entity gives null although the small asset alone would load.
    std::filesystem::create_directories(resources.File("More"));
    WriteAsset("More/Other.json", R"({"assetType": "AutoLocalization.LocalizationData", "ExcelDataList": []})");
    EXPECT_EQ(LocalizationData::Entity(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AutoLocalization.LocalizationData is duplicate！"));

    // Every access tries again: once the extra asset is gone the data loads.
    std::filesystem::remove(resources.File("More/Other.json"));
    EXPECT_NE(LocalizationData::Entity(), nullptr);
}

// The shipped language data: a row for every key with a text in every language.
TEST(ShippedLanguageData, EveryKeyHasATextInEveryLanguage) {
    // This is a plain TEST without the fixture, so the resources root is not the temporary folder.
    // It relies on the fixture having restored the root after every earlier test.
    const auto assets = engine::Resources::LoadAllOfType(LocalizationData::FULL_NAME);
    ASSERT_EQ(assets.size(), 1u);
    auto data = LocalizationData::FromJson(assets[0].data, assets[0].name);
    ASSERT_NE(data, nullptr);
    engine::LogCapture log;
    for (LocalizedTextKey key : ALL_TEXT_KEYS) {
        const auto row = data->GetAllText(key);
        // Six cells are the key followed by five languages. The check has to be an ASSERT, since
        // the loop below indexes up to cell 5.
        ASSERT_EQ(row.size(), 6u) << ToString(key);
        for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(row[i].empty()) << ToString(key) << " cell " << i;
    }
    // Every key was found above, so an equal count also rules out surplus and repeated rows.
    EXPECT_EQ(data->ExcelDataList.size(), std::size(ALL_TEXT_KEYS));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    // The score texts need the placeholder in each language; without it FormatText would have
    // nowhere to put the number.
    for (LocalizedTextKey key : {LocalizedTextKey::TweetMessageArcade, LocalizedTextKey::TweetMessageChallenge})
        for (size_t i = 1; i < 6; ++i) EXPECT_NE(data->GetAllText(key)[i].find("{0}"), std::string::npos) << ToString(key);
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(data->GetAllText(LocalizedTextKey::AppTitle)[i], "Hoplark");
    // GetFont is used because GetLocalizedFont would hide a missing entry behind the English font.
    for (AvailableLanguage l : ALL_LANGUAGES) EXPECT_TRUE(data->GetFont(l).has_value()) << ToString(l);
    EXPECT_EQ(data->GetFont(AvailableLanguage::Japanese), Font{"IPAGothic"});
}

}  // namespace
