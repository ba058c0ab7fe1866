/*
 * Finds a questline by id and colours the background image with it.
 */
#include "ui/Widgets/SharedComponents/QuestlineBackgroundPanelBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

void QuestlineBackgroundPanelBehaviour::Init(std::int32_t questlineId) {
    const auto* definitions = Widgets::Hud::GameDefinitions();
    auto* image = BgImage.Get();
    if (definitions == nullptr || image == nullptr) return;
    // Searching the list lets an unknown id simply end the loop without a match, with the colour
    // unchanged.
    for (const auto* questline : definitions->GetQuestlineDefinitions())
        if (questline && questline->Id == questlineId) {
            const auto& c = questline->MapSpriteColor;
            // Only red, green and blue come from the definition; the alpha is fixed at 0.75, so
            // the panel has the same opacity for each questline.
            image->color = Engine::Color{c.r, c.g, c.b, 0.75f};
            return;
        }
}

void QuestlineBackgroundPanelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(QuestlineBackgroundPanelBehaviour, "UI.SharedComponents.QuestlineBackgroundPanelBehaviour",
                              field("BgImage", &QuestlineBackgroundPanelBehaviour::BgImage));
}

}  // namespace UI::SharedComponents
