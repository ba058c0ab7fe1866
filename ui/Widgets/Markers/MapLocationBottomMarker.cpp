/*
 * Fills the lower part of a map location's marker and answers its button. Init reads definitions
 * and player models once to set the name, colour, chest count and tick, so later progress shows
 * only after another Init. A click runs a routine that blocks the map UI, starts the camera move,
 * waits half a second, unblocks and then opens a popup. Whether the location is open is looked up
 * again at that moment, through the same helper that decides if the name is shown.
 */
#include "ui/Widgets/Markers/MapLocationBottomMarker.h"

#include <memory>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/QuestPopup.h"
#include "ui/Screens/MapScreen.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Widgets::Markers {

namespace {

// The location's quest when it is open; a location without a quest counts as locked.
const Definition::Quest::QuestDefinition* MapMarkerOpenQuestOf(int locationId) {
    // Null stands for several cases alike: services not set, no quest at the location, no model
    // for the quest, or a LOCKED status. Callers treat them all as not open.
    if (!AppContext::Definitions || !AppContext::Models) return nullptr;
    const auto* quest = AppContext::Definitions->GetQuestDefinitionByLocationId(locationId);
    if (quest == nullptr) return nullptr;
    const auto* model = AppContext::Models->QuestsModelReadOnly().GetQuestModel(quest->Id);
    return model != nullptr && model->GetStatus() != QuestStatusState::LOCKED ? quest : nullptr;
}

}  // namespace

void MapLocationBottomMarker::Init(int locationId, Engine::Transform* mapObject,
                                   std::function<void(float x)> animateCameraToX) {
    _locationId = locationId;
    _mapObject = Engine::Handle<Engine::Transform>(mapObject);
    _animateCameraToX = std::move(animateCameraToX);
    // Leaving here keeps the id, map object and camera callback, but the definition stays as it
    // was and no click listener is attached.
    if (!AppContext::Definitions || !AppContext::Models) return;
    // A pointer into the definitions, not a copy, so they must outlive the marker or be followed
    // by a new Init.
    _locationDefinition = &AppContext::Definitions->GetLocationDefinition(locationId);
    if (Engine::Text* text = LocationText.Get()) {
        text->text = Constants::DEVELOPER_MODE ? "[" + std::to_string(locationId) + "]" + _locationDefinition->LocaName
                                               : _locationDefinition->LocaName;
        text->gameObject()->SetActive(MapMarkerOpenQuestOf(locationId) != nullptr);
    }
    // A location outside any questline keeps the background's existing colour and alpha.
    if (Engine::Image* background = BackgroundImage.Get())
        if (const auto* questline = AppContext::Models->QuestsModelReadOnly().GetQuestlineDefWhichIsInLocation(locationId)) {
            Engine::Color color = questline->MapSpriteColor;
            color.a = BackgroundTransparency;
            background->color = color;
        }
    if (Engine::Button* button = Button.Get()) {
        // Clearing first keeps a repeated Init from stacking listeners, which would start several
        // click routines at once.
        Utils::SceneObjectHelper::ClearOnClickListeners(button);
        Utils::SceneObjectHelper::SetOnClickListener(button, [this] { OnClick(); });
    }
    const int total = _locationDefinition->GetTotalChestsInAllLevels();
    const int taken = AppContext::Models->LevelsModelReadOnly().GetTakenChestsCount(locationId);
    // With 5 chests and 3 taken the text is "2"; when none are left it is empty rather than "0".
    if (SharedComponents::MaterialInfoBehaviour* chests = ChestMaterialInfo.Get())
        chests->Init(taken < total ? std::to_string(total - taken) : std::string());
    // A location with no chests has 0 of 0 taken and so shows the tick as well.
    if (Engine::GameObject* tick = DoneTickMark.Get()) tick->SetActive(taken == total);
}

void MapLocationBottomMarker::OnClick() { StartRoutine(Click()); }

Engine::Routine MapLocationBottomMarker::Click() {
    Screens::MapScreen::BlockUI(true);
    // The callback may be unset and the map object gone; either way only the camera move is
    // skipped, and the wait and popup follow as usual.
    if (_animateCameraToX)
        if (const Engine::Transform* mapObject = _mapObject.Get()) _animateCameraToX(mapObject->position().x);
    // The block covers this wait, so further clicks on the map cannot start a second routine
    // meanwhile. It is lifted before the popup opens.
    co_await Engine::Wait::Seconds(BLOCK_SECONDS);
    Screens::MapScreen::BlockUI(false);
    OpenLocationPopup();
}

void MapLocationBottomMarker::OpenLocationPopup() const {
    DebugLog::Log("DEBUG - UI - location marker " + std::to_string(_locationId));
    if (const auto* quest = MapMarkerOpenQuestOf(_locationId)) {
        if (auto* popup = Popups::PopupManager::GetPopup<Popups::QuestPopup>()) {
            auto config = std::make_shared<Popups::QuestPopupConfig>();
            config->QuestId = quest->Id;
            popup->Init(config);
        }
        // Returns even when no popup could be had, so an open location never falls through to the
        // locked warning.
        return;
    }
    // Still null if Init never got as far as the definitions; there is no name to show then.
    if (_locationDefinition == nullptr) return;
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::WarningPopup::WarningPopup>()) {
        auto config = std::make_shared<Popups::WarningPopup::WarningPopupConfig>();
        config->TitleText = _locationDefinition->LocaName;
        config->MainText = "This location it not unlocked yet!";
        popup->Init(config);
    }
}

// The listener captures a bare this, so it must not outlive the marker on a button that might.
void MapLocationBottomMarker::OnDestroy() { Utils::SceneObjectHelper::ClearOnClickListeners(Button.Get()); }

void MapLocationBottomMarker::RegisterType() {
    using M = MapLocationBottomMarker;
    ENGINE_REGISTER_COMPONENT(M, "UI.Widgets.Markers.MapLocationBottomMarker", field("LocationText", &M::LocationText),
                              field("ChestMaterialInfo", &M::ChestMaterialInfo),
                              field("BackgroundImage", &M::BackgroundImage),
                              field("BackgroundTransparency", &M::BackgroundTransparency), field("Button", &M::Button),
                              field("DoneTickMark", &M::DoneTickMark));
}

}  // namespace UI::Widgets::Markers
