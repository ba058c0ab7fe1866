// The quest tree's neighbours: the models that own it, and the quest commands its chain runs
// on them. Here, not in Models.cpp, because those commands work on the models.
#include "frame/AppContext.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/commands/quest/QuestFinishCommands.h"
#include "gamestate/models/Models.h"

// Lets the quest tree reach the models that own it through an interface. Questions are answered
// straight from the models, and changes run as commands. Each command is a temporary whose
// constructor has done all the work when the statement ends, so the tree can read the result right
// after the call.
class Models::QuestsNeighboursAdapter : public Model::Quests::IQuestsModelNeighbours {
public:
    explicit QuestsNeighboursAdapter(Models& models) : _models(models) {}

    // Looked up on each call and not kept from construction, so the player model only has to exist
    // once the tree asks for it.
    Model::Player::PlayerModel& Player() override { return *_models.PlayerModel; }
    bool IsNpcInCamp(std::int32_t npcId) const override { return _models.CampModel->IsNpcInCamp(npcId); }
    std::string CurrentLevelName() const override { return _models.LevelsModel->CurrentLevelName; }

    void FinishObjective(Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& objective) override {
        Commands::Quest::QuestFinishQuestStepObjectiveCommand{Context(), objective};
    }
    void FinishStep(Model::Quests::QuestStepModel& step) override {
        Commands::Quest::QuestFinishQuestStepCommand{Context(), step};
    }
    void FinishQuest(Model::Quests::QuestModel& quest) override {
        Commands::Quest::QuestFinishQuestCommand{Context(), quest};
    }
    void FinishQuestline(Model::Quests::QuestlineModel& questline) override {
        Commands::Quest::QuestFinishQuestlineCommand{Context(), questline};
    }
    void CreateQuestline(std::int32_t questlineId) override {
        Commands::Quest::QuestlineCreateCommand{Context(), questlineId};
    }
    // The objective is all that command changes: it runs without models.
    void ChangeObjectiveProgress(Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& objective,
                                 std::int32_t amount) override {
        Commands::Quest::QuestStepObjectiveChangeProgressCommand{objective, amount};
    }

private:
    // Built anew for each command, so that it carries the server time and the level service of
    // that moment. It names these models explicitly: the commands' short constructors would use
    // CommandContext::Current() instead of the models that own this tree. The definitions pointer
    // is dereferenced here and must be set before the first command runs.
    Commands::CommandContext Context() {
        return Commands::CommandContext{_models, *_models._definitions, Service<Commands::Level::ILevelCommandNeighbours>(),
                                        AppContext::ServerTime};
    }

    // Not owned; the models must outlive this adapter.
    Models& _models;
};

// Only stores the reference and reads nothing from the models, so their members may still be unset
// at this point. The caller owns the result.
std::unique_ptr<Model::Quests::IQuestsModelNeighbours> Models::MakeQuestsNeighbours(Models& models) {
    return std::make_unique<QuestsNeighboursAdapter>(models);
}
