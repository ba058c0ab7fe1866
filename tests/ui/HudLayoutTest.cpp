// The level HUD of the packaged UI scene laid out at the window shapes players use: every
// button and rank star on screen, no two buttons over each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "tests/ui/LayoutTestSupport.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/Hud/TileCountBehaviour.h"

namespace {

using UI::Screens::IngameScreen;

// The transform is filled in for buttons only, since the tap probes need it; stars leave it null.
// It points into the HUD it was taken from, so a Shown must not outlive its case.
struct Shown {
    std::string name;
    Engine::Rect rect;
    const Engine::Transform* transform = nullptr;
};

using LayoutTest::Overlap;
using LayoutTest::PathOf;

class HudLayout : public GameFlow::GameFlowTest {
protected:
    // A later run (the intro seen) in a screen of width x height, up to the first level's HUD.
    IngameScreen* OpenHud(int width, int height) {
        // The preference must be set before the run starts, or the intro would come before the
        // level. The screen size follows the restart but precedes the steps that build the HUD.
        Engine::Preferences::SetInt("seen_disclaimer", 1);
        FreshRun();
        Engine::Device::SetScreen(width, height, 160);
        const bool up = StepUntil([] {
            auto* hub = AppContext::LevelManager.Get();
            return hub != nullptr && hub->IsLevelReady() && IngameScreen::IsOpened();
        });
        // Null tells the caller that the level never became ready; its ASSERT then stops the test.
        if (!up) return nullptr;
        Step(30);  // the show animations end
        // Brings pending layout up to date, so that the rectangles read afterwards are the final
        // ones.
        Engine::Canvas::ForceUpdateCanvases();
        return IngameScreen::Opened();
    }
    static std::vector<Shown> Buttons(const IngameScreen& screen) {
        std::vector<Shown> shown;
        for (Engine::Button* button : screen.GetComponentsInChildren<Engine::Button>()) {
            auto* rect = button->GetComponent<Engine::RectTransform>();
            if (rect == nullptr) continue;
            if (auto r = Engine::ScreenRectOf(*rect)) shown.push_back({PathOf(button->gameObject()), *r, button->transform()});
        }
        return shown;
    }
    static std::vector<Shown> Stars(const IngameScreen& screen) {
        std::vector<Shown> shown;
        // Stars are reached through the tile counter, and empty entries or stars without a screen
        // rectangle are skipped. The test's count of three therefore catches a star that got lost
        // here.
        for (auto* counter : screen.GetComponentsInChildren<UI::Widgets::Hud::TileCountBehaviour>())
            for (const auto& star : counter->LocationRankStars) {
                if (!star) continue;
                auto* rect = star->GetComponent<Engine::RectTransform>();
                if (auto r = rect ? Engine::ScreenRectOf(*rect) : std::nullopt) shown.push_back({PathOf(star->gameObject()), *r});
            }
        return shown;
    }
};

TEST_F(HudLayout, EveryButtonAndRankStarIsOnScreenAndNoTwoButtonsOverlap) {
    struct Case {
        const char* shape;
        int width, height;
    };
    const Case cases[] = {{"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1920, 1080}, {"21:9", 2560, 1080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        IngameScreen* screen = OpenHud(c.width, c.height);
        ASSERT_NE(screen, nullptr);
        const std::vector<Shown> buttons = Buttons(*screen);
        const std::vector<Shown> stars = Stars(*screen);
        EXPECT_GE(buttons.size(), 3u);
        EXPECT_EQ(stars.size(), 3u);
        std::vector<Shown> all = buttons;
        all.insert(all.end(), stars.begin(), stars.end());
        for (const Shown& s : all) {
            // Half a pixel of tolerance on each side absorbs rounding in the layout.
            EXPECT_GE(s.rect.xMin(), -0.5f) << s.name;
            EXPECT_GE(s.rect.yMin(), -0.5f) << s.name;
            EXPECT_LE(s.rect.xMax(), c.width + 0.5f) << s.name;
            EXPECT_LE(s.rect.yMax(), c.height + 0.5f) << s.name;
        }
        // Starting j after i compares each pair once and no button with itself: four buttons make
        // six checks.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i].rect, buttons[j].rect)) << buttons[i].name << " and " << buttons[j].name;
        // Nothing else over a button takes its taps.
        const Engine::Vector2 probes[] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}};
        // The probes are fractions of the button's rectangle, its centre and four points a fifth
        // in from the edges. For x 100 and width 50, 0.2 probes at 110.
        for (const Shown& b : buttons)
            for (const Engine::Vector2 at : probes) {
                const auto hits =
                    Engine::EventSystem::RaycastAll({b.rect.x + at.x * b.rect.width, b.rect.y + at.y * b.rect.height});
                ASSERT_FALSE(hits.empty()) << b.name;
                // The first hit is the one that gets the tap. It may be a part of the button, such
                // as its icon, so being below the button in the hierarchy is enough.
                EXPECT_TRUE(hits.front().gameObject->transform()->IsChildOf(b.transform))
                    << PathOf(hits.front().gameObject) << " takes the taps of " << b.name;
            }
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
