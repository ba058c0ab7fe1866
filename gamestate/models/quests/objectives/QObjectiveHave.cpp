/*
 * Counts a material towards an objective from the player's inventory events. Each change of the
 * wanted material goes through the ChangeObjectiveProgress command, and once the progress reaches
 * the amount, the base class's Finish unsubscribes and hands control up the quest tree.
 */
#include "gamestate/models/quests/objectives/QObjectiveHave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gamestate/models/player/PlayerModel.h"
#include "gamestate/models/quests/QuestTreeRoot.h"

namespace Model::Quests::Objectives {

namespace {
auto& inventoryEvent(QuestTreeRoot& root) { return root.Neighbours().Player().Events.OnInventoryMaterialsChanged; }
}  // namespace

// The event belongs to the player model, which outlives this objective, so the subscription must
// be taken back here.
QObjectiveHave::~QObjectiveHave() { inventoryEvent(Root()).RemoveOwner(this); }

void QObjectiveHave::StartListeners() {
    QuestStepObjectiveModelBase::StartListeners();
    auto& event = inventoryEvent(Root());
    // The base call's early return does not leave this override, so a repeated start gets here
    // too; removing first keeps a single handler.
    event.RemoveOwner(this);
    event.Add(this, Guarded([this](const Model::Player::InventoryMaterialsChangedEvent& e) {
                  OnInventoryMaterialsChanged(e);
              }));
}

void QObjectiveHave::StopListeners() {
    QuestStepObjectiveModelBase::StopListeners();
    inventoryEvent(Root()).RemoveOwner(this);
}

void QObjectiveHave::OnInventoryMaterialsChanged(const Model::Player::InventoryMaterialsChangedEvent& e) {
    // A raise that began before the objective unsubscribed can still arrive, and must not finish
    // it twice.
    if (IsFinished) return;
    const auto& object = GetDefinition().Object;
    if (e.MaterialId == object.Id) {
        // The amount is signed and may be fractional: progress 3 and a change of 1.5 give 4.5,
        // which is stored as 4.
        const float sum = e.Amount + static_cast<float>(Progress);
        // Nearest integer, halves to even, kept inside the range a progress can hold.
        const double rounded = std::clamp(std::nearbyint(static_cast<double>(sum)),
                                          static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                          static_cast<double>(std::numeric_limits<std::int32_t>::max()));
        Root().Neighbours().ChangeObjectiveProgress(*this, static_cast<std::int32_t>(rounded));
    }
    // Any change counts here: a progress loaded at its amount finishes on the next change.
    if (Progress >= object.Amount) Finish();
}

}  // namespace Model::Quests::Objectives
