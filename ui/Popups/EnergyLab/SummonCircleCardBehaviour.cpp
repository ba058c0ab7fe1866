/*
 * Fills both sides of a summoning card up front and leaves the back showing, so revealing it later
 * needs no further data. Init looks the spirit up once and keeps a pointer to its definition,
 * which SpiritId reads afterwards.
 */
#include "ui/Popups/EnergyLab/SummonCircleCardBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/services/AssetManager.h"

namespace UI::Popups::SpiritSummonPopup {

void SummonCircleCardBehaviour::Init(const std::string& energyRange, std::int32_t spiritId) {
    // The sides are set before the lookup, so the card lies face down even when there are no
    // definitions.
    if (FrontSideHolder) FrontSideHolder->SetActive(false);
    if (BackSideHolder) BackSideHolder->SetActive(true);
    if (EnergyRangeText) EnergyRangeText->text = energyRange;
    // Points into the loaded definitions rather than to a copy, so they must outlive this card's
    // use of it.
    _spiritDefinition = AppContext::Definitions ? &AppContext::Definitions->GetSpiritDefinition(spiritId) : nullptr;
    if (_spiritDefinition == nullptr) return;
    if (SpiritNameText) SpiritNameText->text = _spiritDefinition->LocaName;
    if (EnergyText) EnergyText->text = std::to_string(_spiritDefinition->EnergyCapacity);
    if (SpiritImage) SpiritImage->sprite = Managers::AssetManager::GetSpiritSprite(spiritId);
}

void SummonCircleCardBehaviour::SetAlpha(float alpha) {
    // The member CanvasGroup hides the type of the same name, hence the Engine:: prefix.
    if (Engine::CanvasGroup* group = CanvasGroup ? CanvasGroup.Get() : gameObject()->GetComponent<Engine::CanvasGroup>())
        group->alpha = alpha;
}

// Returns 0 until Init has found a definition.
std::int32_t SummonCircleCardBehaviour::SpiritId() const { return _spiritDefinition ? _spiritDefinition->Id : 0; }

void SummonCircleCardBehaviour::RegisterType() {
    using Self = SummonCircleCardBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.SpiritSummonPopup.SummonCircleCardBehaviour",
                              field("FrontSideHolder", &Self::FrontSideHolder),
                              field("BackSideHolder", &Self::BackSideHolder),
                              field("SpiritNameText", &Self::SpiritNameText), field("EnergyText", &Self::EnergyText),
                              field("EnergyRangeText", &Self::EnergyRangeText), field("SpiritImage", &Self::SpiritImage),
                              field("CanvasGroup", &Self::CanvasGroup));
}

}  // namespace UI::Popups::SpiritSummonPopup
