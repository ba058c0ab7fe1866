/*
 * Fills one panel item through either InitQuestline or InitDailyPuzzleChallange, which set its
 * title, badges and tap action and decide whether it fades in. Badges and fading follow the seen
 * states kept in the player model. For a questline, OnDisable reports the quest as seen on the
 * map, so the item counts as new for as long as it is on display. The screen's callbacks have to
 * be in place before InitQuestline, which uses one of them at once.
 */
#include "ui/Screens/MapItemBehaviour.h"

#include <memory>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/DailyPuzzleChallangePopup.h"
#include "ui/Popups/Quests/QuestlinePopup.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"

namespace UI::Screens {

using Model::Quests::PuzzleChallangeSeenData;
using Model::Quests::QuestSeenData;
using Utils::SceneObjectHelper;

namespace {

void MapItemOpensQuestlinePopup(int questlineId) {
    DebugLog::Log("DEBUG - UI - questline popup " + std::to_string(questlineId));
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::QuestlinePopup>()) {
        auto config = std::make_shared<Popups::QuestlinePopupConfig>();
        config->QuestlineId = questlineId;
        popup->Init(config);
    }
}

void MapItemOpensDailyPuzzlePopup(int puzzleChallangeId) {
    DebugLog::Log("DEBUG - UI - daily puzzle popup " + std::to_string(puzzleChallangeId));
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::DailyPuzzleChallangePopup>()) {
        auto config = std::make_shared<Popups::DailyPuzzleChallangePopupConfig>();
        config->DailyPuzzleChallangeId = puzzleChallangeId;
        popup->Init(config);
    }
}

// Gives null both for an unknown questline and for one without a matching quest. Models is used
// unchecked, so the caller has to know that it exists.
const Model::Quests::IReadOnlyQuestModel* MapItemActualQuestOf(int questlineDefId, bool getLastQuestIfNull) {
    const auto* questline = AppContext::Models->QuestsModelReadOnly().GetQuestline(questlineDefId);
    return questline ? questline->GetActualQuest(getLastQuestIfNull) : nullptr;
}

}  // namespace

void MapItemBehaviour::InitQuestline(int questlineDefId) {
    _questlineDefId = questlineDefId;
    if (Timer) Timer->gameObject()->SetActive(false);
    const auto* quest = MapItemActualQuestOf(questlineDefId, false);
    // Without an actual quest the item keeps its template look and gets no tap action, but the id
    // stored above still counts in OnDisable.
    if (quest == nullptr) return;
    const auto& definitions = *AppContext::Definitions;
    const auto& questDefinition = definitions.GetQuestDefinition(quest->GetDefId());
    const auto& questlineDefinition = definitions.GetQuestlineDefinition(questlineDefId);
    if (TitleText) TitleText->text = questDefinition.TitleText;
    if (IconImage) IconImage->sprite = Managers::AssetManager::GetNpcSprite(questlineDefinition.MapNpcId);
    if (BgIconImage) BgIconImage->color = questlineDefinition.MapSpriteColor;
    const auto& player = AppContext::Models->PlayerModelReadOnly();
    // The badge shows until the quest is visited, while its animation and the fade end once it was
    // seen on the map. A quest seen there but not yet visited gets a still badge: visibility
    // QuestUnseen, animation None.
    SetBadges(player.IsQuestSeen(quest->GetDefId(), QuestSeenData::State::Visited) ? BadgeState::None
                                                                                    : BadgeState::QuestUnseen,
              player.IsQuestSeen(quest->GetDefId(), QuestSeenData::State::SeenOnMap) ? BadgeState::None
                                                                                      : BadgeState::QuestUnseen);
    _fadeInAfterEnable = !player.IsQuestSeen(quest->GetDefId(), QuestSeenData::State::SeenOnMap);
    _mapObjectX = MapObjectPositionX ? MapObjectPositionX(questDefinition.LocationId) : std::nullopt;
    SceneObjectHelper::SetOnClickListener(Button.Get(), [this] { StartRoutine(QuestlineTap()); });
    // Filled after its copy was enabled: the first showing fades as well.
    if (isActiveAndEnabled()) ApplyFade();
}

void MapItemBehaviour::InitDailyPuzzleChallange(int puzzleChallangeId) {
    const auto& definitions = *AppContext::Definitions;
    if (const auto* challange = definitions.GetDailyPuzzleChallangeDefinition(puzzleChallangeId); challange && TitleText)
        TitleText->text = definitions.GetLocationDefinition(challange->LocationId).LocaName;
    // Has to be set before the timer and the badges are, since RefreshPuzzleBadges looks up the
    // model and the seen state by this id.
    _puzzleChallangeId = puzzleChallangeId;
    const auto* model = AppContext::Models->PuzzleChallangeModelsReadOnly().GetPuzzleChallange(puzzleChallangeId);
    if (Timer) {
        Timer->gameObject()->SetActive(true);
        if (model) Timer->Init(model->GetTimerTime(), [this] { RefreshPuzzleBadges(); });
    }
    _fadeInAfterEnable = AppContext::Models->PlayerModelReadOnly().GetDailyPuzzleSeenState(puzzleChallangeId) ==
                         PuzzleChallangeSeenData::State::NotSeen;
    RefreshPuzzleBadges();
    SceneObjectHelper::SetOnClickListener(Button.Get(),
                                          [id = puzzleChallangeId] { MapItemOpensDailyPuzzlePopup(id); });
    if (isActiveAndEnabled()) ApplyFade();
}

// Also serves as the timer's callback, so it reads the model and the seen state afresh. A missing
// model counts as waiting, and a waiting puzzle can get a badge but no animation. The < tests rely
// on the order of the State values: a state at or past the threshold gives None.
void MapItemBehaviour::RefreshPuzzleBadges() {
    const auto* model = AppContext::Models->PuzzleChallangeModelsReadOnly().GetPuzzleChallange(_puzzleChallangeId);
    const auto seen = AppContext::Models->PlayerModelReadOnly().GetDailyPuzzleSeenState(_puzzleChallangeId);
    if (model == nullptr || model->IsWaitingForStart())
        SetBadges(seen < PuzzleChallangeSeenData::State::SeenNotReady ? BadgeState::PuzzleSeenNotReady : BadgeState::None,
                  BadgeState::None);
    else {
        const BadgeState ready =
            seen < PuzzleChallangeSeenData::State::SeenReady ? BadgeState::PuzzleSeenReady : BadgeState::None;
        SetBadges(ready, ready);
    }
}

void MapItemBehaviour::SetBadges(BadgeState visibility, BadgeState animation) {
    _visibilityBadge = visibility;
    _animationBadge = animation;
    if (ChangeIndicatorVisibility) ChangeIndicatorVisibility->SetActive(visibility != BadgeState::None);
    if (ChangeIndicatorAnimation) ChangeIndicatorAnimation->SetActive(animation != BadgeState::None);
}

// A routine, so the half second for the camera flight passes without holding up the frame. The
// blocker keeps a second tap from starting another flight meanwhile. Without a map object the
// popup opens right away.
Engine::Routine MapItemBehaviour::QuestlineTap() {
    if (_mapObjectX) {
        if (BlockUI) BlockUI(true);
        if (AnimateCameraToX) AnimateCameraToX(*_mapObjectX);
        co_await Engine::Wait::Seconds(BLOCK_SECONDS);
        if (BlockUI) BlockUI(false);
    }
    MapItemOpensQuestlinePopup(_questlineDefId);
}

void MapItemBehaviour::OnEnable() { ApplyFade(); }

// Runs from OnEnable and again from both Init methods, because a copy can be enabled before it has
// its data. The old tween is killed first, or it could go on writing alpha against the new value.
// The flag is not cleared here, so enabling the item again repeats the fade.
void MapItemBehaviour::ApplyFade() {
    if (!CanvasGroup) return;
    Engine::Tweens::Kill(CanvasGroup.Get(), false);
    if (_fadeInAfterEnable) {
        CanvasGroup->alpha = 0;
        Engine::Tweens::Fade(CanvasGroup.Get(), 1, FADE_IN_SECONDS);
    } else {
        CanvasGroup->alpha = 1;
    }
}

void MapItemBehaviour::OnDisable() {
    // Puzzle items keep _questlineDefId at -1 and leave here. Below, the last quest is accepted
    // too, so a questline finished while the item was up still gets its mark.
    if (_questlineDefId < 0 || !AppContext::Models) return;
    if (const auto* quest = MapItemActualQuestOf(_questlineDefId, true))
        Commands::Quest::QuestSeenCommand(quest->GetDefId(), QuestSeenData::State::SeenOnMap);
}

void MapItemBehaviour::RegisterType() {
    using M = MapItemBehaviour;
    ENGINE_REGISTER_COMPONENT(M, "UI.Screens.MapItemBehaviour", field("Button", &M::Button),
                              field("IconImage", &M::IconImage), field("BgIconImage", &M::BgIconImage),
                              field("TitleText", &M::TitleText), field("Timer", &M::Timer),
                              field("ChangeIndicatorVisibility", &M::ChangeIndicatorVisibility),
                              field("ChangeIndicatorAnimation", &M::ChangeIndicatorAnimation),
                              field("CanvasGroup", &M::CanvasGroup));
}

}  // namespace UI::Screens
