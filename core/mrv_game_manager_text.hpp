#pragma once
// The localized text of a key, or the key's name when the language data cannot be had.
#include <string>

#include "localization/localization_data.hpp"
#include "localization/localized_text_key.hpp"

namespace morvane {

inline std::string LocalizedText(AutoLocalization::LocalizedTextKey key) {
    if (auto* data = AutoLocalization::LocalizationData::Entity()) return data->GetLocalizedText(key);
    return std::string(AutoLocalization::ToString(key));
}

}  // namespace morvane
