/*
 * Dresses one list entry as either an assembled artifact or one still being collected. The two
 * Init methods touch the same parts (selection, click, image, reward, part count) with opposite
 * settings, so an element can be set up again in the other form without leftovers. The selection
 * has no flag of its own: Select switches the Selection object and IsSelected reads its active
 * state back.
 */
#include "ui/Popups/Museum/MuseumArtifactElement.h"

#include <string>

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "ui/Popups/Museum/ArtifactImageBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups::MuseumPopup::Elements {

void MuseumArtifactElement::InitArtifact(bool isSelected, std::int32_t artifactId, std::function<void()> onClick) {
    Select(isSelected);
    Utils::SceneObjectHelper::SetOnClickListener(MainButton.Get(), std::move(onClick));
    if (ArtifactImage) ArtifactImage->Init(artifactId, 1.0f);
    const auto& rewards = AppContext::Definitions->GetCampArtifactDefinition(artifactId).ChargeRewards;
    // A wrong number of rewards is logged but does not stop the setup: with two, the first is
    // shown; with none, the reward widget is left without new content.
    if (rewards.size() != 1)
        Engine::Log::Error("Artifact '" + std::to_string(artifactId) +
                           "' must have exactly 1 material as charge reward! UI shows only the first!");
    if (SharedComponents::MaterialInfoBehaviour* info = MaterialInfo.Get()) {
        info->gameObject()->SetActive(true);
        if (!rewards.empty()) info->Init(rewards.front().Id, std::to_string(rewards.front().Amount), "");
    }
    if (ShardsCountText) ShardsCountText->gameObject()->SetActive(false);
}

void MuseumArtifactElement::InitIncompleteArtifact(std::int32_t artifactId, int ownedPartsCount, int totalPartsCount) {
    Select(false);
    Utils::SceneObjectHelper::ClearOnClickListeners(MainButton.Get());
    // The image gets the collected share, so 3 of 10 parts give 0.3, where an assembled artifact
    // passes 1. A total of zero gives 0 instead of a division by zero.
    if (ArtifactImage)
        ArtifactImage->Init(artifactId, totalPartsCount > 0
                                            ? static_cast<float>(ownedPartsCount) / static_cast<float>(totalPartsCount)
                                            : 0.0f);
    if (MaterialInfo) MaterialInfo->gameObject()->SetActive(false);
    if (Engine::Text* count = ShardsCountText.Get()) {
        count->gameObject()->SetActive(true);
        count->text = std::to_string(ownedPartsCount) + " / " + std::to_string(totalPartsCount);
    }
}

void MuseumArtifactElement::Select(bool isSelected) {
    if (Selection) Selection->SetActive(isSelected);
}

void MuseumArtifactElement::RegisterType() {
    using Self = MuseumArtifactElement;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.MuseumPopup.Elements.MuseumArtifactElement",
                              field("Selection", &Self::Selection), field("MainButton", &Self::MainButton),
                              field("ArtifactImage", &Self::ArtifactImage), field("MaterialInfo", &Self::MaterialInfo),
                              field("ShardsCountText", &Self::ShardsCountText));
}

}  // namespace UI::Popups::MuseumPopup::Elements
