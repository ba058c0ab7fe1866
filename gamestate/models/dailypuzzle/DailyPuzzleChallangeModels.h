#pragma once
// The daily puzzle challenges: a chain of extra puzzles, each opening a fixed delay after it
// was created; finishing one creates the next. Also which one is being played.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/records/DailyPuzzleChallangesSession.h"

namespace Model::Levels {
class IReadOnlyLevelsModel;
}

namespace Model::DailyPuzzle {

class IReadOnlyDailyPuzzleChallangeModel {
public:
    virtual ~IReadOnlyDailyPuzzleChallangeModel() = default;
    virtual std::int32_t GetId() const = 0;
    // Waiting while the opening time is later than the server time.
    virtual bool IsWaitingForStart() const = 0;
    virtual DateTime GetTimerTime() const = 0;
    virtual bool GetIsFinished() const = 0;
};

class IReadOnlyDailyPuzzleChallangeModels {
public:
    virtual ~IReadOnlyDailyPuzzleChallangeModels() = default;
    // The last open challenge, then the last waiting one, each when there is one.
    virtual std::vector<const IReadOnlyDailyPuzzleChallangeModel*> GetActivePuzzleChallanges() const = 0;
    virtual const IReadOnlyDailyPuzzleChallangeModel* GetPuzzleChallange(std::int32_t puzzleChallangeId) const = 0;
    virtual const IReadOnlyDailyPuzzleChallangeModel* GetActualPuzzleChallange() const = 0;
};

// What the challenges read and do outside their own state; unset entries answer false or do nothing.
struct DailyPuzzleLinks {
    std::function<bool(std::int32_t questId)> IsQuestFinished;
    std::function<const Model::Levels::IReadOnlyLevelsModel*()> GetLevels;
    // The completion popup, with the next challenge's delay as a duration text.
    std::function<void(const std::string& timeText)> OpenCompletePopup;
};

class DailyPuzzleChallangeModel : public IReadOnlyDailyPuzzleChallangeModel {
public:
    DailyPuzzleChallangeModel(const DailyPuzzleChallangeSession& session, const Definition::Definitions& definitions,
                              const DailyPuzzleLinks& links);

    std::int32_t GetId() const override { return Id; }
    bool IsWaitingForStart() const override;
    DateTime GetTimerTime() const override;
    bool GetIsFinished() const override { return IsFinished; }

    const Definition::Level::DailyPuzzleChallangeDefinition* GetDefinition() const;
    bool IsUnlockedByQuest() const;
    DailyPuzzleChallangeSession Export() const;
    void MoveTimeForward(std::int32_t seconds, bool* clamped = nullptr);

    std::int32_t Id = 0;
    bool IsFinished = false;
    DateTime CreatedTime;

private:
    const Definition::Definitions* _definitions;
    const DailyPuzzleLinks* _links;
};

class DailyPuzzleChallangeModels : public IReadOnlyDailyPuzzleChallangeModels {
public:
    // `definitions` must outlive the model. A saved challenge without game data is logged and
    // left out.
    DailyPuzzleChallangeModels(const DailyPuzzleChallangesSession& session,
                               const Definition::Definitions& definitions, DailyPuzzleLinks links = {});
    DailyPuzzleChallangeModels(const DailyPuzzleChallangeModels&) = delete;
    DailyPuzzleChallangeModels& operator=(const DailyPuzzleChallangeModels&) = delete;

    std::vector<const IReadOnlyDailyPuzzleChallangeModel*> GetActivePuzzleChallanges() const override;
    const IReadOnlyDailyPuzzleChallangeModel* GetPuzzleChallange(std::int32_t puzzleChallangeId) const override;
    const IReadOnlyDailyPuzzleChallangeModel* GetActualPuzzleChallange() const override { return _actualChallange; }

    void AddNewPuzzleChallage(std::int32_t puzzleChallangeId);
    void StartPuzzleChallange(std::int32_t puzzleChallangeId);
    void StopPuzzleChallange() { _actualChallange = nullptr; }
    void CheckCompletion();
    std::shared_ptr<DailyPuzzleChallangesSession> Export() const;
    void MoveTimeForward(std::int32_t seconds);

    std::vector<std::unique_ptr<DailyPuzzleChallangeModel>> ChallangeModels;

private:
    DailyPuzzleChallangeModel* Find(std::int32_t id) const;

    const Definition::Definitions* _definitions;
    DailyPuzzleLinks _links;
    DailyPuzzleChallangeModel* _actualChallange = nullptr;
};

}  // namespace Model::DailyPuzzle
