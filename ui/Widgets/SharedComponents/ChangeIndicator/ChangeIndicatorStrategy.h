/*
 * Declares a base class that owns the subscriptions and the callback, and the concrete rules built
 * on it. A strategy is inert until Initialize calls Listen with its event mask; DeInitialize calls
 * Unlisten, and the base destructor does so as well. Between the two, an event leads through
 * CallChanged to the owner, who asks IndicatorVisible for the current answer. The rules hold no
 * cached answer, so they can also be asked before Initialize.
 */
#pragma once
// The rules behind a change badge. Each strategy listens to the model events after which its
// answer can change and calls back its badge; the answer itself is recomputed on every ask.
#include <cstdint>
#include <functional>
#include <memory>

#include "gamestate/records/SeenData.h"

class Models;
class GameNotificationManager;

namespace UI::SharedComponents::ChangeIndicator {

class ChangeIndicatorStrategy {
public:
    // Only stores the callback. Subscribing has to wait for Initialize, which is virtual and
    // cannot reach the derived class from this constructor.
    explicit ChangeIndicatorStrategy(std::function<void()> onChanged);
    virtual ~ChangeIndicatorStrategy();
    // Subscriptions are keyed by the object's address and their callbacks capture it, so a copy
    // would carry the bookkeeping of subscriptions it does not have. Deleting the copy also rules
    // out moves.
    ChangeIndicatorStrategy(const ChangeIndicatorStrategy&) = delete;
    ChangeIndicatorStrategy& operator=(const ChangeIndicatorStrategy&) = delete;

    virtual void Initialize() = 0;
    virtual void DeInitialize() = 0;
    // Works out the answer without changing the subscriptions.
    virtual bool IndicatorVisible() = 0;

protected:
    // The events a strategy may listen to.
    enum Listened : std::uint32_t {
        // One bit for each event group, so that masks combine with `|`: HappenedEvents |
        // LevelChanged is 1 | 2 = 3. A new bit takes effect only once Listen tests it.
        HappenedEvents = 1u << 0,
        LevelChanged = 1u << 1,
        ActualQuestlineChanged = 1u << 2,
        QuestStepFinished = 1u << 3,
        QuestSeen = 1u << 4,
        DailyPuzzleSeen = 1u << 5,
        GameNotificationChanged = 1u << 6,
        ShopOffers = 1u << 7,
    };
    // The six lowest bits, 63 in all; shop offers and camp notifications are left out because
    // IsNewQuest reads neither.
    static constexpr std::uint32_t NewQuestEvents =
        HappenedEvents | LevelChanged | ActualQuestlineChanged | QuestStepFinished | QuestSeen | DailyPuzzleSeen;

    // Subscribes `_onChanged` to those events; Unlisten removes exactly what Listen added.
    void Listen(std::uint32_t events);
    // May be called at any time, also when nothing is subscribed.
    void Unlisten();
    // The callback may be empty, in which case a change goes unreported.
    void CallChanged() const {
        if (_onChanged) _onChanged();
    }

    // The early chapter-3 rule shared by the quest and map badges.
    bool HACK_IsIndicatorVisible() const;

    std::function<void()> _onChanged;

private:
    // The mask given to Listen, or 0 while not subscribed; Unlisten relies on that zero to return
    // early.
    std::uint32_t _listened = 0;
    // Held weakly: the models and the notification service may go before a badge does.
    std::weak_ptr<::Models> _models;
    std::weak_ptr<::GameNotificationManager> _notifications;
};

// Stands in where a badge needs a strategy but should never show: it subscribes to nothing, so its
// callback is never called.
class ChangeIndicatorStrategyEmpty : public ChangeIndicatorStrategy {
public:
    using ChangeIndicatorStrategy::ChangeIndicatorStrategy;
    void Initialize() override {}
    void DeInitialize() override {}
    bool IndicatorVisible() override { return false; }
};

class ChangeIndicatorStrategyShopOffer : public ChangeIndicatorStrategy {
public:
    using ChangeIndicatorStrategy::ChangeIndicatorStrategy;
    void Initialize() override { Listen(ShopOffers); }
    void DeInitialize() override { Unlisten(); }
    bool IndicatorVisible() override;
};

class ChangeIndicatorStrategyAnyNewQuest : public ChangeIndicatorStrategy {
public:
    using ChangeIndicatorStrategy::ChangeIndicatorStrategy;
    void Initialize() override { Listen(NewQuestEvents); }
    void DeInitialize() override { Unlisten(); }
    // Here the special case comes first, and the search through the questlines runs only if it
    // fails.
    bool IndicatorVisible() override { return HACK_IsIndicatorVisible() || IsNewQuest(); }
    // Some unlocked questline's actual quest outside the level being played is not visited
    // yet, or an active daily puzzle was never seen.
    static bool IsNewQuest();
};

// Listens to the same events as the new quest rule because it falls back on IsNewQuest, but adds
// the condition that the map change is still unseen.
class ChangeIndicatorStrategyMapNotVisited : public ChangeIndicatorStrategy {
public:
    using ChangeIndicatorStrategy::ChangeIndicatorStrategy;
    void Initialize() override { Listen(NewQuestEvents); }
    void DeInitialize() override { Unlisten(); }
    bool IndicatorVisible() override;
};

class ChangeIndicatorStrategyCampNotVisited : public ChangeIndicatorStrategy {
public:
    using ChangeIndicatorStrategy::ChangeIndicatorStrategy;
    void Initialize() override { Listen(HappenedEvents | LevelChanged); }
    void DeInitialize() override { Unlisten(); }
    bool IndicatorVisible() override;
};

class ChangeIndicatorStrategyCampHasNotification : public ChangeIndicatorStrategy {
public:
    using ChangeIndicatorStrategy::ChangeIndicatorStrategy;
    void Initialize() override { Listen(GameNotificationChanged); }
    void DeInitialize() override { Unlisten(); }
    bool IndicatorVisible() override { return CampHasNotification(); }
    // Static so that the combined camp rule below can use the same test without owning a second
    // strategy.
    static bool CampHasNotification();
};

// Joins the masks of the two camp rules, 64 | 1 | 2 = 67, so a change in either half is reported.
class ChangeIndicatorStrategyCampNotVisitedOrHasNotification : public ChangeIndicatorStrategy {
public:
    using ChangeIndicatorStrategy::ChangeIndicatorStrategy;
    void Initialize() override { Listen(GameNotificationChanged | HappenedEvents | LevelChanged); }
    void DeInitialize() override { Unlisten(); }
    bool IndicatorVisible() override;
};

// Watches a single quest, fixed at construction; a badge for another quest needs a new strategy.
class ChangeIndicatorStrategyUnseenQuest : public ChangeIndicatorStrategy {
public:
    ChangeIndicatorStrategyUnseenQuest(std::function<void()> onChanged, std::int32_t questId,
                                       Model::Quests::QuestSeenData::State checkState)
        : ChangeIndicatorStrategy(std::move(onChanged)), _questId(questId), _checkState(checkState) {}
    void Initialize() override { Listen(LevelChanged | ActualQuestlineChanged | QuestSeen); }
    void DeInitialize() override { Unlisten(); }
    bool IndicatorVisible() override;

private:
    std::int32_t _questId;
    // The seen state that the quest must have reached for the badge to go away.
    Model::Quests::QuestSeenData::State _checkState;
};

// The counterpart for one daily puzzle. It has no special case, so the puzzle's seen state alone
// decides.
class ChangeIndicatorStrategyUnseenDailyPuzzle : public ChangeIndicatorStrategy {
public:
    ChangeIndicatorStrategyUnseenDailyPuzzle(std::function<void()> onChanged, std::int32_t puzzleId,
                                             Model::Quests::PuzzleChallangeSeenData::State checkState)
        : ChangeIndicatorStrategy(std::move(onChanged)), _puzzleId(puzzleId), _checkState(checkState) {}
    void Initialize() override { Listen(LevelChanged | ActualQuestlineChanged | DailyPuzzleSeen); }
    void DeInitialize() override { Unlisten(); }
    bool IndicatorVisible() override;

private:
    std::int32_t _puzzleId;
    Model::Quests::PuzzleChallangeSeenData::State _checkState;
};

}  // namespace UI::SharedComponents::ChangeIndicator
