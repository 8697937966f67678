/*
 * Hands the pool a builder for level buttons, which the pool runs when it makes an object. The
 * builder adds the visible parts first, then gives the controller pointers to the label and image
 * along with three sprites to choose from. A press travels from the button's listener to that
 * controller's Press.
 */
#include "content/level_select_button.hpp"

#include <string>

#include "content/ui_sprites.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/ui/ui_builder.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/level_select_button_controller.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;
using morvane::HoplarkGameSceneController;
using morvane::LevelSelectButtonController;

void RegisterLevelSelectButton(engine::ObjectPool& pool) {
    if (pool.IsRegistered(HoplarkGameSceneController::POOL_LEVEL_BUTTON)) return;
    pool.Register(HoplarkGameSceneController::POOL_LEVEL_BUTTON_CATEGOTY, HoplarkGameSceneController::POOL_LEVEL_BUTTON,
                  [](engine::SceneObject& o) {
                      auto* rect = o.AddComponent<ui::RectTransform>();
                      rect->sizeDelta = {LEVEL_BUTTON_WIDTH, LEVEL_BUTTON_HEIGHT};
                      ui::Image* image = build::AddImage(rect, UiSprite("ButtonGrey"), engine::Color::White(),
                                                         ui::ImageType::Sliced);
                      auto* button = o.AddComponent<ui::Button>();
                      button->targetGraphic = image;
                      ui::Text* label = build::AddText(build::NewFill(o.transform(), "Label", 8), "1", 56);
                      auto* c = o.AddComponent<LevelSelectButtonController>();
                      // These pointers lead to parts of the same object, so each pooled copy
                      // changes its own label and face.
                      c->levelText = label;
                      c->buttonImage = image;
                      c->completeImage = UiSprite("ButtonBlue");
                      c->currentImage = UiSprite("ButtonOrange");
                      c->lockImage = UiSprite("ButtonGrey");
                      // The listener keeps a Ref instead of the raw pointer and asks it at each
                      // press, so a press does nothing once Get() yields null.
                      engine::Ref<LevelSelectButtonController> self(c);
                      button->AddListener([self] {
                          if (auto* b = self.Get()) b->Press();
                      });
                  });
}

}  // namespace content
