// The saves that take the game state from the models container.
#include <mutex>

#include "frame/DebugLog.h"
#include "frame/savegame/SaveLoadManager.h"
#include "gamestate/models/Models.h"

namespace {

// Adapts a Models object to ISaveSource by passing each export straight on. It holds a reference
// and owns nothing, so the models must outlive it.
class ModelsSaveSource : public ISaveSource {
public:
    explicit ModelsSaveSource(const Models& models) : _models(models) {}
    std::shared_ptr<LevelsSession> ExportLevelsSession() const override { return _models.ExportLevelsSession(); }
    std::shared_ptr<PlayerSession> ExportPlayerSession() const override { return _models.ExportPlayerSession(); }
    std::shared_ptr<CampSession> ExportCampSession() const override { return _models.ExportCampSession(); }
    std::shared_ptr<QuestsSession> ExportQuestsSession() const override { return _models.ExportQuestsSession(); }
    std::shared_ptr<DailyPuzzleChallangesSession> ExportDailyPuzzleChallangesSession() const override {
        return _models.ExportDailyPuzzleChallangesSession();
    }
    std::shared_ptr<ShopSession> ExportShopSession() const override { return _models.ExportShopSession(); }

private:
    const Models& _models;
};

std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}

// The static sits inside the function, so it is built on first use and is ready even for a call
// made during static start-up. Touch it only while holding sourceMutex().
std::function<const Models*()>& modelsSource() {
    static std::function<const Models*()> source;
    return source;
}

}  // namespace

void SaveLoadManager::SetModelsSource(std::function<const Models*()> source) {
    std::lock_guard lock(sourceMutex());
    modelsSource() = std::move(source);
}

// Answers the current models, or null after a log line when no source is set or the source itself
// answers null. The three saves below do nothing more on null.
const Models* SaveLoadManager::SourceModels() {
    std::function<const Models*()> source;
    {
        // The source is copied under the lock and called after its release. The mutex is not
        // recursive, so a source that called SetModelsSource would otherwise block itself.
        std::lock_guard lock(sourceMutex());
        source = modelsSource();
    }
    // Calling an empty std::function throws, so it is tested first.
    const Models* models = source ? source() : nullptr;
    if (!models) DebugLog::Log("DEBUG - SAVEGAME - Nothing to save: the models are not built yet", true);
    return models;
}

// The adapter is a temporary that ends once the call to the overload returns.
void SaveLoadManager::SaveModelDataAsyncInThread(SaveGameConfig config, bool forceSave) {
    if (const Models* models = SourceModels())
        SaveModelDataAsyncInThread(ModelsSaveSource(*models), std::move(config), forceSave);
}

void SaveLoadManager::SaveModelDataInstant(SaveGameConfig config) {
    if (const Models* models = SourceModels()) SaveModelDataInstant(ModelsSaveSource(*models), std::move(config));
}

void SaveLoadManager::SaveModelData(SaveGameConfig config) {
    if (const Models* models = SourceModels()) SaveModelData(ModelsSaveSource(*models), std::move(config));
}
