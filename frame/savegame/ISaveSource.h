#pragma once
// What a save writes: every file of the game as JSON text, made on the main thread. The
// game's save parts (gamestate/models/SaveParts.h) answer it for the models container and for
// plain records.
#include "frame/savegame/SaveGameConfig.h"
#include "frame/savegame/SaveGenerations.h"

class ISaveSource {
public:
    virtual ~ISaveSource() = default;
    // The top-level files in write order, and one text per level the config asks for.
    virtual SaveSnapshot TakeSnapshot(const SaveGameConfig& config) const = 0;
};
