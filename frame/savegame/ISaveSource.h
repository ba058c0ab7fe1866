#pragma once
// What a save writes: every file of the game, taken on the main thread (level files as copies
// of their records, written out on the worker). The game's save parts
// (gamestate/models/SaveParts.h) answer it for the models container and for plain records.
#include <memory>

#include "frame/savegame/SaveGameConfig.h"
#include "frame/savegame/SaveGenerations.h"

class ISaveSource {
public:
    virtual ~ISaveSource() = default;
    // The top-level files in write order, and one file per level the config asks for. A level
    // whose stamp `stored` already holds, and that has not changed since, may be left unwritten
    // (its file is then carried over from the current generation).
    virtual SaveSnapshot TakeSnapshot(const SaveGameConfig& config, const StoredLevelStamps& stored) const = 0;
};

// Where the saves take the game state from: the game's models, installed at boot.
class ISaveSourceProvider {
public:
    virtual ~ISaveSourceProvider() = default;
    // Null while there is nothing to save yet.
    virtual std::unique_ptr<ISaveSource> Current() = 0;
    // Nothing to save.
    static ISaveSourceProvider& NullService();
};

// What a save shows while it runs: the user interface's saving indicator, installed at boot.
class ISavingIndicator {
public:
    virtual ~ISavingIndicator() = default;
    virtual void Show() = 0;
    // Shows nothing.
    static ISavingIndicator& NullService();
};
