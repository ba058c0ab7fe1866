/*
 * Fills a questline's header from its id: the text comes from the definition, the picture from the
 * asset manager, and the tint is left to the background panel.
 */
#include "ui/Widgets/SharedComponents/QuestlineHeaderPanelBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

void QuestlineHeaderPanelBehaviour::Init(std::int32_t questlineId) {
    const auto* definitions = Widgets::Hud::GameDefinitions();
    // Without definitions the header keeps its earlier text, picture and tint.
    if (definitions == nullptr) return;
    const auto& questline = definitions->GetQuestlineDefinition(questlineId);
    if (auto* text = DescriptionText.Get()) text->text = questline.DescriptionText;
    if (auto* image = Image.Get()) image->sprite = Managers::AssetManager::GetQuestlineSprite(questlineId);
    // The background gets the id, not the definition, and does its own lookup.
    if (auto* background = QuestlineBackgroundPanel.Get()) background->Init(questlineId);
}

// The quoted names are independent of the C++ members: renaming a member does not change the name
// it is registered under.
void QuestlineHeaderPanelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(QuestlineHeaderPanelBehaviour, "UI.SharedComponents.QuestlineHeaderPanelBehaviour",
                              field("DescriptionText", &QuestlineHeaderPanelBehaviour::DescriptionText),
                              field("Image", &QuestlineHeaderPanelBehaviour::Image),
                              field("QuestlineBackgroundPanel", &QuestlineHeaderPanelBehaviour::QuestlineBackgroundPanel));
}

}  // namespace UI::SharedComponents
