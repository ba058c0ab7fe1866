/*
 * Runs the one-shot actions whose effect lies outside the level's own pieces. Except for the
 * camera shake, an Execute here first runs the base version, then checks what it needs and hands
 * over to a manager, command, popup or screen. An empty name or focus target, or a missing player,
 * ends the action early with a log line. The RegisterType functions tie the actions' fields to
 * their scene names. One piece of state outlives the single action: the static flag saying that
 * the tutorial's finish was sent.
 */
#include "level/levelactions/catalogue/GameActions.h"

#include <memory>

#include "actors/camera/LevelCamera.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/services/adapters/AppsFlyerManager.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/models/Models.h"
#include "level/levelactions/catalogue/CatalogueSupport.h"
#include "ui/Popups/Dialogs/RateBoxPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Tutorial/TutorialScreen.h"

namespace Game::Level::LevelActions {

using Catalogue::LogMissing;

namespace {

// Gives the actions that need the player's progress a borrowed pointer to it. Either the models or
// the player model may not exist yet; one line is then logged and null comes back, so callers must
// test the result. It is looked up again on every run instead of being stored.
Model::Player::PlayerModel* Player(const LevelActionBase& action) {
    auto* models = AppContext::Models.get();
    if (models && models->PlayerModel) return models->PlayerModel.get();
    DebugLog::Log("DEBUG - LEVEL ACTION - " + action.ToString() + ": no player yet", true);
    return nullptr;
}

}  // namespace

void Analytics::LevelActionAnalyticsCustomEvent::Execute() {
    LevelActionBase::Execute();
    // The name alone is required; an empty CustomEventValue is sent as it stands.
    if (CustomEventName.empty()) {
        LogMissing(*this, "You have empty CustomEventName in ");
        return;
    }
    AnalyticsManager::Log_GameCustomEvent(CustomEventName, CustomEventValue);
}

void Analytics::LevelActionAnalyticsTutorialStep::Execute() {
    LevelActionBase::Execute();
    if (TutorialActionName.empty()) {
        LogMissing(*this, "You have empty TutorialActionName in ");
        return;
    }
    // The flag is static, so it is shared by all instances of this action. If two final steps run
    // in one session, the first sends the finish event and the second skips it, yet both still log
    // their own step below.
    if (IsFinalTutorialStep && !TUTORIAL_COMPLETE_SENT) {
        Game::Services::AppsFlyerManager::SendTutorialFinishEvent();
        TUTORIAL_COMPLETE_SENT = true;
    }
    AnalyticsManager::Log_TutorialStep(TutorialActionName);
}

void Camera::LevelActionCameraFocus::Execute() {
    LevelActionBase::Execute();
    const Engine::Transform* focus = FocusOnTransform.Get();
    if (focus == nullptr) {
        LogMissing(*this, "You have empty FocusOnTransform in ");
        return;
    }
    // One copy of the position serves as the target and as the input for the travel time, so the
    // two agree.
    const Engine::Vector3 p = focus->position();
    LevelCamera::FocusOn(p, LevelCamera::GetFocusTime(p));
}

void Camera::LevelActionCameraShake::Execute() { LevelCamera::ShakeCamera(); }

void Npc::LevelActionSpawnNpcToCamp::Execute() {
    LevelActionBase::Execute();
    Commands::Camp::CampTrailerAddNpcToTrailerInventoryCommand{NpcId};
}

void Quests::LevelActionSwitchToCamp::Execute() {
    LevelActionBase::Execute();
    AppContext::StartCamp(true);
}

void RateBox::LevelActionOpenRateBox::Execute() {
    LevelActionBase::Execute();
    // GetPopup may give null; the action then ends without opening anything and without a log
    // line.
    if (auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::RateBoxPopup::RateBoxPopup>())
        popup->Init(std::make_shared<UI::Popups::PopupConfig>());
}

void SpecialOffer::LevelActionUnlockSpecialOfferPopup::Execute() {
    LevelActionBase::Execute();
    // Straight on the player model: the event is a flag of the player's progress.
    if (auto* player = Player(*this)) player->AddHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED);
}

void Tutorial::LevelActionStartTutorial::Execute() {
    LevelActionBase::Execute();
    auto* player = Player(*this);
    // A missing player has already been logged by Player. A tutorial that was begun but not
    // finished passes this test and reaches Init again.
    if (player == nullptr || player->IsTutorialIdFinished(TutorialId)) return;
    UI::Tutorial::TutorialScreen::Init(TutorialId);
}

// Registers the tutorial data types first, so a caller that registers this action gets them as
// well.
void Tutorial::LevelActionStartTutorial::RegisterType() {
    UI::Tutorial::RegisterTutorialDataTypes();
    CATALOGUE_ACTION(Tutorial, LevelActionStartTutorial, field("TutorialId", &Tutorial::LevelActionStartTutorial::TutorialId));
}

void Analytics::LevelActionAnalyticsCustomEvent::RegisterType() {
    CATALOGUE_ACTION(Analytics, LevelActionAnalyticsCustomEvent,
                     field("CustomEventName", &Analytics::LevelActionAnalyticsCustomEvent::CustomEventName),
                     field("CustomEventValue", &Analytics::LevelActionAnalyticsCustomEvent::CustomEventValue));
}

void Analytics::LevelActionAnalyticsTutorialStep::RegisterType() {
    CATALOGUE_ACTION(Analytics, LevelActionAnalyticsTutorialStep,
                     field("TutorialActionName", &Analytics::LevelActionAnalyticsTutorialStep::TutorialActionName),
                     field("IsFinalTutorialStep", &Analytics::LevelActionAnalyticsTutorialStep::IsFinalTutorialStep));
}

void Camera::LevelActionCameraFocus::RegisterType() {
    CATALOGUE_ACTION(Camera, LevelActionCameraFocus, field("FocusOnTransform", &Camera::LevelActionCameraFocus::FocusOnTransform));
}

void Camera::LevelActionCameraShake::RegisterType() {
    CATALOGUE_ACTION(Camera, LevelActionCameraShake);
}

void Npc::LevelActionSpawnNpcToCamp::RegisterType() {
    CATALOGUE_ACTION(Npc, LevelActionSpawnNpcToCamp, field("NpcId", &Npc::LevelActionSpawnNpcToCamp::NpcId));
}

void Quests::LevelActionSwitchToCamp::RegisterType() {
    CATALOGUE_ACTION(Quests, LevelActionSwitchToCamp);
}

void RateBox::LevelActionOpenRateBox::RegisterType() {
    CATALOGUE_ACTION(RateBox, LevelActionOpenRateBox);
}

void SpecialOffer::LevelActionUnlockSpecialOfferPopup::RegisterType() {
    CATALOGUE_ACTION(SpecialOffer, LevelActionUnlockSpecialOfferPopup);
}

}  // namespace Game::Level::LevelActions
