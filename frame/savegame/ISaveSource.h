#pragma once
// What a save writes: every file of the game, taken on the main thread (level files as copies
// of their records, written out on the worker). The game's save parts
// (gamestate/models/SaveParts.h) answer it for the models container and for plain records.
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
