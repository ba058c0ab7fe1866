/*
 * Shows the player's energy against the camp's maximum as text and as a bar. OnEnable subscribes
 * to the player's energy event and the camp's capacity event, then draws once; OnDisable removes
 * both subscriptions by owner. Either event leads to Refresh, which rereads both models rather
 * than using the event's values.
 */
#include "ui/Widgets/Hud/PlayerEnergyBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/camp/CampDefinitions.h"
#include "ui/Widgets/Hud/HudActions.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void PlayerEnergyBehaviour::OnEnable() {
    if (auto* player = GamePlayer())
        player->Events.OnEnergyChanged.Add(this, [this](const Model::Player::EnergyChangedEvent& e) { OnEnergyChanged(e); });
    if (auto* camp = GameCamp()) camp->Events.OnEnergyCapacityMaxChanged.Add(this, [this] { Refresh(); });
    Utils::SceneObjectHelper::SetOnClickListener(EnergyPlusButton.Get(), [] { OpenShop(Constants::SHOP_CATEGORY_ID_ENERGY); });
    // The events report later changes only, so the values as they stand now are drawn here.
    Refresh();
}

void PlayerEnergyBehaviour::OnDisable() {
    if (auto* player = GamePlayer()) player->Events.OnEnergyChanged.RemoveOwner(this);
    if (auto* camp = GameCamp()) camp->Events.OnEnergyCapacityMaxChanged.RemoveOwner(this);
}

void PlayerEnergyBehaviour::Refresh() {
    auto* player = GamePlayer();
    auto* camp = GameCamp();
    // The ratio needs both models; without either, text and bar keep what they last showed.
    if (player == nullptr || camp == nullptr) return;
    const double energy = player->GetEnergy();
    const int capacity = camp->GetEnergyCapacityMax();
    // Energy can be fractional and is rounded down for the text only: 4.9 of 20 counts as 4 here,
    // while the bar below gets 4.9 / 20 = 0.245.
    if (EnergyText)
        EnergyText->text = Engine::Numbers::Format(static_cast<std::int64_t>(std::floor(energy))) + "/" +
                           Engine::Numbers::Format(capacity);
    // Energy above the capacity just fills the bar: 25 of 20 gives 1.25, cut to 1.0, though the
    // text still counts 25.
    if (EnergyProgressSlider) EnergyProgressSlider->SetValue(static_cast<float>(std::min(1.0, energy / capacity)));
}

void PlayerEnergyBehaviour::OnEnergyChanged(const Model::Player::EnergyChangedEvent& e) {
    Refresh();
    // Gains only redraw; a negative change also plays the animation, with a Rebind before each
    // Play.
    if (e.EnergyAdded < 0 && EnergyAnimator) {
        EnergyAnimator->Rebind();
        EnergyAnimator->Play(EnergyRemovedAnimationStateName);
    }
}

void PlayerEnergyBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PlayerEnergyBehaviour, "UI.Widgets.Hud.PlayerEnergyBehaviour",
                              field("EnergyText", &PlayerEnergyBehaviour::EnergyText),
                              field("EnergyProgressSlider", &PlayerEnergyBehaviour::EnergyProgressSlider),
                              field("EnergyPlusButton", &PlayerEnergyBehaviour::EnergyPlusButton),
                              field("EnergyAnimator", &PlayerEnergyBehaviour::EnergyAnimator),
                              field("EnergyRemovedAnimationStateName", &PlayerEnergyBehaviour::EnergyRemovedAnimationStateName));
}

}  // namespace UI::Widgets::Hud
