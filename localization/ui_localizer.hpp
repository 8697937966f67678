#pragma once
// Components that put the current language's content on the UI element beside them: a text
// label's text and font, or an image's sprite. Each refreshes when created and whenever the
// language data announces a change of language or font.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"
#include "localization/available_language.hpp"
#include "localization/localized_text_key.hpp"

namespace AutoLocalization {

class LocalizerInterface {
public:
    virtual ~LocalizerInterface() = default;
    virtual void UpdateUI() = 0;
};

class UILocalizer : public engine::Component, public LocalizerInterface {
public:
    // Subscribes to the language data's refresh event, then refreshes once.
    void OnCreate() override;
    // Unsubscribes, so a destroyed component is never called.
    void OnRemove() override;
    // Nothing here; the derived components call it last.
    void UpdateUI() override {}

private:
    engine::Connection subscription_;
};

class TextLocalizer : public UILocalizer {
public:
    TextLocalizer() = default;
    explicit TextLocalizer(LocalizedTextKey key) : Key(key) {}

    // The text of Key in the current language, with the language's font (else the English one).
    void UpdateUI() override;

    LocalizedTextKey Key = LocalizedTextKey::None;

private:
    engine::Ref<engine::ui::Text> _text;
};

class ImageLocalizer : public UILocalizer {
public:
    class SpriteData {
    public:
        SpriteData(AvailableLanguage language, engine::ui::SpritePtr sprite)
            : Language(language), Sprite(std::move(sprite)) {}
        AvailableLanguage Language;
        engine::ui::SpritePtr Sprite;
    };

    ImageLocalizer() = default;
    explicit ImageLocalizer(std::vector<SpriteData> sprites) : _spriteDataList(std::move(sprites)) {}

    // The sprite of the current language, else the English one (else none).
    void UpdateUI() override;
    // The sprite of the first pair with the language, or none.
    engine::ui::SpritePtr GetSprite(AvailableLanguage language) const;
    // Removes the last pair of the language (if any) and appends the new pair at the end.
    void SetSprite(AvailableLanguage language, engine::ui::SpritePtr sprite);

    std::vector<SpriteData> _spriteDataList;

private:
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace AutoLocalization
