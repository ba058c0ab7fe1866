/*
 * Keeps the objects of a level in one list per concrete record type, since the static Fields of a
 * record visits its full key list just when the element type is known. LevelsSession holds the
 * levels in turn and, beside them, location and name data. Records and levels are held by
 * shared_ptr, so a copied LevelSession or LevelsSession points at the same objects and a change
 * through one copy shows in the other. The visitor gets the lists in the order of the Fields
 * calls.
 */
#pragma once
// The saved levels: one record per visited level (each stored in a file of its own) and the
// levels overview.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/records/ContentRecords.h"
#include "gamestate/definitions/MaterialTypes.h"

class LevelSession {
public:
    std::optional<std::string> LevelName;
    std::int32_t LevelWidth = 0;
    std::int32_t LevelHeight = 0;
    // A plain list with no tie to LevelWidth and LevelHeight: changing those does not resize it.
    std::vector<float> HeightMap;
    std::vector<Definition::MaterialPair> LootedMaterials;
    // The element type allows a null pointer, here and in the lists below, so the list alone does
    // not promise a record behind an entry.
    std::vector<std::shared_ptr<ContentDecoration>> ContentDecorations;
    std::vector<std::shared_ptr<ContentDecorationWater>> ContentDecorationWaters;
    std::vector<std::shared_ptr<ContentDoor>> ContentDoors;
    // Holds trigger areas in spite of its name, and the file key is ContentSupporters too;
    // changing the key would leave these records unread in old saves.
    std::vector<std::shared_ptr<ContentTriggerArea>> ContentSupporters;
    std::vector<std::shared_ptr<ContentCondition>> ContentConditions;
    std::vector<std::shared_ptr<ContentDraggable>> ContentDraggables;
    std::vector<std::shared_ptr<ContentEntrance>> ContentEntrances;
    std::vector<std::shared_ptr<ContentFluid>> ContentFluids;
    std::vector<std::shared_ptr<ContentFluidValve>> ContentFluidValves;
    std::vector<std::shared_ptr<ContentLadder>> ContentLadders;
    std::vector<std::shared_ptr<ContentLaserFilter>> ContentLaserFilters;
    std::vector<std::shared_ptr<ContentLaserMirror>> ContentLaserMirrors;
    std::vector<std::shared_ptr<ContentLaserSenzor>> ContentLaserSenzors;
    std::vector<std::shared_ptr<ContentLaserSource>> ContentLaserSources;
    std::vector<std::shared_ptr<ContentNPC>> ContentNPCs;
    std::vector<std::shared_ptr<ContentPickup>> ContentPickups;
    std::vector<std::shared_ptr<ContentPlayer>> ContentPlayers;
    std::vector<std::shared_ptr<ContentRoom>> ContentRooms;
    std::vector<std::shared_ptr<ContentSocketPuzzle>> ContentSocketPuzzles;
    std::vector<std::shared_ptr<ContentTeleport>> ContentTeleports;
    std::vector<std::shared_ptr<ContentSign>> ContentSigns;
    std::vector<std::shared_ptr<ContentTile>> ContentTiles;
    std::vector<std::shared_ptr<ContentTileBlocker>> ContentTileBlockers;
    std::vector<std::shared_ptr<ContentTriggerFloor>> ContentTriggerFloors;
    std::vector<std::shared_ptr<ContentTriggerLever>> ContentTriggerLevers;
    // Not saved: set by a load when the save folder's file of this level holds these records
    // as they are, the stamp it was remembered by (0: none).
    std::uint64_t StoredStamp = 0;

    // StoredStamp is left out, so a visitor neither stores nor restores it and a new record keeps
    // 0 until other code sets it. Editing a record in a list does not clear the stamp by itself.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("LevelName", s.LevelName);
        v("LevelWidth", s.LevelWidth);
        v("LevelHeight", s.LevelHeight);
        v("HeightMap", s.HeightMap);
        v("LootedMaterials", s.LootedMaterials);
        v("ContentDecorations", s.ContentDecorations);
        v("ContentDecorationWaters", s.ContentDecorationWaters);
        v("ContentDoors", s.ContentDoors);
        v("ContentSupporters", s.ContentSupporters);
        v("ContentConditions", s.ContentConditions);
        v("ContentDraggables", s.ContentDraggables);
        v("ContentEntrances", s.ContentEntrances);
        v("ContentFluids", s.ContentFluids);
        v("ContentFluidValves", s.ContentFluidValves);
        v("ContentLadders", s.ContentLadders);
        v("ContentLaserFilters", s.ContentLaserFilters);
        v("ContentLaserMirrors", s.ContentLaserMirrors);
        v("ContentLaserSenzors", s.ContentLaserSenzors);
        v("ContentLaserSources", s.ContentLaserSources);
        v("ContentNPCs", s.ContentNPCs);
        v("ContentPickups", s.ContentPickups);
        v("ContentPlayers", s.ContentPlayers);
        v("ContentRooms", s.ContentRooms);
        v("ContentSocketPuzzles", s.ContentSocketPuzzles);
        v("ContentTeleports", s.ContentTeleports);
        v("ContentSigns", s.ContentSigns);
        v("ContentTiles", s.ContentTiles);
        v("ContentTileBlockers", s.ContentTileBlockers);
        v("ContentTriggerFloors", s.ContentTriggerFloors);
        v("ContentTriggerLevers", s.ContentTriggerLevers);
    }
};

// Links a number to a level by name rather than by pointer, so a pair can exist for a level that
// has no LevelSession in the list.
struct LevelLocationPair {
    std::int32_t LocationId = 0;
    std::optional<std::string> LevelName;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("LocationId", s.LocationId);
        v("LevelName", s.LevelName);
    }
};

class LevelsSession {
public:
    std::vector<std::shared_ptr<LevelSession>> Levels;
    std::vector<LevelLocationPair> LevelLocationPairs;
    // The three names start as empty strings, not nullopt, so a new session and a file without
    // these keys give a value that is present but empty.
    std::optional<std::string> LastLevelId = std::string();
    std::optional<std::string> CurrentLevelName = std::string();
    std::optional<std::string> LastVisitedLevelName = std::string();

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Levels", s.Levels);
        v("LevelLocationPairs", s.LevelLocationPairs);
        v("LastLevelId", s.LastLevelId);
        v("CurrentLevelName", s.CurrentLevelName);
        v("LastVisitedLevelName", s.LastVisitedLevelName);
    }
};
