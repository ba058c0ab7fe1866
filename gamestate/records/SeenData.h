#pragma once
// How far the player has seen quests, daily puzzles and map locations. The player model holds
// these same objects, so they are shared.
#include <cstdint>

namespace Model::Quests {

struct QuestSeenData {
    enum class State : std::int32_t { NotSeen = 0, SeenOnMap = 1, Visited = 2 };

    std::int32_t QuestId = 0;
    State SeenState = State::NotSeen;

    QuestSeenData(std::int32_t questId, State seenState) : QuestId(questId), SeenState(seenState) {}

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("QuestId", s.QuestId);
        v("SeenState", s.SeenState);
    }
};

struct PuzzleChallangeSeenData {
    // A stored state only rises.
    enum class State : std::int32_t { NotSeen = 0, SeenNotReady = 1, SeenReady = 2 };

    std::int32_t PuzzleChallangeId = 0;
    State SeenState = State::NotSeen;

    PuzzleChallangeSeenData(std::int32_t puzzleChallangeId, State seenState)
        : PuzzleChallangeId(puzzleChallangeId), SeenState(seenState) {}

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("PuzzleChallangeId", s.PuzzleChallangeId);
        v("SeenState", s.SeenState);
    }
};

struct LocationSeenData {
    std::int32_t LocationId = 0;
    std::int32_t LastRankSeen = 0;

    LocationSeenData(std::int32_t locationId, std::int32_t lastRankSeen)
        : LocationId(locationId), LastRankSeen(lastRankSeen) {}

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("LocationId", s.LocationId);
        v("LastRankSeen", s.LastRankSeen);
    }
};

}  // namespace Model::Quests
