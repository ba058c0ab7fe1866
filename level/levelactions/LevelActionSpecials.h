#pragma once
// The actions that run by their own routes rather than from an owner's list: the laser
// sensors' and trigger floors' special actions, the tile-destroyed watcher and the set-up
// actions of a level scene.
#include "level/levelactions/LevelActionLaserSenzorByCombination.h"
#include "level/levelactions/LevelActionLaserSenzorByLaserType.h"
#include "level/levelactions/LevelActionSetupLootArea.h"
#include "level/levelactions/LevelActionTileDestroyed.h"
#include "level/levelactions/LevelActionTriggerFloorPlatform.h"
