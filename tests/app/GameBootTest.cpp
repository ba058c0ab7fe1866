/*
 * Checks that booting the game fills the slot of each service in a fixed list. The slots are
 * emptied first, then the game's installer runs, and each slot must afterwards hold something
 * other than null and other than that type's own null service. The slots are shared by the whole
 * process, so the emptying has to come first: an answer left by an earlier test would otherwise
 * pass for one installed here.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "actors/ActorsUi.h"
#include "actors/controls/IPushModeControls.h"
#include "app/GameBoot.h"
#include "frame/IAppFlow.h"
#include "frame/Utils/TilePos.h"
#include "frame/savegame/ISaveSource.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"
#include "level/components/LevelPathMarkers.h"
#include "level/core/ILevelActors.h"
#include "level/npcs/ILevelTalkUi.h"

namespace {

// Each service a lower layer reaches in a higher one gets the game's answer at boot, not its
// null service.
template <class... T>
void ExpectEachInstalledByBoot() {
    (ServiceTable::Install<T>(nullptr), ...);
    // One call has to fill all the slots, as nothing is installed between the emptying and the
    // checks.
    Game::InstallServices();
    auto expectInstalled = [](auto* installed, auto& null, const char* name) {
        EXPECT_NE(installed, nullptr) << name;
        EXPECT_NE(installed, &null) << name;
    };
    (expectInstalled(ServiceTable::Installed<T>(), T::NullService(), typeid(T).name()), ...);
}

TEST(GameBoot, InstallsTheGamesAnswerForEveryService) {
    // A service is covered only if it is named here, and its type must offer a static
    // NullService() for the comparison.
    ExpectEachInstalledByBoot<IAppFlow, Utils::ICurrentLevelWidth, ISaveSourceProvider, ISavingIndicator,
                              Commands::IGameUi, Commands::Level::ILevelCommandNeighbours,
                              Commands::Quest::IQuestCommandNeighbours, Game::Level::ILevelActors,
                              Game::Level::Controls::IPushModeControls, Game::Level::Actors::IActorsUi,
                              Game::Level::Components::ILevelTalkUi, Game::Level::Components::ITutorialArrowMarkers>();
}

}  // namespace
