/*
 * Shows or hides a badge according to a replaceable strategy object. Awake builds the strategy
 * from Change unless an Init method has already supplied one, and both ways end in Replace, which
 * swaps strategies and refreshes the badge. A strategy receives a callback to OnChanged, which
 * asks it again whether the badge should be visible.
 */
#include "ui/Widgets/SharedComponents/ChangeIndicator/ChangeIndicatorBehaviour.h"

#include <stdexcept>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"

namespace UI::SharedComponents::ChangeIndicator {

void ChangeIndicatorBehaviour::Awake() {
    // An explicit Init before the first activation keeps its strategy.
    if (_indicatorStrategy) return;
    auto refresh = [this] { OnChanged(); };
    std::unique_ptr<ChangeIndicatorStrategy> strategy;
    // The two unseen strategies have no ChangeType because they need an id and a check state,
    // which only the Init methods supply.
    switch (Change) {
        case ChangeType::None: strategy = std::make_unique<ChangeIndicatorStrategyEmpty>(refresh); break;
        case ChangeType::ShopOffer: strategy = std::make_unique<ChangeIndicatorStrategyShopOffer>(refresh); break;
        case ChangeType::AnyNewQuest: strategy = std::make_unique<ChangeIndicatorStrategyAnyNewQuest>(refresh); break;
        case ChangeType::MapNotVisited: strategy = std::make_unique<ChangeIndicatorStrategyMapNotVisited>(refresh); break;
        case ChangeType::CampNotVisited: strategy = std::make_unique<ChangeIndicatorStrategyCampNotVisited>(refresh); break;
        case ChangeType::CampHasNotification:
            strategy = std::make_unique<ChangeIndicatorStrategyCampHasNotification>(refresh);
            break;
        case ChangeType::CampNotVisitedOrHasNotification:
            strategy = std::make_unique<ChangeIndicatorStrategyCampNotVisitedOrHasNotification>(refresh);
            break;
    }
    // Reached when Change holds a number outside the enum, since no case then creates a strategy.
    if (!strategy)
        throw std::out_of_range("ChangeIndicatorBehaviour.Change: " + std::to_string(static_cast<std::int32_t>(Change)));
    Replace(std::move(strategy));
}

void ChangeIndicatorBehaviour::OnDestroy() {
    // The strategy's callback captures this, so it is shut down before the component goes away.
    if (_indicatorStrategy) _indicatorStrategy->DeInitialize();
}

// May be called before or after Awake, and again for another quest: Replace shuts down the
// previous strategy each time.
void ChangeIndicatorBehaviour::InitUnseenQuest(std::int32_t questId, Model::Quests::QuestSeenData::State checkState) {
    Replace(std::make_unique<ChangeIndicatorStrategyUnseenQuest>([this] { OnChanged(); }, questId, checkState));
}

void ChangeIndicatorBehaviour::InitUnseenDailyPuzzle(std::int32_t puzzleId,
                                                     Model::Quests::PuzzleChallangeSeenData::State checkState) {
    Replace(std::make_unique<ChangeIndicatorStrategyUnseenDailyPuzzle>([this] { OnChanged(); }, puzzleId, checkState));
}

// Expects a non-null strategy, as it is dereferenced without a check.
void ChangeIndicatorBehaviour::Replace(std::unique_ptr<ChangeIndicatorStrategy> strategy) {
    // The old strategy is shut down while it still exists, because the assignment below destroys
    // it.
    if (_indicatorStrategy) _indicatorStrategy->DeInitialize();
    _indicatorStrategy = std::move(strategy);
    // Runs after the assignment, so a callback made during Initialize already asks the new
    // strategy.
    _indicatorStrategy->Initialize();
    // Sets the starting visibility even if Initialize made no callback.
    OnChanged();
}

void ChangeIndicatorBehaviour::OnChanged() {
    const bool visible = _indicatorStrategy && _indicatorStrategy->IndicatorVisible();
    // Switches the image and animator components rather than the game object, so this component is
    // not deactivated along with its badge.
    if (auto* image = IndicatorImage.Get()) image->SetEnabled(visible);
    if (auto* animator = IndicatorAnimator.Get()) animator->SetEnabled(visible);
}

void ChangeIndicatorBehaviour::RegisterType() {
    // A new ChangeType needs an entry here as well as a case in Awake.
    ENGINE_REGISTER_ENUM(ChangeIndicatorBehaviour::ChangeType, {"None", ChangeType::None},
                         {"ShopOffer", ChangeType::ShopOffer}, {"AnyNewQuest", ChangeType::AnyNewQuest},
                         {"MapNotVisited", ChangeType::MapNotVisited}, {"CampNotVisited", ChangeType::CampNotVisited},
                         {"CampHasNotification", ChangeType::CampHasNotification},
                         {"CampNotVisitedOrHasNotification", ChangeType::CampNotVisitedOrHasNotification});
    ENGINE_REGISTER_COMPONENT(ChangeIndicatorBehaviour, "UI.SharedComponents.ChangeIndicator.ChangeIndicatorBehaviour",
                              field("Change", &ChangeIndicatorBehaviour::Change),
                              field("IndicatorImage", &ChangeIndicatorBehaviour::IndicatorImage),
                              field("IndicatorAnimator", &ChangeIndicatorBehaviour::IndicatorAnimator));
}

}  // namespace UI::SharedComponents::ChangeIndicator
