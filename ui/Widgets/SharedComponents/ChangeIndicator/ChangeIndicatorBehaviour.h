#pragma once
// The small badge on a HUD button or map item that something new waits behind it. Which rule
// decides is a strategy chosen by `Change` or by an explicit Init call.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/records/SeenData.h"
#include "ui/Widgets/SharedComponents/ChangeIndicator/ChangeIndicatorStrategy.h"

namespace Engine {
class Image;
class Animator;
}  // namespace Engine

namespace UI::SharedComponents::ChangeIndicator {

class ChangeIndicatorBehaviour : public Engine::Component {
public:
    enum class ChangeType : std::int32_t {
        None = 0,
        ShopOffer = 1,
        AnyNewQuest = 2,
        MapNotVisited = 3,
        CampNotVisited = 4,
        CampHasNotification = 5,
        CampNotVisitedOrHasNotification = 6,
    };

    ChangeType Change = ChangeType::None;
    Engine::Handle<Engine::Image> IndicatorImage;        // optional
    Engine::Handle<Engine::Animator> IndicatorAnimator;  // optional

    void InitUnseenQuest(std::int32_t questId, Model::Quests::QuestSeenData::State checkState);
    void InitUnseenDailyPuzzle(std::int32_t puzzleId, Model::Quests::PuzzleChallangeSeenData::State checkState);
    // The refresh every strategy calls back.
    void OnChanged();

    const ChangeIndicatorStrategy* Strategy() const { return _indicatorStrategy.get(); }

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Replace(std::unique_ptr<ChangeIndicatorStrategy> strategy);

    std::unique_ptr<ChangeIndicatorStrategy> _indicatorStrategy;
};

}  // namespace UI::SharedComponents::ChangeIndicator
