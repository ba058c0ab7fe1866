/*
 * Hands the state of level objects to a visitor, key by key, so that one list per type serves
 * whatever visitor is passed. A static Fields template calls the visitor with a key and a
 * reference to the member; the classes derived from ContentBase pass on the base list first.
 * Fields is not virtual: the caller must name the concrete type, since ContentBase::Fields alone
 * visits just the base keys. The plain structs are list elements of the valve, laser and socket
 * puzzle records and carry no uid.
 */
#pragma once
// The saved state of the interactive objects placed in a level. A level object and the level
// model hold the same record, so records travel as shared objects. Each record is built from
// its uid; a key missing from a file keeps the default below.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/records/RecordEnums.h"

// Shared part of the records below that have a uid. It has no default constructor, so whatever
// creates a record must have the uid, or an explicit nullopt, at hand first.
class ContentBase {
public:
    // UID starts as an empty string and is then replaced whole by the argument, so nullopt stays
    // nullopt and does not become an empty string. Description keeps the empty string until a
    // visitor or caller sets it.
    explicit ContentBase(std::optional<std::string> uid) : UID(""), Description("") { UID = std::move(uid); }
    virtual ~ContentBase() = default;

    std::optional<std::string> UID;
    std::optional<std::string> Description;
    std::int32_t TileX = 0;
    std::int32_t TileY = 0;

    // S is deduced as const or non-const from the record passed in, so the same list can serve a
    // visitor that reads the members and one that assigns them.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        // The text is the key in the file and is independent of the member's name. Renaming the
        // member alone keeps old saves readable; changing the text makes them fall back to the
        // default.
        v("UID", s.UID);
        v("Description", s.Description);
        v("TileX", s.TileX);
        v("TileY", s.TileY);
    }
};

struct ContentFluidValveSetting {
    float FluidHeight = 0.0f;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("FluidHeight", s.FluidHeight);
    }
};

struct LaserFilterData {
    bool CanBeFromAnyType = false;
    // WHITE is 1 and no member is 0, so this initializer is needed: a zeroed enum would hold a
    // number that names no beam.
    LaserBeamType laserBeamTypeFrom = LaserBeamType::WHITE;
    LaserBeamType laserBeamTypeTo = LaserBeamType::WHITE;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("CanBeFromAnyType", s.CanBeFromAnyType);
        v("laserBeamTypeFrom", s.laserBeamTypeFrom);
        v("laserBeamTypeTo", s.laserBeamTypeTo);
    }
};

// The beam member shares its type's name, so the type is written with a leading :: to reach the
// global enum rather than the member.
struct LaserSourceData {
    bool IsActive = false;
    RotationSide SourceSide = RotationSide::FRONT;
    ::LaserBeamType LaserBeamType = ::LaserBeamType::WHITE;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("IsActive", s.IsActive);
        v("SourceSide", s.SourceSide);
        v("LaserBeamType", s.LaserBeamType);
    }
};

struct ContentSocketPuzzleData {
    // Absent and empty are two different states here: nullopt holds no combination at all, an
    // empty string holds one without characters.
    std::optional<std::string> Combination;
    bool IsUnlocked = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Combination", s.Combination);
        v("IsUnlocked", s.IsUnlocked);
    }
};

class ContentDecoration : public ContentBase {
public:
    using ContentBase::ContentBase;

    // Starts true, so a save without this key gives an activated decoration; the trigger floor and
    // lever start false.
    bool IsActivated = true;
    std::int32_t StateIndex = 0;
    bool IsBlockingWay = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        // This Fields hides the base one, so the call must be qualified; without ContentBase:: it
        // would call itself without end. S is still ContentDecoration inside the call, and the
        // base list reaches the inherited members without a cast.
        ContentBase::Fields(s, v);
        v("IsActivated", s.IsActivated);
        v("StateIndex", s.StateIndex);
        v("IsBlockingWay", s.IsBlockingWay);
    }
};

class ContentDecorationWater : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsActivated = true;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsActivated", s.IsActivated);
    }
};

class ContentDoor : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsOpened = false;
    // Starts true, as in the other records with this flag, so a file without the key gives a
    // one-way door.
    bool IsOneWay = true;
    bool IsUsedAtLeastOnce = false;
    // Nullopt means no list was given and differs from an empty list; test for it before
    // iterating.
    std::optional<std::vector<Definition::MaterialPair>> MaterialIdsToOpen;
    bool CanBeOpenedByClick = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsOpened", s.IsOpened);
        v("IsOneWay", s.IsOneWay);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
        v("MaterialIdsToOpen", s.MaterialIdsToOpen);
        v("CanBeOpenedByClick", s.CanBeOpenedByClick);
    }
};

class ContentTriggerArea : public ContentBase {
public:
    using ContentBase::ContentBase;

    // A plain vector, unlike the optional lists of the door, pickup and tile: there is no absent
    // state, just an empty list.
    std::vector<std::int32_t> AreaDataIndexesUsed;
    bool IsOneWay = true;
    bool IsUsedAtLeastOnce = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("AreaDataIndexesUsed", s.AreaDataIndexesUsed);
        v("IsOneWay", s.IsOneWay);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
    }
};

class ContentCondition : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsOneWay = true;
    bool IsUsedAtLeastOnce = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsOneWay", s.IsOneWay);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
    }
};

class ContentDraggable : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsUsedAtLeastOnce = false;
    bool RotateOnDrag = true;
    // Starts true, whereas the laser pieces start with IsDraggable false; a missing key therefore
    // gives opposite results for the two groups.
    bool IsDraggable = true;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
        v("RotateOnDrag", s.RotateOnDrag);
        v("IsDraggable", s.IsDraggable);
    }
};

class ContentEntrance : public ContentBase {
public:
    using ContentBase::ContentBase;

    std::optional<std::string> EntranceToLevel;
    std::optional<std::string> EntranceId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("EntranceToLevel", s.EntranceToLevel);
        v("EntranceId", s.EntranceId);
    }
};

class ContentFluid : public ContentBase {
public:
    using ContentBase::ContentBase;

    float FluidHeight = 0.0f;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("FluidHeight", s.FluidHeight);
    }
};

class ContentFluidValve : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsOneWay = true;
    // Starts at 0 even while FluidStates is still absent, and nothing here keeps it within that
    // list. With three states, the positions in the list are 0 to 2.
    std::int32_t CurrentStateIndex = 0;
    std::optional<std::vector<::ContentFluidValveSetting>> FluidStates;
    bool IsUsedAtLeastOnce = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsOneWay", s.IsOneWay);
        v("CurrentStateIndex", s.CurrentStateIndex);
        v("FluidStates", s.FluidStates);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
    }
};

// Adds no state of its own. The separate type still matters, because LevelSession keeps one list
// per type and the key of the list tells a ladder from a teleport.
class ContentLadder : public ContentBase {
public:
    using ContentBase::ContentBase;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
    }
};

class ContentLaserFilter : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsDraggable = false;
    bool IsRotateable = false;
    bool IsUsedAtLeastOnce = false;
    ::RotationSide Rotation = ::RotationSide::FRONT;
    // Member and type share a name, so the element type needs the leading ::. Values are stored
    // inside the record, so copying the record copies the whole list.
    std::optional<std::vector<::LaserFilterData>> LaserFilterData;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsDraggable", s.IsDraggable);
        v("IsRotateable", s.IsRotateable);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
        v("Rotation", s.Rotation);
        v("LaserFilterData", s.LaserFilterData);
    }
};

class ContentLaserMirror : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsDraggable = false;
    bool IsRotateable = false;
    ::RotationSide Rotation = ::RotationSide::FRONT;
    bool IsUsedAtLeastOnce = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsDraggable", s.IsDraggable);
        v("IsRotateable", s.IsRotateable);
        // Comes before IsUsedAtLeastOnce here but after it in ContentLaserFilter and
        // ContentLaserSenzor. A visitor gets the keys in call order, so moving a line changes the
        // order it sees.
        v("Rotation", s.Rotation);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
    }
};

class ContentLaserSenzor : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsDraggable = false;
    bool IsRotateable = false;
    bool IsUsedAtLeastOnce = false;
    bool IsActive = true;
    ::RotationSide Rotation = ::RotationSide::FRONT;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsDraggable", s.IsDraggable);
        v("IsRotateable", s.IsRotateable);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
        v("IsActive", s.IsActive);
        v("Rotation", s.Rotation);
    }
};

class ContentLaserSource : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsDraggable = false;
    bool IsRotateable = false;
    ::RotationSide Rotation = ::RotationSide::FRONT;
    std::optional<std::vector<::LaserSourceData>> LaserSourceData;
    bool IsUsedAtLeastOnce = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsDraggable", s.IsDraggable);
        v("IsRotateable", s.IsRotateable);
        v("Rotation", s.Rotation);
        v("LaserSourceData", s.LaserSourceData);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
    }
};

class ContentNPC : public ContentBase {
public:
    using ContentBase::ContentBase;

    std::int32_t StatesIndex = 0;
    // Starts at -1, which is no valid list position, so in a new record it differs from
    // StatesIndex, which starts at 0.
    std::int32_t StatesLastIndex = -1;
    // Defaults to 1, not 0: a file without the key gives definition number 1.
    std::int32_t DefinitionId = 1;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("StatesIndex", s.StatesIndex);
        v("StatesLastIndex", s.StatesLastIndex);
        v("DefinitionId", s.DefinitionId);
    }
};

class ContentPickup : public ContentBase {
public:
    using ContentBase::ContentBase;

    std::optional<std::vector<Definition::MaterialPair>> MaterialPairs;
    bool IsPickedup = false;
    bool ShowPopupOnTake = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("MaterialPairs", s.MaterialPairs);
        v("IsPickedup", s.IsPickedup);
        v("ShowPopupOnTake", s.ShowPopupOnTake);
    }
};

class ContentPlayer : public ContentBase {
public:
    using ContentBase::ContentBase;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
    }
};

class ContentRoom : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsVisible = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsVisible", s.IsVisible);
    }
};

// The type member starts at PINCODE, which is 1 and the enum's sole member; a zeroed value would
// name no puzzle type.
class ContentSocketPuzzle : public ContentBase {
public:
    using ContentBase::ContentBase;

    ::SocketPuzzleType SocketPuzzleType = ::SocketPuzzleType::PINCODE;
    std::optional<std::vector<::ContentSocketPuzzleData>> ContentSocketPuzzleData;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("SocketPuzzleType", s.SocketPuzzleType);
        v("ContentSocketPuzzleData", s.ContentSocketPuzzleData);
    }
};

class ContentTeleport : public ContentBase {
public:
    using ContentBase::ContentBase;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
    }
};

class ContentSign : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsReadByPlayer = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsReadByPlayer", s.IsReadByPlayer);
    }
};

class ContentTile : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsRemoved = false;
    bool IsPermanent = false;
    std::int32_t LootAreaId = 0;
    // Optional, so a tile without a loot list can be told from one with an empty list.
    std::optional<std::vector<Definition::MaterialPair>> LootMaterials;
    std::int32_t ChestId = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsRemoved", s.IsRemoved);
        v("IsPermanent", s.IsPermanent);
        v("LootAreaId", s.LootAreaId);
        v("LootMaterials", s.LootMaterials);
        v("ChestId", s.ChestId);
    }
};

class ContentTileBlocker : public ContentBase {
public:
    using ContentBase::ContentBase;

    // Starts true: with the key missing, the blocker loads as active.
    bool IsBlockerActive = true;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsBlockerActive", s.IsBlockerActive);
    }
};

class ContentTriggerFloor : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsOneWay = true;
    bool IsLocked = false;
    bool IsUsedAtLeastOnce = false;
    bool IsActivated = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsOneWay", s.IsOneWay);
        v("IsLocked", s.IsLocked);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
        v("IsActivated", s.IsActivated);
    }
};

class ContentTriggerLever : public ContentBase {
public:
    using ContentBase::ContentBase;

    bool IsOneWay = true;
    bool IsLocked = false;
    bool IsUsedAtLeastOnce = false;
    bool IsActivated = false;
    // The one field the trigger floor lacks; the other four match it in name, default and key
    // order.
    bool IsOpened = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ContentBase::Fields(s, v);
        v("IsOneWay", s.IsOneWay);
        v("IsLocked", s.IsLocked);
        v("IsUsedAtLeastOnce", s.IsUsedAtLeastOnce);
        v("IsActivated", s.IsActivated);
        v("IsOpened", s.IsOpened);
    }
};
