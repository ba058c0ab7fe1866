/*
 * Puts one artifact sprite on two stacked images and fills the upper one by the completed share.
 */
#include "ui/Popups/Museum/ArtifactImageBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "gamestate/services/AssetManager.h"

namespace UI::SharedComponents {

void ArtifactImageBehaviour::Init(std::int32_t artifactDefinitionId, float completedAmount) {
    // Fetched once so both images share the same sprite and the fill lines up with the background.
    const Engine::SpritePtr sprite = Managers::AssetManager::GetArtifactSprite(artifactDefinitionId);
    if (Engine::Image* background = ArtifactImageBackground.Get()) background->sprite = sprite;
    if (Engine::Image* fill = ArtifactImageFill.Get()) {
        fill->sprite = sprite;
        // With 3 of 4 parts the caller passes 0.75, and three quarters of the fill image are
        // drawn.
        fill->SetFillAmount(completedAmount);
    }
}

void ArtifactImageBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ArtifactImageBehaviour, "UI.SharedComponents.ArtifactImageBehaviour",
                              field("ArtifactImageFill", &ArtifactImageBehaviour::ArtifactImageFill),
                              field("ArtifactImageBackground", &ArtifactImageBehaviour::ArtifactImageBackground));
}

}  // namespace UI::SharedComponents
