#pragma once
// The game's save game: the storage of frame/savegame (saves, locks, the folder's generations)
// with the game's records, read at start-up and taken from the models for every save. The
// records themselves are listed once, in SaveParts.h.
#include <functional>
#include <memory>
#include <utility>

#include "frame/savegame/SaveLoadManager.h"

class Models;
class ISessionDefinitions;
class Sessions;

class SaveLoadManager : public SaveStorage {
public:
    // Reads the save, or makes a new game from the game data.
    static Sessions LoadModelData(const ISessionDefinitions& definitions);
};

// What the saves write: the models `models` answers (the game's: the application object's
// slot); null means nothing to save yet.
class ModelsSaveSources : public ISaveSourceProvider {
public:
    explicit ModelsSaveSources(std::function<const Models*()> models) : _models(std::move(models)) {}
    std::unique_ptr<ISaveSource> Current() override;

private:
    std::function<const Models*()> _models;
};
