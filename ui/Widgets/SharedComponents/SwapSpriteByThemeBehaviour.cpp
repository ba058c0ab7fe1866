/*
 * Gives an image the sprite listed for the theme the game is built with, once, at Start;
 * RegisterType makes the theme list available as component data.
 */
#include "ui/Widgets/SharedComponents/SwapSpriteByThemeBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"

namespace UI::SharedComponents {

void SwapSpriteByThemeBehaviour::Start() {
    if (!TargetImage) return;
    // Whatever sprite the image came with is dropped, so with no matching entry it ends up with
    // none.
    TargetImage->sprite = nullptr;
    for (const auto& entry : Sprites)
        if (entry.Theme == Constants::APP_VERSION) {
            // The first match wins; a second entry for the same theme is not reached.
            TargetImage->sprite = entry.Sprite;
            return;
        }
}

void SwapSpriteByThemeBehaviour::RegisterType() {
    using ThemedSprite = SwapSpriteByThemeBehaviour::ThemedSprite;
    // Registered from the inside out: the enum is the type of Theme, and the record is the element
    // type of Sprites.
    ENGINE_REGISTER_ENUM(AppVersion, {"Default", AppVersion::Default}, {"EGYPT", AppVersion::EGYPT}, {"AZTEC", AppVersion::AZTEC},
                         {"SPOOKY", AppVersion::SPOOKY}, {"DETECTIVE", AppVersion::DETECTIVE});
    ENGINE_REGISTER_RECORD(ThemedSprite, "UI.SharedComponents.SwapSpriteByThemeBehaviour.ThemedSprite",
                           field("Theme", &ThemedSprite::Theme), field("Sprite", &ThemedSprite::Sprite));
    ENGINE_REGISTER_COMPONENT(SwapSpriteByThemeBehaviour, "UI.SharedComponents.SwapSpriteByThemeBehaviour",
                              field("TargetImage", &SwapSpriteByThemeBehaviour::TargetImage),
                              field("Sprites", &SwapSpriteByThemeBehaviour::Sprites));
}

}  // namespace UI::SharedComponents
