/*
 * Stores quest progress as a tree held by value: a questline owns its quests, a quest its steps, a
 * step its objectives. Copying a node therefore copies all below it, and adding to a list can move
 * its elements, so pointers into the tree may not survive growth. The types run from leaf to root
 * because a list needs its element type declared first.
 */
#pragma once
// The saved quest tree: questlines, their quests, steps and objectives.
#include <cstdint>
#include <vector>

class ISessionDefinitions;

struct QuestStepObjectiveSession {
    std::int32_t DefId = 0;
    bool IsFinished = false;
    // Kept apart from IsFinished; nothing here sets the flag when the number rises.
    std::int32_t Progress = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DefId", s.DefId);
        v("IsFinished", s.IsFinished);
        v("Progress", s.Progress);
    }
};

struct QuestStepSession {
    std::int32_t DefId = 0;
    bool IsRewardClaimed = false;
    bool IsFinished = false;
    // Member and key share this long name; the text in Fields decides what a file must contain.
    std::vector<QuestStepObjectiveSession> QuestlineQuestStepObjectiveSession;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DefId", s.DefId);
        v("IsRewardClaimed", s.IsRewardClaimed);
        v("IsFinished", s.IsFinished);
        v("QuestlineQuestStepObjectiveSession", s.QuestlineQuestStepObjectiveSession);
    }
};

struct QuestSession {
    std::int32_t DefId = 0;
    bool IsRewardClaimed = false;
    bool IsFinished = false;
    std::vector<QuestStepSession> QuestlineQuestStepSession;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DefId", s.DefId);
        v("IsRewardClaimed", s.IsRewardClaimed);
        v("IsFinished", s.IsFinished);
        v("QuestlineQuestStepSession", s.QuestlineQuestStepSession);
    }
};

struct QuestlineSession {
    std::int32_t DefId = 0;
    bool IsRewardClaimed = false;
    bool IsFinished = false;
    std::vector<QuestSession> QuestSessions;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DefId", s.DefId);
        v("IsRewardClaimed", s.IsRewardClaimed);
        v("IsFinished", s.IsFinished);
        v("QuestSessions", s.QuestSessions);
    }
};

class QuestsSession {
public:
    std::vector<QuestlineSession> Questlines;
    std::int32_t Chapter = 0;
    // Like Chapter, stays 0 until FillWithDefault or a visitor sets it.
    std::int32_t ActualQuestlineId = 0;

    // New game: the trees of the chapter 0 and 1 questlines, chapter 1, the theme's first questline.
    void FillWithDefault(const ISessionDefinitions& definitions);

    // The complete saved tree of one questline or quest, every flag false.
    static QuestlineSession CreateQuestlineSession(std::int32_t questlineId, const ISessionDefinitions& definitions);
    // Returned by value, so the caller owns the tree. The lookups are strict, so an unknown quest
    // id throws instead of giving an empty quest.
    static QuestSession CreateQuestSession(std::int32_t questId, const ISessionDefinitions& definitions);

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Questlines", s.Questlines);
        v("Chapter", s.Chapter);
        v("ActualQuestlineId", s.ActualQuestlineId);
    }
};
