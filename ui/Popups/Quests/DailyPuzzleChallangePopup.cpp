/*
 * Fills the popup of one daily puzzle challenge from its definition and location, and lets the
 * live model decide between countdown and Go button. While the challenge waits, the timer runs and
 * its callback refreshes the button; otherwise the timer is hidden and the button works at once. A
 * click starts the challenge and then closes the popup. The configuration record is kept for the
 * whole opening, because the refresh and the click both read the challenge id from it.
 */
#include "ui/Popups/Quests/DailyPuzzleChallangePopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/dailypuzzle/DailyPuzzleSeenCommand.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/models/Models.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"

namespace UI::Popups {

namespace {

// Null when no models are loaded or the challenge has no model; callers treat both as not waiting.
const Model::DailyPuzzle::IReadOnlyDailyPuzzleChallangeModel* Challange(std::int32_t id) {
    Models* models = AppContext::Models.get();
    return models && models->PuzzleChallangeModels ? models->PuzzleChallangeModels->GetPuzzleChallange(id) : nullptr;
}

}  // namespace

// Asks the model anew on each call, so the answer can change while the popup is open.
bool DailyPuzzleChallangePopup::IsWaiting() const {
    const auto* challange = _config ? Challange(_config->DailyPuzzleChallangeId) : nullptr;
    return challange != nullptr && challange->IsWaitingForStart();
}

void DailyPuzzleChallangePopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _config = std::dynamic_pointer_cast<DailyPuzzleChallangePopupConfig>(base);
    // With a bare record the id stays 0 and is looked up like any other, which throws below if no
    // such challenge is defined.
    if (!_config) _config = std::make_shared<DailyPuzzleChallangePopupConfig>();
    const auto* definitions = AppContext::Definitions.get();
    if (definitions == nullptr) return;
    const std::int32_t id = _config->DailyPuzzleChallangeId;
    const auto* record = definitions->GetDailyPuzzleChallangeDefinition(id);
    if (record == nullptr) throw Definition::DefinitionNotFoundError("daily_puzzle_challange", std::to_string(id));
    const auto& location = definitions->GetLocationDefinition(record->LocationId);
    const auto* challange = Challange(id);

    if (LocationSummaryPanel) LocationSummaryPanel->SetActive(true);
    if (LocationNameText) LocationNameText->text = location.LocaName;
    if (DescText) DescText->text = location.DescriptionText;

    using Seen = Model::Quests::PuzzleChallangeSeenData::State;
    Seen seen = Seen::SeenReady;
    if (challange != nullptr && challange->IsWaitingForStart()) {
        if (auto* timer = Timer.Get()) {
            timer->gameObject()->SetActive(true);
            // The callback captures this popup and runs the same refresh as the opening does, so
            // the button can appear without reopening.
            timer->Init(challange->GetTimerTime(), [this] { RefreshGoButtonVisibility(); });
        }
        seen = Seen::SeenNotReady;
    } else if (auto* timer = Timer.Get()) {
        timer->gameObject()->SetActive(false);
    }
    // Needed in both cases: it hides the button during the wait and wires it when there is none.
    RefreshGoButtonVisibility();
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(id, seen);
}

void DailyPuzzleChallangePopup::RefreshGoButtonVisibility() {
    auto* button = GoButton.Get();
    if (button == nullptr) return;
    const bool waiting = IsWaiting();
    button->gameObject()->SetActive(!waiting);
    // Cleared in either state, so a hidden button keeps no listener and a repeated refresh starts
    // from none.
    Utils::SceneObjectHelper::ClearOnClickListeners(button);
    if (!waiting) Utils::SceneObjectHelper::SetOnClickListener(button, [this] { OnGoClicked(); });
}

void DailyPuzzleChallangePopup::OnGoClicked() {
    if (!_config) return;
    AppContext::StartGameDailyPuzzleChallange(_config->DailyPuzzleChallangeId, true);
    // Comes last because closing takes this copy down; the id has been read from the record by
    // then.
    ClosePopup();
}

void DailyPuzzleChallangePopup::OnDeinitialized() { Utils::SceneObjectHelper::ClearOnClickListeners(GoButton.Get()); }

void DailyPuzzleChallangePopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(DailyPuzzleChallangePopup, PopupBase, "UI.Popups.DailyPuzzleChallangePopup",
                                      field("Timer", &DailyPuzzleChallangePopup::Timer),
                                      field("DescText", &DailyPuzzleChallangePopup::DescText),
                                      field("LocationSummaryPanel", &DailyPuzzleChallangePopup::LocationSummaryPanel),
                                      field("LocationNameText", &DailyPuzzleChallangePopup::LocationNameText),
                                      field("GoButton", &DailyPuzzleChallangePopup::GoButton));
}

}  // namespace UI::Popups
