// Stand-in, in part, for the level components, the level HUD and popups and the daily puzzle
// model: the game's answers to the level commands' questions. The level's events, the stale
// walkable map, the actor-moved notice, the entrances and the height notices go to the loaded
// level's hub, the questions about decorations, NPCs and levers to those components, and the
// rewards and warning popups and loot markers to the user interface. Parts of the game that are
// not built yet (the daily puzzle model) keep the answers
// outside a level: nothing happens there, and the records still change. The work that builds
// such a part overrides its answer here. Game::Boot installs these.
#include "app/adapters/LevelCommandNeighbours.h"

#include <memory>

#include "frame/AppContext.h"
#include "level/core/LevelManager.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace Game::Level {

using namespace Commands::Level;

namespace {

// What is not overridden here is answered as outside a level.
class GameNeighbours : public OutsideLevelNeighbours {
public:
    LevelManagerEvent* GetLevelEvents() override {
        auto* hub = AppContext::LevelManager.Get();
        return hub ? &hub->Events : nullptr;
    }
    void SetWalkableDirty(bool forcedRefresh) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->SetWalkableDirty(forcedRefresh);
    }
    void OnActorMoved(Actors::ActorBase* actor) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->OnActorMoved(actor);
    }
    std::shared_ptr<ContentEntrance> GetEntrance(int x, int y) override {
        auto* hub = AppContext::LevelManager.Get();
        return hub ? hub->GetEntrance(x, y) : nullptr;
    }
    void OnTileHeightChanged(const std::vector<int>& tileIds, const std::vector<float>& newTileHeights) override {
        if (auto* hub = AppContext::LevelManager.Get()) hub->OnTileHeightChanged(tileIds, newTileHeights);
    }

    std::optional<Engine::Vector3> GetDecorationStateTilePosition(Components::LevelDecorationBehaviour* decoration,
                                                                  int stateIndex) override {
        const auto* state = DecorationState(decoration, stateIndex);
        if (state == nullptr) return std::nullopt;
        const auto* point = state->TilePosition.Get();
        if (point == nullptr) return std::nullopt;
        return point->transform()->position();
    }
    LevelActions::LevelActionList GetDecorationStateLevelActions(Components::LevelDecorationBehaviour* decoration,
                                                                 int stateIndex) override {
        const auto* state = DecorationState(decoration, stateIndex);
        return state ? state->LevelActions : LevelActions::LevelActionList{};
    }
    void RefreshDecoration(Components::LevelDecorationBehaviour* decoration, bool playAnimation) override {
        if (decoration != nullptr) decoration->Refresh(playAnimation);
    }
    void NpcOnChangeState(Components::LevelNPCBehaviour* npc) override {
        if (npc != nullptr) npc->OnChangeState();
    }
    LevelActions::LevelActionList GetNpcStateActionsOnSwitchToState(Components::LevelNPCBehaviour* npc,
                                                                    int stateIndex) override {
        if (npc == nullptr || stateIndex < 0 || stateIndex >= static_cast<int>(npc->States.size())) return {};
        return npc->States[static_cast<std::size_t>(stateIndex)].ActionsOnSwitchToState;
    }
    ContentTriggerLever* GetLeverContent(Components::LevelTriggerLeverBehaviour* lever) override {
        return lever != nullptr ? lever->Content.get() : nullptr;
    }
    void RefreshLeverActiveState(Components::LevelTriggerLeverBehaviour* lever) override {
        if (lever != nullptr) lever->RefreshActiveState();
    }

    // The user interface's rewards and warning popups and loot markers.
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards, bool hasVideoReward,
                          RewardsPopupCause cause, const std::string& level) override {
        using UI::Popups::RewardsPopupConfig;
        if (auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::RewardsPopup>())
            popup->Init(std::make_shared<RewardsPopupConfig>(title, rewards, hasVideoReward,
                                                             static_cast<RewardsPopupConfig::RewardCause>(cause), level));
    }
    void OpenWarningPopup(const std::string& titleText, const std::string& mainText,
                          const std::vector<Definition::MaterialPair>& materials) override {
        UI::Popups::WarningPopup::WarningPopup::Open(titleText, mainText, materials);
    }
    void ShowLootMarkers(const std::vector<LootMarkerRequest>& markers) override {
        std::vector<Engine::Handle<UI::Widgets::Markers::LootMarkerBehaviour>> made;
        for (const auto& m : markers)
            made.emplace_back(UI::Widgets::Markers::MarkerScreen::CreateLootMarkerWorld(
                m.WorldPosition, m.Delay, m.MaterialId, m.Amount, m.IsFloatingOnScreen, m.IsScalingByZoom));
        UI::Widgets::Markers::LootMarkerBehaviour::SetSetTargetBounceXToMarkers(made);
    }

private:
    // A state index outside the decoration's list names no state.
    static const Components::DecorationState* DecorationState(Components::LevelDecorationBehaviour* decoration,
                                                              int stateIndex) {
        if (decoration == nullptr || stateIndex < 0 ||
            stateIndex >= static_cast<int>(decoration->DecorationStates.size()))
            return nullptr;
        return &decoration->DecorationStates[static_cast<std::size_t>(stateIndex)];
    }
};

}  // namespace

ILevelCommandNeighbours& GameLevelCommandNeighbours() {
    static GameNeighbours neighbours;
    return neighbours;
}

}  // namespace Game::Level
