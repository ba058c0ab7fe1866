/*
 * Draws the player's and the camp's progress in separate panels and wires the settings button. The
 * progress panels share one pattern: OnEnable subscribes with this as owner and calls Refresh, the
 * event leads to Refresh again, and OnDisable removes the subscription by owner. Refresh rereads
 * the models instead of keeping a copy, and leaves the display as it was when a model it needs is
 * missing.
 */
#include "ui/Widgets/Hud/PlayerPanels.h"

#include <cmath>
#include <limits>

#include "engine/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/camp/CampDefinitions.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "ui/Widgets/Hud/HudActions.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

namespace {

// Null when there are no game models or they hold no camp, so callers test the result. The pointer
// is borrowed from a smart pointer and must not be deleted.
Model::Camp::CampModel* Camp() {
    Models* models = GameModels();
    return models ? models->CampModel.get() : nullptr;
}

}  // namespace

// ---- energy

void PlayerEnergyBehaviour::OnEnable() {
    if (auto* player = GamePlayer())
        player->Events.OnEnergyChanged.Add(this, [this](const Model::Player::EnergyChangedEvent& e) { OnEnergyChanged(e); });
    // The capacity is one half of the displayed ratio, so a change of it needs a redraw even when
    // the energy stays the same.
    if (auto* camp = Camp()) camp->Events.OnEnergyCapacityMaxChanged.Add(this, [this] { Refresh(); });
    Utils::SceneObjectHelper::SetOnClickListener(EnergyPlusButton.Get(), [] { OpenShop(Constants::SHOP_CATEGORY_ID_ENERGY); });
    Refresh();
}

void PlayerEnergyBehaviour::OnDisable() {
    if (auto* player = GamePlayer()) player->Events.OnEnergyChanged.RemoveOwner(this);
    if (auto* camp = Camp()) camp->Events.OnEnergyCapacityMaxChanged.RemoveOwner(this);
}

void PlayerEnergyBehaviour::Refresh() {
    auto* player = GamePlayer();
    auto* camp = Camp();
    if (player == nullptr || camp == nullptr) return;
    const double energy = player->GetEnergy();
    const int capacity = camp->GetEnergyCapacityMax();
    // Rounded down for the text only: 7.8 of 10 counts as 7 here but fills 0.78 of the bar.
    if (EnergyText)
        EnergyText->text = Engine::Numbers::Format(static_cast<std::int64_t>(std::floor(energy))) + "/" +
                           Engine::Numbers::Format(capacity);
    // Capped at a full bar when the energy exceeds the capacity: 12 / 10 = 1.2 becomes 1.0.
    if (EnergyProgressSlider) EnergyProgressSlider->SetValue(static_cast<float>(std::min(1.0, energy / capacity)));
}

void PlayerEnergyBehaviour::OnEnergyChanged(const Model::Player::EnergyChangedEvent& e) {
    Refresh();
    // Only a loss animates; a gain has been fully shown by the Refresh above.
    if (e.EnergyAdded < 0 && EnergyAnimator) {
        EnergyAnimator->Rebind();
        EnergyAnimator->Play(EnergyRemovedAnimationStateName);
    }
}

// ---- player level and experience

void PlayerLevelBehaviour::OnEnable() {
    if (auto* player = GamePlayer()) player->Events.OnPlayerLevelUp.Add(this, [this] { Refresh(); });
    Refresh();
}
void PlayerLevelBehaviour::OnDisable() {
    if (auto* player = GamePlayer()) player->Events.OnPlayerLevelUp.RemoveOwner(this);
}
void PlayerLevelBehaviour::Refresh() {
    if (auto* player = GamePlayer(); player && PlayerLevelText) PlayerLevelText->text = Engine::Numbers::Format(player->GetLevel());
}

void PlayerXpBehaviour::OnEnable() {
    if (auto* player = GamePlayer()) player->Events.OnXpChanged.Add(this, [this] { Refresh(); });
    Refresh();
}
void PlayerXpBehaviour::OnDisable() {
    if (auto* player = GamePlayer()) player->Events.OnXpChanged.RemoveOwner(this);
}
void PlayerXpBehaviour::Refresh() {
    auto* player = GamePlayer();
    const auto* definitions = GameDefinitions();
    if (player == nullptr || definitions == nullptr || !XpProgressSlider) return;
    // The requirement comes from the record of the present level, so the divisor can change when
    // the player levels up.
    const auto& record = definitions->GetPlayerLevelDefinitionByLevel(player->GetLevel());
    XpProgressSlider->SetValue(static_cast<float>(player->GetXp() / record.XpReq));
}

// ---- camp level and camp experience

void CampLevelBehaviour::OnEnable() {
    if (auto* camp = Camp()) camp->Events.OnCampLevelUp.Add(this, [this] { Refresh(); });
    Refresh();
}
void CampLevelBehaviour::OnDisable() {
    if (auto* camp = Camp()) camp->Events.OnCampLevelUp.RemoveOwner(this);
}
void CampLevelBehaviour::Refresh() {
    // With the default prefix, camp level 3 reads "Level 3".
    if (auto* camp = Camp(); camp && CampLevelText) CampLevelText->text = Prefix + Engine::Numbers::Format(camp->GetLevel());
}

void CampXpBehaviour::OnEnable() {
    // The player model holds the camp experience and raises its event, so the subscription goes
    // there although the level comes from the camp.
    if (auto* player = GamePlayer()) player->Events.OnMansionXpChanged.Add(this, [this] { Refresh(); });
    Refresh();
}
void CampXpBehaviour::OnDisable() {
    if (auto* player = GamePlayer()) player->Events.OnMansionXpChanged.RemoveOwner(this);
}
void CampXpBehaviour::Refresh() {
    auto* player = GamePlayer();
    auto* camp = Camp();
    const auto* definitions = GameDefinitions();
    if (player == nullptr || camp == nullptr || definitions == nullptr || !XpSlider) return;
    // Unlike the player-level lookup above, this one gives a pointer that can be null, which the
    // choice of the requirement below depends on.
    const auto* record = definitions->GetCampLevelDefinitionByLevel(camp->Level);
    // Past the last camp level nothing is left to earn: the bar shows empty.
    const double required = record ? record->CampXpReq : std::numeric_limits<float>::max();
    // For example 50 of 200 gives 0.25, while dividing by the largest float gives practically 0.
    XpSlider->SetValue(static_cast<float>(player->GetCampXp() / required));
}

void PlayerInfoPanelBehaviour::Start() {
    Utils::SceneObjectHelper::SetOnClickListener(SettingsButton.Get(), [] { OpenSettings(); });
}

}  // namespace UI::Widgets::Hud
