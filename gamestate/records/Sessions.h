#pragma once
// The root of the save records: the six parts, each written to a file of its own.
#include <memory>

#include "gamestate/records/CampSession.h"
#include "gamestate/records/DailyPuzzleChallangesSession.h"
#include "gamestate/records/ISessionDefinitions.h"
#include "gamestate/records/LevelsSession.h"
#include "gamestate/records/PlayerSession.h"
#include "gamestate/records/QuestsSession.h"
#include "gamestate/records/ShopSession.h"

class Sessions {
public:
    Sessions();

    std::shared_ptr<::LevelsSession> LevelsSession;
    std::shared_ptr<::PlayerSession> PlayerSession;
    std::shared_ptr<::CampSession> CampSession;
    std::shared_ptr<::QuestsSession> QuestsSession;
    std::shared_ptr<::DailyPuzzleChallangesSession> DailyPuzzleChallangesSession;
    std::shared_ptr<::ShopSession> ShopSession;

    // The new-game contents: player, camp, quests and daily puzzles in this order; levels and
    // shop keep their constructor contents.
    void FillWithDefault(const ISessionDefinitions& definitions);
};
