/*
 * Sizes and fades a background to fit the lines under Content that can currently be seen.
 * RefreshBgSize does all the work, counting the visible children and then either fading out or
 * setting the height and fading in. It runs at Start, when a quest objective finishes, and
 * regularly from Update.
 */
#include "ui/Widgets/Quests/ObjectiveInfoBgBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/AppContext.h"
#include "gamestate/models/Models.h"
#include "ui/Components/AnimateAlphaBehaviour.h"

namespace UI::Widgets::Quests {

void ObjectiveInfoBgBehaviour::Start() {
    _rectTrans = gameObject()->GetComponent<Engine::RectTransform>();
    if (Models* models = AppContext::Models.get(); models && models->QuestsModel) {
        // The handler captures this, so OnDestroy has to remove it; _subscribed records that there
        // is one to remove.
        models->QuestsModel->Events.OnQuestObjectiveFinished.Add(this, [this] { RefreshBgSize(); });
        _subscribed = true;
    }
    RefreshBgSize();
}

void ObjectiveInfoBgBehaviour::Update() {
    // Line alphas change during fades without any event reaching this class, so the count is
    // polled, once every 37 frames to keep the child walk cheap.
    if (Engine::Time::frameCount % 37 == 0) RefreshBgSize();
}

void ObjectiveInfoBgBehaviour::OnDestroy() {
    if (!_subscribed) return;
    if (Models* models = AppContext::Models.get(); models && models->QuestsModel)
        models->QuestsModel->Events.OnQuestObjectiveFinished.RemoveOwner(this);
}

void ObjectiveInfoBgBehaviour::RefreshBgSize() {
    int visible = 0;
    if (Engine::RectTransform* rect = Content.Get()) {
        Engine::Transform* content = rect->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            auto* group = content->GetChild(i)->gameObject()->GetComponent<Engine::CanvasGroup>();
            // Any alpha above 0 counts as a full line, so one that is fading out keeps its space
            // until it is gone.
            if (group != nullptr && group->alpha > 0.0f) ++visible;
        }
    }
    // Returns before the height is touched, so the background fades out at its last size. An unset
    // Content ends here too.
    if (visible == 0) {
        if (BackgroundAlphaBehaviour) BackgroundAlphaBehaviour->AnimateAlpha(Components::AnimationAlphaType::FadeOut, 0.5f);
        return;
    }
    // With the default sizes, two visible lines give 20 + 2 * 90 = 200.
    if (auto* rect = _rectTrans.Get()) rect->sizeDelta.y = static_cast<float>(BorderSize + visible * ItemHeight);
    if (BackgroundAlphaBehaviour) BackgroundAlphaBehaviour->AnimateAlpha(Components::AnimationAlphaType::FadeIn, 0.5f);
}

void ObjectiveInfoBgBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ObjectiveInfoBgBehaviour, "UI.Widgets.Quests.ObjectiveInfoBgBehaviour",
                              field("Content", &ObjectiveInfoBgBehaviour::Content),
                              field("BackgroundAlphaBehaviour", &ObjectiveInfoBgBehaviour::BackgroundAlphaBehaviour),
                              field("ItemHeight", &ObjectiveInfoBgBehaviour::ItemHeight),
                              field("BorderSize", &ObjectiveInfoBgBehaviour::BorderSize));
}

}  // namespace UI::Widgets::Quests
