/*
 * Builds a small game in memory for a test, lets a command run against it and keeps a readable
 * trace of what the command caused. SetUp loads the definitions into AppContext and installs the
 * fake neighbours; the test then calls Start, which builds the models, opens a level and
 * subscribes the journal to their events. Level(), Player(), Amount() and Tile() work on what
 * Start created, so they may be used only after it. TearDown clears the global state again,
 * because AppContext and the constants outlive a single test.
 */
#pragma once
// Shared pieces of the level command tests: the game data of tests/fixtures/levelcmd, a real
// player and levels model (those of the running game), a recording fake of the commands' neighbours and one journal that
// the fake, the models' events and the level's events all write to, so that order shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/levels/LevelsModel.h"
#include "tests/support/LogRecorder.h"

namespace LevelCommandsTest {

// Material ids as they appear in the journal, where "inventory 200 2" speaks of wax.
constexpr int XP = 1, GEM = 2, ENERGY = 3, COINS = 100, WAX = 200, COFFER = 600, HIDDEN_TOKEN = 900, KEY = 5000;
// A chest id, not a material id: giving chest 7 puts material 600, the coffer, into the inventory.
constexpr int COFFER_CHEST = 7;
// Loot area 1: 2 wax and 1 hidden token; loot area 2: one coffer (a chest material).
constexpr int WAX_AREA = 1, CHEST_AREA = 2;

// Parses the file afresh on each call, so two callers get separate definitions and can be told
// apart. A missing file throws here, before a test can go on with empty game data.
inline std::shared_ptr<Definition::Definitions> LoadDefinitions() {
    auto text = Engine::Files::ReadText(std::string(STRATA_FIXTURES_DIR) + "/levelcmd/levelcmd.xml");
    if (!text) throw std::runtime_error("levelcmd fixture missing");
    auto definitions = std::make_shared<Definition::Definitions>();
    definitions->ParseText(*text);
    return definitions;
}

// Stand-ins for the components the commands name; only their addresses are used.
struct ComponentTags {
    // Separate members have separate addresses, which is all that tells the five tags apart; their
    // values play no part. The pointers made from them may be compared and passed on but must not
    // be dereferenced, as no such component lives there.
    char decoration = 0, npc = 0, lever = 0, floor = 0, valve = 0;
    auto* Decoration() { return reinterpret_cast<Game::Level::Components::LevelDecorationBehaviour*>(&decoration); }
    auto* Npc() { return reinterpret_cast<Game::Level::Components::LevelNPCBehaviour*>(&npc); }
    auto* Lever() { return reinterpret_cast<Game::Level::Components::LevelTriggerLeverBehaviour*>(&lever); }
    auto* Floor() { return reinterpret_cast<Game::Level::Components::LevelTriggerFloorBehaviour*>(&floor); }
    auto* Valve() { return reinterpret_cast<Game::Level::Components::LevelFluidValveBehaviour*>(&valve); }
};

// Answers come from the public fields, which a test sets before it runs a command, and notable
// calls go to the journal as short lines. Plain lookups such as GetEntrance and GetLeverContent
// write no line, so a journal shows effects and not questions.
class FakeNeighbours : public Commands::Level::ILevelCommandNeighbours {
public:
    explicit FakeNeighbours(std::vector<std::string>& journal) : Journal(journal) {}

    // A reference, so the vector must outlive the fake; the fixtures declare the journal first for
    // this reason.
    std::vector<std::string>& Journal;
    Game::Level::LevelManagerEvent Events;
    // Set to false, GetLevelEvents returns null, as if there were no hub to raise events on.
    bool HubLoaded = true;
    std::shared_ptr<ContentEntrance> Entrance;
    // Tile coordinates start at 0, so -1 matches no tile of a level until a test places the
    // entrance.
    int EntranceX = -1, EntranceY = -1;
    std::optional<Engine::Vector3> StatePoint;
    // Returned for decorations and for NPCs alike; a test that uses both gets the same list from
    // each.
    Game::Level::LevelActions::LevelActionList StateActions;
    ContentTriggerLever* LeverContent = nullptr;
    // Holds copies of the arguments so that they can be checked after the command has returned;
    // the journal line carries the title alone.
    struct RewardsPopup {
        std::string Title;
        std::vector<Definition::MaterialPair> Rewards;
        bool HasVideoReward;
        Commands::Level::RewardsPopupCause Cause;
        std::string Level;
    };
    std::vector<RewardsPopup> RewardsPopups;
    struct WarningPopup {
        std::string Title, Main;
        std::vector<Definition::MaterialPair> Materials;
    };
    std::vector<WarningPopup> WarningPopups;
    std::vector<Commands::Level::LootMarkerRequest> Markers;
    // Overwritten by each height change, so these two hold the latest call, whereas the popup and
    // marker lists keep growing.
    std::vector<int> ChangedTileIds;
    std::vector<float> ChangedHeights;

    Game::Level::LevelManagerEvent* GetLevelEvents() override { return HubLoaded ? &Events : nullptr; }
    void SetWalkableDirty(bool forcedRefresh) override {
        Journal.push_back(std::string("walkable stale") + (forcedRefresh ? " forced" : ""));
    }
    std::shared_ptr<ContentEntrance> GetEntrance(int x, int y) override {
        return x == EntranceX && y == EntranceY ? Entrance : nullptr;
    }
    void OnTileHeightChanged(const std::vector<int>& tileIds, const std::vector<float>& heights) override {
        ChangedTileIds = tileIds;
        ChangedHeights = heights;
        Journal.push_back("heights changed");
    }
    void OnActorMoved(Game::Level::Actors::ActorBase* actor) override {
        // Records whether an actor was passed or null, and does not look inside it.
        Journal.push_back(actor ? "actor moved" : "actor moved (none)");
    }
    std::optional<Engine::Vector3> GetDecorationStateTilePosition(Game::Level::Components::LevelDecorationBehaviour*,
                                                                  int stateIndex) override {
        Journal.push_back("decoration state " + std::to_string(stateIndex));
        return StatePoint;
    }
    Game::Level::LevelActions::LevelActionList GetDecorationStateLevelActions(
        Game::Level::Components::LevelDecorationBehaviour*, int) override {
        return StateActions;
    }
    void RefreshDecoration(Game::Level::Components::LevelDecorationBehaviour*, bool playAnimation) override {
        Journal.push_back(std::string("refresh decoration") + (playAnimation ? " animated" : ""));
    }
    void NpcOnChangeState(Game::Level::Components::LevelNPCBehaviour*) override { Journal.push_back("npc OnChangeState"); }
    Game::Level::LevelActions::LevelActionList GetNpcStateActionsOnSwitchToState(
        Game::Level::Components::LevelNPCBehaviour*, int stateIndex) override {
        Journal.push_back("npc state " + std::to_string(stateIndex));
        return StateActions;
    }
    ContentTriggerLever* GetLeverContent(Game::Level::Components::LevelTriggerLeverBehaviour*) override {
        return LeverContent;
    }
    void RefreshLeverActiveState(Game::Level::Components::LevelTriggerLeverBehaviour*) override {
        Journal.push_back("lever RefreshActiveState");
    }
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                          bool hasVideoReward, Commands::Level::RewardsPopupCause cause,
                          const std::string& level) override {
        RewardsPopups.push_back({title, rewards, hasVideoReward, cause, level});
        Journal.push_back("rewards popup " + title);
    }
    void OpenWarningPopup(const std::string& title, const std::string& main,
                          const std::vector<Definition::MaterialPair>& materials) override {
        WarningPopups.push_back({title, main, materials});
        Journal.push_back("warning popup " + title);
    }
    void ShowLootMarkers(const std::vector<Commands::Level::LootMarkerRequest>& markers) override {
        // Markers gathers those of several calls, while the journal line counts the ones of this
        // call: two calls with 3 and 2 leave five markers and the lines "markers 3" and "markers
        // 2".
        Markers.insert(Markers.end(), markers.begin(), markers.end());
        Journal.push_back("markers " + std::to_string(markers.size()));
    }
    // Writes the request down and starts nothing, so the current level of the models stays as the
    // command left it.
    void StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) override {
        Journal.push_back("start level " + levelName + " save=" + (savegame ? "yes" : "no") +
                          " puzzle=" + std::to_string(dailyPuzzleChallangeId));
    }
    void CheckPuzzleChallangeCompletion() override { Journal.push_back("puzzle check"); }
};

using LogRecorder = Test::LogRecorder;

// One game with a levels model whose current level is `levelName`, of 4 x 3 tiles.
class LevelCommandsFixture : public testing::Test {
protected:
    std::vector<std::string> journal;
    FakeNeighbours neighbours{journal};
    // An optional, so that the registration can begin in SetUp and be ended in TearDown before the
    // models are released.
    std::optional<ScopedService<Commands::Level::ILevelCommandNeighbours>> installedNeighbours;
    Sessions sessions;
    // Points into AppContext::Models without owning it: null until Start has run and no longer
    // valid once TearDown has released the models.
    Model::Levels::LevelsModel* levels = nullptr;
    ComponentTags tags;
    // Created as the last step of Start, so it holds what the test's own commands log and nothing
    // from the setup.
    std::unique_ptr<LogRecorder> log;

    // Makes no models yet. A fixture or test has to call Start afterwards, since the level and the
    // starting materials differ between tests.
    void SetUp() override {
        Engine::Log::SetStderrEnabled(false);
        AppContext::Definitions = LoadDefinitions();
        installedNeighbours.emplace(&neighbours);
    }
    void TearDown() override {
        installedNeighbours.reset();
        AppContext::Models.reset();
        AppContext::Definitions.reset();
        // A test may switch developer mode on; without this line the next test in the same process
        // would inherit it and see hidden materials.
        Constants::DEVELOPER_MODE = false;
        Engine::Runtime::Reset();
        Engine::Log::SetStderrEnabled(true);
    }

    // Energy and other materials the player starts with; the journal and log start empty.
    void Start(const std::string& levelName, const std::vector<std::pair<int, float>>& inventory = {{ENERGY, 50}}) {
        // The materials go into the session before the models are built on it and before anyone
        // listens, so the starting inventory causes no journal lines.
        for (auto [id, amount] : inventory) sessions.PlayerSession->InventoryMaterials.emplace_back(id, amount);
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
        levels = AppContext::Models->LevelsModel.get();
        // StartLevel has to come before Init, because Level() dereferences the current level that
        // StartLevel provides.
        levels->CurrentLevelName = levelName;
        levels->StartLevel(levelName);
        // Gives grid points 0 to 11, numbered row by row: tile (x, y) has index y * 4 + x, so (3,
        // 2) is 11.
        Level().Init(4, 3);
        // Listening needs the models, and clearing comes after it so that the trace starts empty.
        // Call Start once per test: neighbours.Events outlives a set of models, so a second call
        // would subscribe again and write each level event twice.
        Listen();
        journal.clear();
        log = std::make_unique<LogRecorder>();
    }

    Model::Levels::LevelModel& Level() { return *levels->CurrentLevel; }
    Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    double Amount(int materialId) { return Player().GetMaterialCountInInventory(materialId); }

    // Registers the tile with the current level under its uid and returns the same object, so a
    // test can set fields on it and read them after the dig.
    std::shared_ptr<ContentTile> Tile(const std::string& uid) {
        auto tile = std::make_shared<ContentTile>(uid);
        Level().RegisterContent(tile);
        return tile;
    }

private:
    // The handlers capture this fixture and write to the journal the fake also uses, so events and
    // neighbour calls appear in the order they happened.
    void Listen() {
        auto& e = Player().Events;
        e.OnInventoryMaterialsChanged.Add([this](const auto& ev) {
            // The cast to int drops any fraction and keeps the lines free of float formatting; an
            // amount of 2.5 would read as 2.
            journal.push_back("inventory " + std::to_string(ev.MaterialId) + " " + std::to_string(int(ev.Amount)));
        });
        e.OnEnergyChanged.Add([this](const auto& ev) { journal.push_back("energy " + std::to_string(int(ev.EnergyAdded))); });
        e.OnPlayerLevelUp.Add([this] { journal.push_back("player level up"); });
        levels->Events.OnDigTile.Add([this](const auto& ev) {
            // Keys first, then rank: "OnDigTile 3 1" means three keys for reaching rank 1.
            journal.push_back("OnDigTile " + std::to_string(ev.KeysAmountOnRankUp) + " " + std::to_string(ev.Rank));
        });
        auto& l = neighbours.Events;
        l.OnTriggerLeverActivateChangedEvent.Add([this](const auto& ev) {
            // Compares the component in the event with the tag by address. A "?" in the journal
            // means the event carried some other component than the one given to the command.
            journal.push_back(std::string("lever event ") + (ev.TriggerLever == tags.Lever() ? "lever " : "? ") +
                              (ev.IsActivated ? "on" : "off"));
        });
        l.OnTriggerFloorActivateChangedEvent.Add([this](const auto& ev) {
            journal.push_back(std::string("floor event ") + (ev.TriggerFloor == tags.Floor() ? "floor " : "? ") +
                              (ev.IsActivated ? "on" : "off"));
        });
        l.OnNpcStateChangedEvent.Add([this](const auto& ev) {
            journal.push_back(std::string("npc event ") + (ev.Npc == tags.Npc() ? "npc " : "? ") + std::to_string(ev.State));
        });
        l.OnDecorationStateChangedEvent.Add([this](const auto& ev) {
            journal.push_back(std::string("decoration event ") + (ev.Decoration == tags.Decoration() ? "decoration " : "? ") +
                              std::to_string(ev.State));
        });
        l.OnFluidValveStateChangedEvent.Add([this](const auto& ev) {
            journal.push_back(std::string("valve event ") + (ev.FluidValve == tags.Valve() ? "valve " : "? ") +
                              std::to_string(ev.State));
        });
    }
};

}  // namespace LevelCommandsTest
