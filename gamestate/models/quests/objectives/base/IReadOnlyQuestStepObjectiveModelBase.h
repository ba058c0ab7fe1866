#pragma once
// One objective of a quest step as game and UI code read it.
namespace Model::Quests::Objectives::Base {

class IReadOnlyQuestStepObjectiveModelBase {
public:
    virtual ~IReadOnlyQuestStepObjectiveModelBase() = default;
    virtual bool GetIsFinished() const = 0;
    virtual double GetProgress() const = 0;
};

}  // namespace Model::Quests::Objectives::Base
