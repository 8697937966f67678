/*
 * Loads the text and font tables from JSON, chooses the current language and answers lookups for
 * texts and fonts. A text lookup turns the key into its name, finds the row with that name in cell
 * 0 and takes the cell whose index is the language's numeric value. Changing the language or a
 * font fires one shared event, on which subscribers reread their content. An asset from FromJson
 * stays at English until Init applies the stored or device language.
 */
#include "localization/localization_data.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/prefs.hpp"

namespace AutoLocalization {

// The event is declared before emptyHandler_, so it exists when this subscription is made and
// outlives the connection on destruction.
LocalizationData::LocalizationData() : emptyHandler_(OnUpdateLocalizer.Subscribe([] {})) {}

std::unique_ptr<LocalizationData> LocalizationData::FromJson(const nlohmann::json& data, std::string name) {
    if (!data.is_object()) return nullptr;
    const auto rows = data.find("ExcelDataList");
    if (rows == data.end() || !rows->is_array()) return nullptr;
    auto asset = std::make_unique<LocalizationData>();
    asset->name_ = std::move(name);
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        ExcelData e;
        // One cell that is not text drops the whole row, because skipping just that cell would
        // shift the later languages by one.
        bool ok = row.is_array() && !row.empty();
        for (size_t c = 0; ok && c < row.size(); ++c) {
            if (!row[c].is_string()) ok = false;
            else e.DataList.push_back(row[c].get<std::string>());
        }
        if (ok) asset->ExcelDataList.push_back(std::move(e));
        else engine::Log::Error(asset->name_ + ": text row " + std::to_string(i) + " is not a list of texts; left out");
    }
    // A missing font list is accepted and leaves FontDataList empty, while one of the wrong type
    // rejects the whole asset.
    if (const auto fonts = data.find("FontDataList"); fonts != data.end()) {
        if (!fonts->is_array()) return nullptr;
        for (const auto& f : *fonts) {
            const auto lang = f.is_object() ? f.find("Language") : f.end();
            const auto font = f.is_object() ? f.find("Font") : f.end();
            std::optional<AvailableLanguage> language;
            if (lang != f.end() && lang->is_string()) language = ParseAvailableLanguage(lang->get<std::string>());
            if (!language || font == f.end() || !font->is_string()) {
                engine::Log::Error(asset->name_ + ": a font entry is not a language and a font name; left out");
                continue;
            }
            asset->FontDataList.emplace_back(*language, Font{font->get<std::string>()});
        }
    }
    return asset;
}

void LocalizationData::Init() {
    const std::string device = engine::Application::systemLanguage();
    std::string s = engine::Prefs::HasKey(CURRENT_LANGUAGE_SAVE_KEY)
                        ? engine::Prefs::GetString(CURRENT_LANGUAGE_SAVE_KEY, device)
                        : device;
    // An unknown stored name goes straight to English without trying the device language. The
    // check also guarantees that the parse below holds a value to dereference.
    if (!IsAvailableLanguage(s)) s = "English";
    _currentLanguage = *ParseAvailableLanguage(s);
}

bool LocalizationData::IsAvailableLanguage(std::string_view languageName) {
    return ParseAvailableLanguage(languageName).has_value();
}

// The pointer leads into ExcelDataList, so it holds only until that vector is changed.
const ExcelData* LocalizationData::GetExcelData(std::string_view key) const {
    for (const auto& row : ExcelDataList)
        if (!row.DataList.empty() && row.DataList[0] == key) return &row;
    engine::Log::Error("No data found.(Key : " + std::string(key) + ", DataName : " + name_ + ")");
    return nullptr;
}

// The copy includes cell 0, the key's name, so texts start at index 1.
std::vector<std::string> LocalizationData::GetAllText(LocalizedTextKey key) const {
    const ExcelData* row = GetExcelData(ToString(key));
    return row ? row->DataList : std::vector<std::string>{};
}

std::string LocalizationData::GetLocalizedText(LocalizedTextKey key) const {
    const ExcelData* row = GetExcelData(ToString(key));
    // With a row {"AppTitle", "Hello"}, a language of value 1 gets "Hello"; value 2 fails the size
    // check and gets "AppTitle". A cell that exists but is empty is returned empty.
    const auto cell = static_cast<size_t>(_currentLanguage);
    if (!row || cell >= row->DataList.size()) return std::string(ToString(key));
    return row->DataList[cell];
}

std::optional<Font> LocalizationData::GetFont(AvailableLanguage language) const {
    for (const auto& f : FontDataList)
        if (f.Language == language) return f.Font;
    return std::nullopt;
}

std::optional<Font> LocalizationData::GetLocalizedFont() const {
    if (auto f = GetFont(CurrentLanguage())) return f;
    return GetFont(AvailableLanguage::English);
}

void LocalizationData::SetFont(AvailableLanguage language, const Font& font) {
    // All entries of the language are updated, not just the first one GetFont would find, and the
    // event fires even if the font is the same.
    bool matched = false;
    for (auto& f : FontDataList)
        if (f.Language == language) {
            f.Font = font;
            matched = true;
        }
    if (!matched) FontDataList.emplace_back(language, font);
    UpdateLocalizer();
}

void LocalizationData::ChangeLanguage(AvailableLanguage newLanguage) {
    // The new language must be in place before the event fires, since the handlers read it back
    // through CurrentLanguage or GetLocalizedText.
    _currentLanguage = newLanguage;
    engine::Prefs::SetString(CURRENT_LANGUAGE_SAVE_KEY, ToString(newLanguage));
    UpdateLocalizer();
}

void LocalizationData::UpdateLocalizer() { OnUpdateLocalizer.Invoke(); }

engine::Connection LocalizationData::AddUpdateLocalizer(std::function<void()> handler) {
    return OnUpdateLocalizer.Subscribe(std::move(handler));
}

std::string GetText(LocalizedTextKey key) {
    const LocalizationData* data = LocalizationData::Entity();
    return data ? data->GetLocalizedText(key) : std::string(ToString(key));
}

std::string FormatText(std::string_view format, std::string_view arg) {
    std::string out;
    out.reserve(format.size() + arg.size());
    // The scan covers format alone, so a "{0}" inside arg is copied as it is. "{0}/{0}" with "7"
    // gives "7/7".
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += arg;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

}  // namespace AutoLocalization
