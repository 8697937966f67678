/*
 * Puts the current language's text, font or sprite on the UI element beside the component. The
 * base class subscribes to the language data and refreshes through the virtual UpdateUI, where the
 * derived classes do their work. Without language data a label shows its key's name and an image
 * uses the default language.
 */
#include "localization/ui_localizer.hpp"

#include "engine/core/scene_object.hpp"
#include "localization/localization_data.hpp"

namespace AutoLocalization {

void UILocalizer::OnCreate() {
    if (LocalizationData* data = LocalizationData::Entity()) subscription_ = data->AddUpdateLocalizer([this] { UpdateUI(); });
    UpdateUI();
}

void UILocalizer::OnRemove() { subscription_.Reset(); }

void TextLocalizer::UpdateUI() {
    // Looked up on first need and then kept; an empty reference is looked up again at the next
    // refresh.
    if (!_text) _text = GetComponent<engine::ui::Text>();
    if (engine::ui::Text* text = _text.Get()) {
        text->SetText(GetText(Key));
        if (const LocalizationData* data = LocalizationData::Entity())
            if (auto font = data->GetLocalizedFont()) text->SetFont(*font);
    }
    UILocalizer::UpdateUI();
}

void ImageLocalizer::UpdateUI() {
    if (!_image) _image = GetComponent<engine::ui::Image>();
    if (engine::ui::Image* image = _image.Get()) {
        const LocalizationData* data = LocalizationData::Entity();
        image->SetSprite(GetSprite(data ? data->CurrentLanguage() : LocalizationData::DefaultLanguage()));
        // Covers both a missing pair and a pair that holds no sprite.
        if (!image->sprite) image->SetSprite(GetSprite(LocalizationData::DefaultLanguage()));
    }
    UILocalizer::UpdateUI();
}

engine::ui::SpritePtr ImageLocalizer::GetSprite(AvailableLanguage language) const {
    for (const auto& d : _spriteDataList)
        if (d.Language == language) return d.Sprite;
    return nullptr;
}

void ImageLocalizer::SetSprite(AvailableLanguage language, engine::ui::SpritePtr sprite) {
    for (auto it = _spriteDataList.rbegin(); it != _spriteDataList.rend(); ++it)
        if (it->Language == language) {
            // A reverse iterator's base() is one element past the one it refers to, so the step
            // forward gives erase the matching element itself.
            _spriteDataList.erase(std::next(it).base());
            break;
        }
    _spriteDataList.emplace_back(language, std::move(sprite));
}

}  // namespace AutoLocalization
