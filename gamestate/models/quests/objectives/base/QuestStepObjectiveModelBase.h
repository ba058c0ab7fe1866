#pragma once
// The part every objective kind shares: its saved progress and flag, its definition (looked
// up once), its step and whether it listens. A listening objective keeps a life token in its
// handlers, so a handler still held by a raise that began before the objective went away is
// skipped rather than run on a destroyed object.
#include <cstdint>
#include <memory>
#include <string>

#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "gamestate/models/quests/objectives/base/IReadOnlyQuestStepObjectiveModelBase.h"
#include "gamestate/records/QuestsSession.h"

namespace Model::Quests {
class QuestStepModel;
class QuestTreeRoot;
}  // namespace Model::Quests

namespace Model::Quests::Objectives::Base {

class QuestStepObjectiveModelBase : public IReadOnlyQuestStepObjectiveModelBase {
public:
    // `parentStepId` is the step's DefId, for the log lines.
    QuestStepObjectiveModelBase(const QuestStepObjectiveSession& questStepObjectiveSession,
                                QuestStepModel& parentQuestStepModel, std::int32_t parentStepId, QuestTreeRoot& root);
    ~QuestStepObjectiveModelBase() override = default;
    QuestStepObjectiveModelBase(const QuestStepObjectiveModelBase&) = delete;
    QuestStepObjectiveModelBase& operator=(const QuestStepObjectiveModelBase&) = delete;

    bool GetIsFinished() const override { return IsFinished; }
    double GetProgress() const override { return Progress; }
    // Nothing when already listening; an objective is never subscribed twice.
    virtual void StartListeners();
    virtual void StopListeners();

    const Definition::Quest::QuestStepObjectiveDefinition& GetDefinition() const;
    QuestStepModel& GetParentStep() const { return *_parentQuestStepModel; }
    bool IsListening() const { return _isListening; }
    QuestStepObjectiveSession Export() const;

    std::int32_t DefId = 0;
    bool IsFinished = false;
    std::int32_t Progress = 0;

protected:
    QuestTreeRoot& Root() const { return *_root; }
    // Finish command, stop listening, then the step goes on.
    void Finish();
    // A handler that does nothing once this objective is gone.
    template <class F>
    auto Guarded(F f) {
        return [life = std::weak_ptr<char>(_life), f](const auto& e) {
            if (!life.expired()) f(e);
        };
    }

private:
    std::string Describe() const;

    mutable const Definition::Quest::QuestStepObjectiveDefinition* _definition = nullptr;
    QuestStepModel* _parentQuestStepModel;
    std::int32_t _parentStepId;
    // Kept apart from the parent chain so that it can still be reached while the tree is torn down.
    QuestTreeRoot* _root;
    bool _isListening = false;
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

}  // namespace Model::Quests::Objectives::Base
