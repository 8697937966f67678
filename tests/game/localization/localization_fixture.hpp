/*
 * Isolates localization tests from the process-wide resources root, LC_ALL and the loaded language
 * data. The constructor saves and redirects that state, and the destructor puts it back. A test
 * writes its asset and sets the device language before it first asks for the data.
 */
#pragma once
// A resources folder of the test's own holding a small language data asset, a chosen device
// language, and a fresh asset per test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/resources.hpp"
#include "localization/localization_data.hpp"
#include "support/test_support.hpp"

namespace localization_testing {

using AutoLocalization::LocalizationData;

class LocalizationTest : public testing_support::EngineTest {
protected:
    // The environment value is copied into a string, because a later setenv may invalidate the
    // pointer getenv returned.
    LocalizationTest() : originalRoot_(engine::Resources::Root()) {
        if (const char* v = std::getenv("LC_ALL")) savedLcAll_ = v;
        engine::Resources::SetRoot(resources.path());
        LocalizationData::Release();
    }
    // The data is released and the root restored before the temporary folder, a member, is
    // destroyed.
    ~LocalizationTest() override {
        LocalizationData::Release();
        engine::Resources::SetRoot(originalRoot_);
        if (savedLcAll_) setenv("LC_ALL", savedLcAll_->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    void Device(const char* locale) { setenv("LC_ALL", locale, 1); }
    void WriteAsset(const std::string& name, const std::string& json) const {
        std::ofstream(resources.File(name)) << json;
    }
    // The gaps are deliberate: no French font, two Japanese ones, and an AppTitle row with English
    // only.
    void WriteSmallAsset() const {
        WriteAsset("Texts.json", R"({"assetType": "AutoLocalization.LocalizationData",
            "FontDataList": [{"Language": "English", "Font": "Latin"}, {"Language": "Japanese", "Font": "Kana"},
                             {"Language": "Japanese", "Font": "Kana2"}],
            "ExcelDataList": [["msgTutorial3", "en3", "ja3", "de3", "fr3", "it3"],
                              ["TweetMessageArcade", "Score {0}!", "{0}点", "{0} Punkte", "{0} points", "{0} punti"],
                              ["AppTitle", "Hoplark"]]})");
    }

    testing_support::TempDir resources;

private:
    std::string originalRoot_;
    std::optional<std::string> savedLcAll_;
};

}  // namespace localization_testing
