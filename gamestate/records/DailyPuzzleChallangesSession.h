/*
 * Keeps a list of challenges by value, with id, finished flag and creation time, and passes them
 * to a visitor through Fields.
 */
#pragma once
// The saved daily puzzle challenges.
#include <cstdint>
#include <vector>

#include "frame/Utils/DateTime.h"

struct DailyPuzzleChallangeSession {
    std::int32_t Id = 0;
    bool IsFinished = false;
    // The minimum date stands in an entry whose time was not set.
    DateTime CreatedTime = DateTime::MinValue();

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("IsFinished", s.IsFinished);
        v("CreatedTime", s.CreatedTime);
    }
};

class DailyPuzzleChallangesSession {
public:
    std::vector<DailyPuzzleChallangeSession> Challanges;

    // New game: challenge 1, created now.
    void FillWithDefault();

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Challanges", s.Challanges);
    }
};
