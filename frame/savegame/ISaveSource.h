#pragma once
// What a save reads: one export per part of the game state. The models container is the one
// source in the game; tests and tools may save plain records through it too.
#include <memory>

#include "gamestate/records/Sessions.h"

class ISaveSource {
public:
    virtual ~ISaveSource() = default;
    virtual std::shared_ptr<LevelsSession> ExportLevelsSession() const = 0;
    virtual std::shared_ptr<PlayerSession> ExportPlayerSession() const = 0;
    virtual std::shared_ptr<CampSession> ExportCampSession() const = 0;
    virtual std::shared_ptr<QuestsSession> ExportQuestsSession() const = 0;
    virtual std::shared_ptr<DailyPuzzleChallangesSession> ExportDailyPuzzleChallangesSession() const = 0;
    virtual std::shared_ptr<ShopSession> ExportShopSession() const = 0;
};

// Saves a set of records as they are.
class SessionsSaveSource : public ISaveSource {
public:
    explicit SessionsSaveSource(Sessions sessions) : _sessions(std::move(sessions)) {}
    std::shared_ptr<LevelsSession> ExportLevelsSession() const override { return _sessions.LevelsSession; }
    std::shared_ptr<PlayerSession> ExportPlayerSession() const override { return _sessions.PlayerSession; }
    std::shared_ptr<CampSession> ExportCampSession() const override { return _sessions.CampSession; }
    std::shared_ptr<QuestsSession> ExportQuestsSession() const override { return _sessions.QuestsSession; }
    std::shared_ptr<DailyPuzzleChallangesSession> ExportDailyPuzzleChallangesSession() const override {
        return _sessions.DailyPuzzleChallangesSession;
    }
    std::shared_ptr<ShopSession> ExportShopSession() const override { return _sessions.ShopSession; }

private:
    Sessions _sessions;
};
