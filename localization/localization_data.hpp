#pragma once
// The language data asset: the text table (one row per LocalizedTextKey, one cell per language),
// the fonts per language, and the current language, chosen at first use and stored when changed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.hpp"
#include "engine/ui/font.hpp"
#include "localization/available_language.hpp"
#include "localization/data_asset.hpp"
#include "localization/localized_text_key.hpp"

namespace AutoLocalization {

// A font by name; the UI layer opens the file behind the name.
using Font = engine::ui::Font;

// One text row: cell 0 the key's name, cell n the text in the language of value n.
class ExcelData {
public:
    ExcelData() = default;
    std::vector<std::string> DataList;
};

class FontData {
public:
    FontData(AvailableLanguage language, AutoLocalization::Font font) : Language(language), Font(std::move(font)) {}
    AvailableLanguage Language;
    AutoLocalization::Font Font;
};

class LocalizationData : public SingletonDataAsset<LocalizationData> {
public:
    static constexpr std::string_view FULL_NAME = "AutoLocalization.LocalizationData";
    static constexpr std::string_view CURRENT_LANGUAGE_SAVE_KEY = "UNI_LOCALIZATION_CURRENT_LANGUAGE_SAVE_KEY";

    LocalizationData();

    // The asset from its file: "ExcelDataList" (rows of texts) and "FontDataList" (objects with
    // "Language" and "Font"). Nothing when the content does not have that shape.
    static std::unique_ptr<LocalizationData> FromJson(const nlohmann::json& data, std::string name);

    // The stored choice, else the device language, else English. Stores nothing.
    void Init() override;

    AvailableLanguage CurrentLanguage() const { return _currentLanguage; }
    static AvailableLanguage DefaultLanguage() { return AvailableLanguage::English; }
    static bool IsAvailableLanguage(std::string_view languageName);

    // The first row whose cell 0 is key; nothing (with an error line) when there is none.
    const ExcelData* GetExcelData(std::string_view key) const;
    std::vector<std::string> GetAllText(LocalizedTextKey key) const;
    // The row's cell of the current language; the key's name when the row or the cell is missing.
    std::string GetLocalizedText(LocalizedTextKey key) const;

    std::optional<Font> GetFont(AvailableLanguage language) const;
    // The current language's font, else the English one.
    std::optional<Font> GetLocalizedFont() const;
    void SetFont(AvailableLanguage language, const Font& font);

    // Switches the language, stores its name under CURRENT_LANGUAGE_SAVE_KEY and refreshes every
    // localized component.
    void ChangeLanguage(AvailableLanguage newLanguage);
    void UpdateLocalizer();

    // OnUpdateLocalizer add and remove: the handler stays subscribed while the connection lives.
    [[nodiscard]] engine::Connection AddUpdateLocalizer(std::function<void()> handler);

    const std::string& name() const { return name_; }

    std::vector<FontData> FontDataList;
    std::vector<ExcelData> ExcelDataList;

protected:
    AvailableLanguage _currentLanguage = AvailableLanguage::English;
    engine::Event<> OnUpdateLocalizer;

private:
    std::string name_;
    engine::Connection emptyHandler_;
};

// The text of key in the current language; the key's name when the language data is missing.
std::string GetText(LocalizedTextKey key);
// format with every "{0}" replaced by arg.
std::string FormatText(std::string_view format, std::string_view arg);

}  // namespace AutoLocalization
