// The packaged playthrough replayed in process by taps alone: on the first level's HUD the
// quest badge and the shop, map and camp badges are drawn, and the quest badge goes once the
// quest has progress.
#include <gtest/gtest.h>

#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/SharedComponents/ChangeIndicator/ChangeIndicatorBehaviour.h"
#include "ui/Widgets/SharedComponents/QuestIndicatorBehaviour.h"

namespace {

using UI::Screens::IngameScreen;
using UI::SharedComponents::QuestIndicatorBehaviour;
using UI::SharedComponents::ChangeIndicator::ChangeIndicatorBehaviour;

class HudBadgesPlaythroughTest : public GameFlow::GameFlowTest {
protected:
    // Being active is not enough: the image must also have a rectangle of some width that lies
    // wholly on the screen. Half a pixel is allowed at each edge for rounding. An image without a
    // RectTransform counts as not drawn.
    static bool Drawn(const Engine::Image* image) {
        if (image == nullptr || !image->isActiveAndEnabled()) return false;
        auto* rect = image->gameObject()->GetComponent<Engine::RectTransform>();
        const auto r = rect ? Engine::ScreenRectOf(*rect) : std::nullopt;
        return r && r->xMin() >= -0.5f && r->yMin() >= -0.5f &&
               r->xMax() <= static_cast<float>(Engine::Device::ScreenWidth()) + 0.5f &&
               r->yMax() <= static_cast<float>(Engine::Device::ScreenHeight()) + 0.5f && r->width > 0;
    }
    // Polled from the first steps on, when the level manager, the models or the level may not
    // exist yet, so each pointer is checked before it is used.
    static bool InDemo01() {
        auto* hub = AppContext::LevelManager.Get();
        const auto* level = AppContext::Models ? AppContext::Models->LevelsModel->GetCurrentLevel() : nullptr;
        return hub && hub->IsLevelReady() && IngameScreen::IsOpened() && level && level->GetLevelName() == "demo_01";
    }
};

TEST_F(HudBadgesPlaythroughTest, TheFirstLevelsHudShowsItsBadgesAndTheQuestBadgeGoesWithTheQuestsProgress) {
    auto script = Engine::InputScript::Load(std::string(STRATA_DATA_DIR) + "/Input/playthrough.txt");
    ASSERT_TRUE(script.has_value());
    // The script is moved into the backend, which feeds its taps to the game from here on; the
    // local copy must not be used afterwards.
    Engine::Input::SetBackend(std::make_shared<Engine::ScriptInputBackend>(std::move(*script)));
    ASSERT_TRUE(StepUntil(InDemo01, 400)) << "the intro tapped through";

    auto* screen = IngameScreen::Opened();
    auto* quest = screen->gameObject()->GetComponentInChildren<QuestIndicatorBehaviour>(true);
    ASSERT_NE(quest, nullptr);
    EXPECT_TRUE(Drawn(quest->IndicatorImage.Get())) << "quest 201 waits, never opened";
    for (auto* badge : screen->gameObject()->GetComponentsInChildren<ChangeIndicatorBehaviour>(true)) {
        // The badge sits directly under its button, so the parent's name tells in a failure
        // message which badge is missing.
        const std::string button = badge->transform()->parent()->gameObject()->name();
        // A new game: unseen offers, the daily puzzle not seen, the camp not visited.
        EXPECT_TRUE(Drawn(badge->IndicatorImage.Get())) << button;
    }

    // The playthrough digs demo_02's quest tiles and closes the step's rewards by frame 2901.
    ASSERT_TRUE(StepUntil([] { return Engine::Time::frameCount > 2950; }, 3300));
    ASSERT_EQ(AppContext::Models->LevelsModel->GetCurrentLevel()->GetLevelName(), "demo_02");
    const auto* step = AppContext::Models->QuestsModel->GetQuestModel(201)->GetActiveStep();
    ASSERT_NE(step, nullptr);
    // An active step of 2012 means the quest has moved on, which is what takes it off the list of
    // quests without progress checked next.
    EXPECT_EQ(step->GetDefId(), 2012) << "the first step is done";
    const auto playable = AppContext::Models->QuestsModel->GetAllPlayableQuestsWithoutProgress();
    EXPECT_TRUE(playable.empty()) << "quest 201 has progress";
    // The level has changed to demo_02 since the first lookup, so the screen and its badge are
    // fetched again instead of using pointers to the earlier HUD.
    screen = IngameScreen::Opened();
    ASSERT_NE(screen, nullptr);
    quest = screen->gameObject()->GetComponentInChildren<QuestIndicatorBehaviour>(true);
    // Asks for the object's own flag rather than Drawn, which would also be false for a badge that
    // is active but off the screen.
    EXPECT_FALSE(quest->IndicatorImage->gameObject()->activeSelf());
}

}  // namespace
