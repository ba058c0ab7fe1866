/*
 * Describes the camp's save record as plain data with defaults, nested under CampSession. Each
 * record type has a Fields template that hands its keys and members one by one to a visitor, so
 * the layout is written once and the visitor decides what to do with it. A member that a visitor
 * leaves untouched keeps its default.
 */
#pragma once
// The camp's saved state: trailers, museum, sign, spirits and owned decorations.
#include <cstdint>
#include <vector>

#include "frame/Utils/DateTime.h"

class ISessionDefinitions;

struct CampTrailerSession {
    std::int32_t Id = 0;
    // A trailer built by default starts at level 1, unlike the new-game trailers, so code that
    // wants an unbuilt level must set 0 itself.
    std::int32_t Level = 1;
    std::int32_t ChargeCount = 0;
    // Evaluated anew for each object, so a trailer whose timestamp is not filled in counts from
    // the moment it was constructed.
    DateTime ChargeTimestamp = DateTime::ServerNow();
    std::vector<std::int32_t> NPCs;
    std::vector<std::int32_t> InventoryNPCs;
    std::int32_t DecorationBodyId = 0;
    std::int32_t DecorationWindowId = 0;
    std::int32_t DecorationDoorId = 0;
    std::int32_t DecorationRoofId = 0;
    std::int32_t DecorationStairsId = 0;

    // S is deduced, so the same list accepts a const record for writing and a mutable one for
    // reading. The visitor must take every member type used here. A new member has to be added to
    // this list as well, or visitors never see it; changing a key string cuts the link to values
    // saved under the old one.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("Level", s.Level);
        v("ChargeCount", s.ChargeCount);
        v("ChargeTimestamp", s.ChargeTimestamp);
        v("NPCs", s.NPCs);
        v("InventoryNPCs", s.InventoryNPCs);
        v("DecorationBodyId", s.DecorationBodyId);
        v("DecorationWindowId", s.DecorationWindowId);
        v("DecorationDoorId", s.DecorationDoorId);
        v("DecorationRoofId", s.DecorationRoofId);
        v("DecorationStairsId", s.DecorationStairsId);
    }
};

struct CampArtifactSlotSession {
    // The slot number is part of the record, so an artifact's pedestal does not depend on its
    // place in the vector.
    std::int32_t SlotIndex = 0;
    std::int32_t ArtifactDefId = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("SlotIndex", s.SlotIndex);
        v("ArtifactDefId", s.ArtifactDefId);
    }
};

struct CampMuseumSession {
    std::int32_t Level = 1;
    std::int32_t ChargeCount = 0;
    DateTime ChargeTimestamp = DateTime::ServerNow();
    std::vector<CampArtifactSlotSession> ArtifactSlots;
    // Assembled artifacts not on a pedestal. A later key: older readers skip it, and a save
    // without it reads as none.
    std::vector<std::int32_t> InventoryArtifacts;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Level", s.Level);
        v("ChargeCount", s.ChargeCount);
        v("ChargeTimestamp", s.ChargeTimestamp);
        v("ArtifactSlots", s.ArtifactSlots);
        v("InventoryArtifacts", s.InventoryArtifacts);
    }
};

struct CampSignSession {
    std::int32_t Level = 1;
    std::int32_t ChargeCount = 0;
    DateTime ChargeTimestamp = DateTime::ServerNow();

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Level", s.Level);
        v("ChargeCount", s.ChargeCount);
        v("ChargeTimestamp", s.ChargeTimestamp);
    }
};

class CampSession {
public:
    std::int32_t Level = 1;
    std::int32_t VisualLevel = 1;
    // The camp model reads the minimum date as "now".
    DateTime EnergySpiritChargeTimestamp = DateTime::MinValue();
    std::vector<std::int32_t> Spirits;
    std::vector<CampTrailerSession> Trailers;
    CampMuseumSession Museum;
    CampSignSession Sign;
    std::vector<std::int32_t> InventoryDecorations;
    std::vector<std::int32_t> InventorySpirits;
    std::vector<std::int32_t> InventorySpiritSlots;

    // New game: every third decoration owned and the five trailers at level 0.
    void FillWithDefault();

    // Trailers, Museum and Sign reach the visitor whole, so it has to descend into a nested
    // record, and into a vector of records, through their own Fields.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Level", s.Level);
        v("VisualLevel", s.VisualLevel);
        v("EnergySpiritChargeTimestamp", s.EnergySpiritChargeTimestamp);
        v("Spirits", s.Spirits);
        v("Trailers", s.Trailers);
        v("Museum", s.Museum);
        v("Sign", s.Sign);
        v("InventoryDecorations", s.InventoryDecorations);
        v("InventorySpirits", s.InventorySpirits);
        v("InventorySpiritSlots", s.InventorySpiritSlots);
    }
};
