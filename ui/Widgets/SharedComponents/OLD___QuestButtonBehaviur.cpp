/*
 * Shows or hides its own object according to whether a playable quest exists, and logs that
 * quest's id on a click. Start borrows the badge's event subscriptions, so one set of model events
 * drives both the button and its indicator. Each refresh and each click works out the quest
 * afresh, so no quest id is stored.
 */
#include "ui/Widgets/SharedComponents/OLD___QuestButtonBehaviur.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Widgets/Hud/HudModels.h"
#include "ui/Widgets/SharedComponents/QuestIndicatorBehaviour.h"

namespace UI::SharedComponents {

// Walks from the questline to its quest and gives up with 0 at the first missing or LOCKED one.
// Callers treat 0 as no quest.
std::int32_t OLD___QuestButtonBehaviur::PlayableActualQuestId() {
    Models* models = Widgets::Hud::GameModels();
    if (models == nullptr || !models->QuestsModel) return 0;
    const auto& quests = *models->QuestsModel;
    const auto* questline = quests.GetActualQuestline();
    if (questline == nullptr || quests.GetQuestlineStatus(questline->GetDefId()) == QuestStatusState::LOCKED) return 0;
    const auto* quest = questline->GetActualQuest(false);
    if (quest == nullptr || quest->GetStatus() == QuestStatusState::LOCKED) return 0;
    return quest->GetDefId();
}

void OLD___QuestButtonBehaviur::Start() {
    _models = QuestIndicatorBehaviour::Subscribe(this, [this] { Refresh(); });
    if (Button) Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), [this] { OnClick(); });
    // The events only announce later changes, so the first state is set here.
    Refresh();
}

void OLD___QuestButtonBehaviur::OnDestroy() {
    QuestIndicatorBehaviour::Unsubscribe(_models, this);
    if (Button) Utils::SceneObjectHelper::ClearOnClickListeners(Button.Get());
}

void OLD___QuestButtonBehaviur::Refresh() {
    const bool playable = PlayableActualQuestId() != 0;
    // This switches off the component's own object. The handlers sit in the models' events, so a
    // later event can still call Refresh and show it again.
    gameObject()->SetActive(playable);
    if (!playable) return;
    if (auto* indicator = QuestIndicator.Get()) indicator->SetActive(QuestIndicatorBehaviour::IsBadgeVisible());
}

void OLD___QuestButtonBehaviur::OnClick() {
    const std::int32_t questId = PlayableActualQuestId();
    // The quest may have gone since the last refresh.
    if (questId == 0) return;
    DebugLog::Log("DEBUG - UI - quest popup: quest " + std::to_string(questId));
}

void OLD___QuestButtonBehaviur::RegisterType() {
    ENGINE_REGISTER_COMPONENT(OLD___QuestButtonBehaviur, "UI.SharedComponents.OLD___QuestButtonBehaviur",
                              field("QuestIndicator", &OLD___QuestButtonBehaviur::QuestIndicator),
                              field("Button", &OLD___QuestButtonBehaviur::Button));
}

}  // namespace UI::SharedComponents
