/*
 * Decides whether the quest badge shows and keeps its image in step with the models. The rule and
 * the event wiring are static, so other components can reuse them with their own owner pointer and
 * callback. A user keeps the weak pointer from Subscribe and hands it back to Unsubscribe with the
 * same owner.
 */
#include "ui/Widgets/SharedComponents/QuestIndicatorBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

bool QuestIndicatorBehaviour::IsBadgeVisible() {
    Models* models = Widgets::Hud::GameModels();
    // Missing models mean no badge.
    if (models == nullptr || !models->QuestsModel || !models->PlayerModel) return false;
    for (const auto* quest : models->QuestsModel->GetAllPlayableQuestsWithoutProgress())
        if (quest && !models->PlayerModel->IsQuestSeen(quest->GetDefId(), Model::Quests::QuestSeenData::State::Visited))
            return true;
    return false;
}

std::weak_ptr<::Models> QuestIndicatorBehaviour::Subscribe(const void* owner, const std::function<void()>& refresh) {
    Models* models = Widgets::Hud::GameModels();
    // The empty pointer makes the matching Unsubscribe do nothing.
    if (models == nullptr) return {};
    if (auto* quests = models->QuestsModel.get()) {
        quests->Events.OnQuestFinished.Add(owner, refresh);
        quests->Events.OnActualQuestlineChanged.Add(owner, refresh);
    }
    if (auto* levels = models->LevelsModel.get()) levels->Events.OnLevelChanged.Add(owner, refresh);
    if (auto* player = models->PlayerModel.get()) player->Events.OnQuestSeen.Add(owner, refresh);
    // A weak pointer does not keep the models alive for the subscriber's sake. It also lets
    // Unsubscribe reach these same models if AppContext::Models is replaced later.
    return AppContext::Models;
}

void QuestIndicatorBehaviour::Unsubscribe(const std::weak_ptr<::Models>& weak, const void* owner) {
    // The lock keeps the models alive while the handlers are removed. If they are already gone,
    // there is nothing left to remove from.
    auto models = weak.lock();
    if (!models) return;
    if (auto* quests = models->QuestsModel.get()) {
        quests->Events.OnQuestFinished.RemoveOwner(owner);
        quests->Events.OnActualQuestlineChanged.RemoveOwner(owner);
    }
    if (auto* levels = models->LevelsModel.get()) levels->Events.OnLevelChanged.RemoveOwner(owner);
    if (auto* player = models->PlayerModel.get()) player->Events.OnQuestSeen.RemoveOwner(owner);
}

void QuestIndicatorBehaviour::Awake() {
    _models = Subscribe(this, [this] { Refresh(); });
    // Sets the first state, as the events only report later changes.
    Refresh();
}

void QuestIndicatorBehaviour::OnDestroy() { Unsubscribe(_models, this); }

void QuestIndicatorBehaviour::Refresh() {
    // Evaluates the rule anew each time, so it does not matter which event led here.
    if (auto* image = IndicatorImage.Get()) image->gameObject()->SetActive(IsBadgeVisible());
}

void QuestIndicatorBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(QuestIndicatorBehaviour, "UI.SharedComponents.QuestIndicatorBehaviour",
                              field("IndicatorImage", &QuestIndicatorBehaviour::IndicatorImage));
}

}  // namespace UI::SharedComponents
