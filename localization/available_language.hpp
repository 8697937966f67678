#pragma once
// The UI languages; the value is also the column of a text row.
#include <optional>
#include <string_view>

namespace AutoLocalization {

enum class AvailableLanguage { English = 1, Japanese = 2, German = 3, French = 4, Italian = 5 };

inline constexpr AvailableLanguage ALL_LANGUAGES[] = {AvailableLanguage::English, AvailableLanguage::Japanese,
                                                      AvailableLanguage::German, AvailableLanguage::French,
                                                      AvailableLanguage::Italian};

std::string_view ToString(AvailableLanguage language);
// The language with exactly this enumerator name (case-sensitive), or nothing.
std::optional<AvailableLanguage> ParseAvailableLanguage(std::string_view name);

}  // namespace AutoLocalization
