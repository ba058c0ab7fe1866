#pragma once
// The game's save game: the storage of frame/savegame (saves, locks, the folder's generations)
// with the game's records, read at start-up and taken from the models for every save. The
// records themselves are listed once, in SaveParts.h.
#include <functional>

#include "frame/savegame/SaveLoadManager.h"

class Models;
class ISessionDefinitions;
class Sessions;

class SaveLoadManager : public SaveStorage {
public:
    // Reads the save, or makes a new game from the game data.
    static Sessions LoadModelData(const ISessionDefinitions& definitions);
    // The models the saves write (the application object's slot); null, or a source answering
    // null, means nothing to save yet.
    static void SetModelsSource(std::function<const Models*()> source);
};
