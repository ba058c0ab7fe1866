/*
 * Runs enter and exit actions for chosen actors as they step onto or off a set of tiles. Init
 * turns the tiles into ids and starts a short wait, after which the area subscribes to actor moves
 * and puts the actors already in the level through the same handler. For each entry naming the
 * actor, the handler tests the gates, finds the tile and height, lets DecideAreaStep choose the
 * step, runs the actions and then updates the record. Actions can destroy the area, so handles are
 * checked around them.
 */
#include "level/triggers/LevelTriggerAreaBehaviour.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "level/LevelTiles.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/levels/LevelModel.h"
#include "gamestate/models/player/PlayerModel.h"
#include "level/components/ContentField.h"
#include "level/core/LevelManager.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/TriggerAreaRules.h"

namespace Game::Level::Components {

void LevelTriggerAreaBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    // Cleared first so that a repeated Init does not list the ids twice.
    _tileIds.clear();
    for (const auto& tile : Tiles) {
        auto* point = tile.Get();
        if (point == nullptr) {
            DebugLog::Log("You have empty Tile in " + ToString(), true);
            continue;
        }
        // The id comes from the position at set-up; a point moved later keeps its old id here
        // until Init runs again.
        _tileIds.push_back(TileIdOf(point->transform()->position()));
    }
    StartRoutine(StartWatching());
}

Engine::Routine LevelTriggerAreaBehaviour::StartWatching() {
    // The two separate waits make up the two-frame delay; dropping one would start the watch a
    // frame earlier.
    co_await Engine::Wait::Seconds(0.0f);
    co_await Engine::Wait::Seconds(0.0f);
    auto* hub = AppContext::LevelManager.Get();
    if (hub == nullptr) co_return;
    // The callback captures a handle and not the bare pointer, so a move reported after the area
    // is gone finds null and does nothing.
    Engine::Handle<LevelTriggerAreaBehaviour> self(this);
    _actorMovedToken = hub->RegisterOnActorMoved([self](Actors::ActorBase* actor) {
        if (auto* area = self.Get()) area->OnActorMoved(actor);
    });
    _watching = true;
    // Without this pass an actor that already stands on the tiles would go unnoticed until its
    // next move.
    for (auto* actor : hub->GetLevelActors()) {
        // The previous actor's step may have run an action that destroyed the area.
        if (!self) co_return;
        OnActorMoved(actor);
    }
}

// Every condition in every list must hold. A door, decoration or floor that is unset or has no
// record is skipped and does not block, whereas a material condition does block when there is no
// player model to ask.
bool LevelTriggerAreaBehaviour::GatesHold(const Components::LevelActionTriggerAreaData& entry) const {
    if (!entry.ConditionMaterials.empty()) {
        const auto* models = AppContext::Models.get();
        if (models == nullptr || !models->PlayerModel ||
            !models->PlayerModel->HasPlayerMaterials(entry.ConditionMaterials, true))
            return false;
    }
    for (const auto& c : entry.ConditionDoors) {
        auto* door = c.Door.Get();
        if (door == nullptr) continue;
        auto content = std::dynamic_pointer_cast<ContentDoor>(door->GetContent());
        if (content && content->IsOpened != c.ShouldBeOpened) return false;
    }
    for (const auto& c : entry.ConditionDecorations) {
        auto* decoration = c.Decoration.Get();
        if (decoration == nullptr || !decoration->Content) continue;
        if (decoration->Content->IsActivated != c.ShoulBeActive) return false;
    }
    for (const auto& c : entry.ConditionTriggerFloors) {
        auto* floor = c.TriggerFloor.Get();
        if (floor == nullptr || !floor->Content) continue;
        if (floor->Content->IsActivated != c.ShouldBeActive) return false;
    }
    return true;
}

void LevelTriggerAreaBehaviour::OnActorMoved(Actors::ActorBase* actor) {
    if (actor == nullptr || !Content) return;
    Engine::Handle<LevelTriggerAreaBehaviour> self(this);
    Engine::Handle<Actors::ActorBase> actorHandle(actor);
    const std::string name = ToString();
    for (std::size_t i = 0; i < LevelActionTriggerAreaData.size(); ++i) {
        if (!self || !actorHandle) return;
        auto& entry = LevelActionTriggerAreaData[i];
        if (entry.ActorComponent.Get() != actor) continue;
        // The record stores the entry's position in the list, so reordering the entries changes
        // which of them an existing record marks as used.
        const auto index = static_cast<std::int32_t>(i);
        auto& used = Content->AreaDataIndexesUsed;
        const bool indexUsed = std::find(used.begin(), used.end(), index) != used.end();
        // This leaves the whole handler, not just the entry: on a one-way area the first used
        // entry for this actor also keeps its later entries from being examined.
        if (Content->IsOneWay && indexUsed) return;
        // The gates apply to leaving as well as entering. While one is closed the entry keeps its
        // IsInArea value and runs nothing, until the actor moves with the gates open.
        if (!GatesHold(entry)) continue;

        const int tileId = TileIdOf(actor->transform()->position());
        const bool onArea = std::find(_tileIds.begin(), _tileIds.end(), tileId) != _tileIds.end();
        bool inWindow = true;
        if (entry.IsHeightConditioned) {
            const auto* model = CurrentLevelModel();
            // With no level model the height counts as 0 and still has to fit the window.
            const float height = model ? model->GetHeightByTileId(tileId) : 0.0f;
            inWindow = Triggers::IsInHeightWindow(height, entry.MinHeight, entry.MaxHeight, entry.IsMaxHeightIncluded);
        }
        const Triggers::AreaStep step = Triggers::DecideAreaStep(onArea, inWindow, entry.IsInArea, indexUsed);
        if (!step.Examined) continue;
        // Set before the actions run, so a nested call of this handler from one of them already
        // sees the new value.
        if (step.SetInArea) entry.IsInArea = step.NewInArea;
        // The actions run before the record changes that follow them.
        if (step.RunEnter) LevelActions::ExecuteLevelActions(entry.ActionsOnEnter, "You have empty ActionsOnEnter in " + name);
        if (step.RunExit) LevelActions::ExecuteLevelActions(entry.ActionsOnExit, "You have empty ActionsOnExit in " + name);
        if (!self) return;
        // Looked up again because an action may have replaced Content, which could leave the
        // earlier reference `used` dangling.
        auto& usedNow = Content->AreaDataIndexesUsed;
        if (step.AddIndex) {
            usedNow.push_back(index);
            Content->IsUsedAtLeastOnce = true;
        }
        // std::erase drops every equal value, so an index that was added twice is gone after one
        // removal.
        if (step.RemoveIndex) std::erase(usedNow, index);
        // Raised once per examined entry, so one move of an actor named in two entries can raise
        // it twice.
        if (auto* hub = AppContext::LevelManager.Get(); hub != nullptr && !hub->Events.OnTriggerAreaActivateChangedEvent.Empty())
            hub->Events.OnTriggerAreaActivateChangedEvent.Raise({this, true});
    }
}

void LevelTriggerAreaBehaviour::OnDestroy() {
    // An area destroyed during its two-frame wait has not subscribed and holds only the initial
    // token 0, which must not be handed back.
    if (_watching)
        if (auto* hub = AppContext::LevelManager.Get()) hub->UnregisterOnActorMoved(_actorMovedToken);
    LevelBaseComponentBehaviour::OnDestroy();
}

void TriggerAreaConditionDoor::RegisterType() {
    ENGINE_REGISTER_RECORD(TriggerAreaConditionDoor, "Game.Level.Components.TriggerAreaConditionDoor",
                           field("Door", &TriggerAreaConditionDoor::Door),
                           field("ShouldBeOpened", &TriggerAreaConditionDoor::ShouldBeOpened));
}

// Fields are registered by text: renaming a member leaves its registered name as it was until the
// string is changed too.
void TriggerAreaConditionDecoration::RegisterType() {
    ENGINE_REGISTER_RECORD(TriggerAreaConditionDecoration, "Game.Level.Components.TriggerAreaConditionDecoration",
                           field("Decoration", &TriggerAreaConditionDecoration::Decoration),
                           field("ShoulBeActive", &TriggerAreaConditionDecoration::ShoulBeActive));
}

void TriggerAreaConditionFloorBehaviour::RegisterType() {
    ENGINE_REGISTER_RECORD(TriggerAreaConditionFloorBehaviour, "Game.Level.Components.TriggerAreaConditionFloorBehaviour",
                           field("TriggerFloor", &TriggerAreaConditionFloorBehaviour::TriggerFloor),
                           field("ShouldBeActive", &TriggerAreaConditionFloorBehaviour::ShouldBeActive));
}

// IsInArea is registered beside the settings although OnActorMoved rewrites it, so an entry can be
// given a starting value.
void LevelActionTriggerAreaData::RegisterType() {
    ENGINE_REGISTER_RECORD(LevelActionTriggerAreaData, "Game.Level.Components.LevelActionTriggerAreaData",
                           field("ActorComponent", &LevelActionTriggerAreaData::ActorComponent),
                           field("ActionsOnEnter", &LevelActionTriggerAreaData::ActionsOnEnter),
                           field("ActionsOnExit", &LevelActionTriggerAreaData::ActionsOnExit),
                           field("ConditionDoors", &LevelActionTriggerAreaData::ConditionDoors),
                           field("ConditionDecorations", &LevelActionTriggerAreaData::ConditionDecorations),
                           field("ConditionTriggerFloors", &LevelActionTriggerAreaData::ConditionTriggerFloors),
                           field("ConditionMaterials", &LevelActionTriggerAreaData::ConditionMaterials),
                           field("IsHeightConditioned", &LevelActionTriggerAreaData::IsHeightConditioned),
                           field("MinHeight", &LevelActionTriggerAreaData::MinHeight),
                           field("MaxHeight", &LevelActionTriggerAreaData::MaxHeight),
                           field("IsMaxHeightIncluded", &LevelActionTriggerAreaData::IsMaxHeightIncluded),
                           field("IsInArea", &LevelActionTriggerAreaData::IsInArea));
}

// The tile ids, the token and the watching flag are left out because Init and StartWatching set
// them up at run time.
void LevelTriggerAreaBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTriggerAreaBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTriggerAreaBehaviour",
                                      field("Tiles", &LevelTriggerAreaBehaviour::Tiles),
                                      field("LevelActionTriggerAreaData", &LevelTriggerAreaBehaviour::LevelActionTriggerAreaData),
                                      field("Content", &LevelTriggerAreaBehaviour::Content));
}

}  // namespace Game::Level::Components
