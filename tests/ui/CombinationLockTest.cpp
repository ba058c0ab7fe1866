// The combination lock's reels (reading, wrap, settle) and its popup's confirm, success and
// failure paths, on copies of the packaged templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "tests/support/PackagedDataFolder.h"
#include "ui/Popups/CombinationLock/CombinationLockBehaviour.h"
#include "ui/Popups/CombinationLock/CombinationLockNumberBehaviour.h"
#include "ui/Popups/CombinationLock/CombinationLockPopup.h"

namespace {

using UI::Popups::CombinationLockBehaviour;
using UI::Popups::CombinationLockNumberBehaviour;
using UI::Popups::CombinationLockPopup;
using UI::Popups::CombinationLockPopupConfig;

// Drives the combination lock on fresh copies of its reel and popup templates. Helpers fill in the
// sizes or the config before Init. The tests then act through drags, dialled digits and button
// clicks, and read the outcome from cell heights, digits, glows and the unlock callback. Timed
// behaviour advances by fixed engine steps, so results do not depend on real time. The runtime,
// scenes, template cache and popup count are shared by the whole process and are reset before each
// test. A popup may be destroyed during those steps, so a test that steps past its closing follows
// it through a handle.
class CombinationLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        UI::Popups::PopupBase::ResetOpenedPopupsCount();
        _data = std::make_unique<TestSupport::PackagedDataFolder>("strata_lock_");
        // The fixed seed makes the random starting digits the same on every run, so a failure can
        // be repeated.
        Engine::Random::Seed(11);
    }
    // Objects, scenes and cached templates go before the data folder, so nothing loaded from the
    // folder outlives it.
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        _data.reset();
    }

    // A reel 700 high with cells of 280: four cells.
    static CombinationLockBehaviour* MakeReel(int startDigit) {
        Engine::GameObject* copy = Engine::Instantiate(Engine::TemplateRef{"UI/Popups/CombinationLockReel"});
        auto* reel = copy ? copy->GetComponent<CombinationLockBehaviour>() : nullptr;
        if (reel == nullptr) return nullptr;
        // Both sizes are set before Init and SetToNumber because the number of cells follows from
        // them: 700 / 280 is 2.5, rounded up to 3, plus one more so that a shifted reel has no
        // gap.
        reel->SizeHeightBarNumber = 280.0f;
        copy->GetComponent<Engine::RectTransform>()->sizeDelta.y = 700.0f;
        reel->Init();
        reel->SetToNumber(startDigit);
        return reel;
    }
    // Heights come in the order of Cells(), lowest cell first, measured from the middle of the
    // reel, so 0 is the cell at rest in the centre.
    static std::vector<float> Heights(const CombinationLockBehaviour& reel) {
        std::vector<float> h;
        for (const auto& cell : reel.Cells()) h.push_back(CombinationLockBehaviour::CellHeight(*cell));
        return h;
    }
    // Settling frames until at rest (bounded).
    static int SettleFully(CombinationLockBehaviour& reel) {
        int frames = 0;
        // Comparing a float with exactly 0 works because the last Settle lands on 0 instead of
        // stepping past it. The cap turns a reel that does not come to rest into a failed check,
        // not a hang.
        while (reel.FloatingOffset() != 0.0f && frames < 1000) {
            reel.Settle();
            ++frames;
        }
        return frames;
    }

    // Returns null when the template or its popup component is absent, so callers assert on the
    // result before using it.
    static CombinationLockPopup* Open(std::vector<ContentSocketPuzzleData> entries, bool finished, int reels,
                                      std::function<void()> unlock) {
        Engine::GameObject* copy = Engine::Instantiate(Engine::TemplateRef{"UI/Popups/CombinationLockPopup"});
        auto* popup = copy ? copy->GetComponent<CombinationLockPopup>() : nullptr;
        if (popup == nullptr) return nullptr;
        auto config = std::make_shared<CombinationLockPopupConfig>();
        config->CombinationLocksCount = reels;
        config->ContentSocketPuzzle = std::make_shared<ContentSocketPuzzle>(std::string("lock"));
        // An entry pairs a combination with a flag that tells whether it is already unlocked. The
        // combination is text, so its leading zeros survive.
        config->ContentSocketPuzzle->ContentSocketPuzzleData = std::move(entries);
        config->UnlockFromPopupAction = std::move(unlock);
        config->IsFinished = finished;
        // The config is complete before Init, since a finished puzzle is already dialled and
        // locked when Init returns.
        popup->Init(config);
        return popup;
    }
    // Sets the reels from the left, one character each. It stops at the shorter of the two, so
    // surplus digits or reels are left alone. The characters must be decimal digits.
    static void Dial(CombinationLockPopup& popup, const std::string& digits) {
        for (std::size_t i = 0; i < digits.size() && i < popup.Reels().size(); ++i) popup.Reels()[i]->SetToNumber(digits[i] - '0');
    }
    static void StepSeconds(float seconds) {
        // Adding a half before the cast rounds to the nearest step: a quotient of 19.99 gives 20
        // steps, where plain truncation would give 19.
        const int frames = static_cast<int>(seconds / Engine::Runtime::FixedDelta() + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    // A closed copy is destroyed after its hide animation.
    static bool IsOpen(const Engine::Handle<CombinationLockPopup>& popup) { return popup && popup->IsOpen(); }
    // An empty handle counts as not shown. activeSelf is the object's own flag, so an inactive
    // parent does not change the answer.
    static bool Shown(const Engine::Handle<Engine::GameObject>& o) { return o && o->activeSelf(); }
    // Counts the shake components on the popup's holder, which tells a replaced shake (1) from a
    // stacked one (2) and from one that has removed itself (0).
    static int ShakesOn(const CombinationLockPopup& popup) {
        return static_cast<int>(popup.PopupHolderGO->GetComponents<Game::Look::AnimationShakeAutodestroy>().size());
    }

private:
    std::unique_ptr<TestSupport::PackagedDataFolder> _data;
};

TEST_F(CombinationLockTest, DigitsWrapIntoZeroToNine) {
    // The negative inputs matter because the C++ remainder keeps the sign: -11 % 10 is -1, which
    // has to become 9, while -20 has to give 0 and not 10.
    const std::vector<std::pair<int, int>> cases{{-1, 9}, {10, 0}, {0, 0}, {9, 9}, {-11, 9}, {23, 3}, {-20, 0}};
    for (const auto& [in, out] : cases) EXPECT_EQ(CombinationLockBehaviour::GetCorrectNumber(in), out) << in;
}

TEST_F(CombinationLockTest, AReelFillsItsHeightReadsItsMiddleCellAndNeverStartsOnNine) {
    auto* reel = MakeReel(5);
    ASSERT_NE(reel, nullptr);
    ASSERT_EQ(reel->Cells().size(), 4u) << "ceil(700 / 280) + 1 cells";
    // The digits rise with the height, so the cell under the middle holds the next lower digit.
    // This is why pulling the reel up lowers the reading.
    EXPECT_EQ(Heights(*reel), (std::vector<float>{-280, 0, 280, 560}));
    std::vector<int> digits;
    for (const auto& cell : reel->Cells()) digits.push_back(cell->GetNumber());
    EXPECT_EQ(digits, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(reel->GetActualNumber(), 5);

    reel->SetToNumber(0);
    EXPECT_EQ(reel->Cells().front()->GetNumber(), 9) << "the cell below 0 shows 9";
    reel->SetToNumber(12);
    EXPECT_EQ(reel->GetActualNumber(), 9) << "clamped, not wrapped";

    // With nine possible digits, 300 draws give about 33 of each, so a digit with no hits means it
    // cannot be drawn, not bad luck.
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 300; ++i) {
        reel->SetToRandomNumber();
        ++seen[reel->GetActualNumber()];
    }
    EXPECT_EQ(seen[9], 0);
    for (int d = 0; d < 9; ++d) EXPECT_GT(seen[d], 0) << d;
}

TEST_F(CombinationLockTest, ADragReadsByQuarterCellsWrapsTheCellsAndSettlesOnTheReadDigit) {
    // A reading changes once the reel has moved more than 70 past a whole cell. Up by 20 x 3 = 60
    // still reads 5, and 20 x 5 = 100 reads 4. Up by 47 x 20 = 940 is three cells and 100 more, so
    // it counts as four and reads 1; the same way down reads 9. Up by 40 x 70 = 2800 is ten cells,
    // which comes back to 5.
    struct Case {
        const char* name;
        float step;
        int steps;
        int read;
    };
    // A quarter cell is 70; the reel starts on 5.
    const std::vector<Case> cases{
        {"small up", 20, 3, 5},      {"past a quarter up", 20, 5, 4},   {"small down", -20, 3, 5},
        {"past a quarter down", -20, 5, 6}, {"far up", 47, 20, 1},     {"far down", -47, 20, 9},
        {"one flick up", 300, 1, 4}, {"round the dial up", 40, 70, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* reel = MakeReel(5);
        ASSERT_NE(reel, nullptr);
        reel->BeginDrag();
        for (int i = 0; i < c.steps; ++i) reel->Drag(c.step);
        EXPECT_EQ(reel->GetActualNumber(), c.read);

        // Still filled: consecutive cells a cell apart with consecutive digits, one near the middle.
        const auto& cells = reel->Cells();
        ASSERT_EQ(cells.size(), 4u);
        bool middle = false;
        // Wrapping moves cells from one end to the other, so spacing and digits are checked
        // between neighbours in list order. The list must stay sorted by height, and a 9 must be
        // followed by a 0.
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const float h = CombinationLockBehaviour::CellHeight(*cells[k]);
            // 140 is half a cell. With cells 280 apart, a gapless reel has one within that
            // distance of the middle.
            middle = middle || std::abs(h) <= 140.0f;
            if (k == 0) continue;
            EXPECT_FLOAT_EQ(h - CombinationLockBehaviour::CellHeight(*cells[k - 1]), 280.0f) << k;
            EXPECT_EQ(cells[k]->GetNumber(), CombinationLockBehaviour::GetCorrectNumber(cells[k - 1]->GetNumber() + 1)) << k;
        }
        EXPECT_TRUE(middle);
        for (const auto& cell : cells)
            EXPECT_EQ(cell->gameObject()->activeSelf(), std::abs(CombinationLockBehaviour::CellHeight(*cell)) <= 350.0f)
                << "only cells whose middle is on the reel show";

        reel->EndDrag();
        // Taken before settling, which uses it up. After 60 up the digit 5 has 60 to travel back,
        // but after 100 up the digit 4 lies at -180 and has 180 to go.
        const float offset = reel->FloatingOffset();
        const int frames = SettleFully(*reel);
        EXPECT_EQ(frames, static_cast<int>(std::ceil(std::abs(offset) / reel->FLOATING_AFTER_DRAG_SPEED))) << "at most the speed a frame";
        EXPECT_EQ(reel->FloatingOffset(), 0.0f);
        // -1 is no digit, so a reel that stops with no cell exactly at 0 fails the comparison
        // below.
        int atZero = -1;
        for (const auto& cell : reel->Cells())
            if (CombinationLockBehaviour::CellHeight(*cell) == 0.0f) atZero = cell->GetNumber();
        EXPECT_EQ(atZero, c.read) << "the read digit rests exactly at the middle";
        EXPECT_EQ(reel->GetActualNumber(), c.read);
    }
}

TEST_F(CombinationLockTest, ALockedReelIgnoresDragsAndShowsItsShutter) {
    auto* reel = MakeReel(3);
    ASSERT_NE(reel, nullptr);
    reel->SetLock(true, true);
    const auto before = Heights(*reel);
    reel->BeginDrag();
    // 200 is well past a quarter cell and would change the reading on an unlocked reel, so
    // unchanged heights show that the lock held.
    reel->Drag(200);
    reel->EndDrag();
    EXPECT_EQ(Heights(*reel), before);
    EXPECT_EQ(reel->GetActualNumber(), 3);
    EXPECT_EQ(reel->FloatingOffset(), 0.0f);
    ASSERT_TRUE(reel->ShutterImage);
    EXPECT_TRUE(reel->ShutterImage->activeSelf());
    const float shutterHeight = reel->ShutterImage->GetComponent<Engine::RectTransform>()->rect().height;
    // The position is derived from the shutter's own height, so the check still holds if the
    // template's artwork changes size.
    EXPECT_FLOAT_EQ(reel->ShutterImage->GetComponent<Engine::RectTransform>()->anchoredPosition.y, shutterHeight * 0.5f);
}

TEST_F(CombinationLockTest, GetCombinationJoinsTheReelsLeftToRightWhileOpen) {
    // The call is static and reads the popup that is open at the moment. With none open it gives
    // empty text and does not fail.
    EXPECT_EQ(CombinationLockPopup::GetCombination(), "");
    auto* popup = Open({{std::string("123"), false}}, false, 3, {});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Reels().size(), 3u);
    for (const auto& reel : popup->Reels()) EXPECT_NE(reel->GetActualNumber(), 9);
    Dial(*popup, "407");
    EXPECT_EQ(CombinationLockPopup::GetCombination(), "407");
    // The combination is gone as soon as ClosePopup returns; no step is needed for the hide
    // animation.
    popup->ClosePopup();
    EXPECT_EQ(CombinationLockPopup::GetCombination(), "");
}

TEST_F(CombinationLockTest, ConfirmAcceptsOnlyAStoredCombinationNotYetUnlocked) {
    struct Case {
        const char* name;
        std::vector<ContentSocketPuzzleData> entries;
        int reels;
        std::string dialled;
        bool valid;
    };
    // The equal pair shows that the search goes on past an entry already unlocked. The zeros case
    // shows that text is compared, not numbers: 07 and 007 have the same value but do not match.
    const std::vector<Case> cases{
        {"stored", {{std::string("407"), false}}, 3, "407", true},
        {"the second of two equal, the first unlocked", {{std::string("407"), true}, {std::string("407"), false}}, 3, "407", true},
        {"already unlocked", {{std::string("407"), true}}, 3, "407", false},
        {"another", {{std::string("123"), false}}, 3, "407", false},
        {"leading zeros count", {{std::string("07"), false}}, 3, "007", false},
        {"no combinations", {}, 3, "407", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int unlocked = 0;
        std::string readBack;
        auto* popup = Open(c.entries, false, c.reels, [&] {
            ++unlocked;
            // Reads the digits inside the callback, because the combination has to be available
            // there although the popup is already closing.
            readBack = CombinationLockPopup::GetCombination();
        });
        ASSERT_NE(popup, nullptr);
        // A successful popup may be destroyed during the steps below, which would leave the raw
        // pointer dangling. The handle turns empty instead.
        Engine::Handle<CombinationLockPopup> held(popup);
        Dial(*popup, c.dialled);
        popup->ConfirmButton->Click();
        EXPECT_EQ(popup->IsWaitingForClose(), c.valid);
        // Longer than the two seconds a success stays on screen, so an accepted combination has
        // closed by now and a refused one has had the same time to close wrongly.
        StepSeconds(2.5f);
        EXPECT_EQ(unlocked, c.valid ? 1 : 0);
        EXPECT_EQ(IsOpen(held), !c.valid);
        if (c.valid) {
            EXPECT_EQ(readBack, c.dialled) << "the puzzle reads the digits while the popup closes";
        }
        if (IsOpen(held)) held->ClosePopup();
        EXPECT_EQ(unlocked, c.valid ? 1 : 0) << "a close without success hands nothing over";
    }
}

TEST_F(CombinationLockTest, ASuccessLocksTheReelsShowsTheSuccessStateAndClosesAfterTwoSeconds) {
    int unlocked = 0;
    auto* popup = Open({{std::string("250"), false}}, false, 3, [&] { ++unlocked; });
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->ConfirmButton->gameObject()));
    EXPECT_FALSE(Shown(popup->CheckFinishImage));
    Dial(*popup, "250");
    popup->ConfirmButton->Click();
    for (const auto& reel : popup->Reels()) EXPECT_TRUE(reel->IsLocked());
    EXPECT_FALSE(popup->ConfirmButton->gameObject()->activeSelf());
    for (const auto& close : popup->CloseButtons) EXPECT_FALSE(close->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(popup->GlowGreenImage));
    EXPECT_FALSE(Shown(popup->GlowRedImage));
    EXPECT_TRUE(Shown(popup->CheckFinishImage));

    popup->Reels()[0]->BeginDrag();
    // On an unlocked reel this drag would turn the first digit from 2 to 1 and the combination
    // would read 150.
    popup->Reels()[0]->Drag(200);
    EXPECT_EQ(CombinationLockPopup::GetCombination(), "250") << "locked reels ignore drags";

    Engine::Handle<CombinationLockPopup> held(popup);
    // 1.8 s and then 2.2 s in total enclose the two second delay, leaving room for rounding to
    // whole steps. The callback must come with the closing, not with the click.
    StepSeconds(1.8f);
    EXPECT_TRUE(IsOpen(held));
    EXPECT_EQ(unlocked, 0);
    StepSeconds(0.4f);
    EXPECT_FALSE(IsOpen(held));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(CombinationLockPopup::Instance(), nullptr);
}

TEST_F(CombinationLockTest, AWrongCombinationBlinksRedAndShakesAndAnotherPressRestartsBoth) {
    int unlocked = 0;
    auto* popup = Open({{std::string("250"), false}}, false, 3, [&] { ++unlocked; });
    ASSERT_NE(popup, nullptr);
    Dial(*popup, "111");
    popup->ConfirmButton->Click();
    EXPECT_TRUE(Shown(popup->GlowRedImage));
    EXPECT_EQ(ShakesOn(*popup), 1);
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(popup->GlowRedImage)) << "off after 0.25 s";
    // The second press comes after the first blink has gone dark but while the first shake is
    // still there, so both restarts can be seen.
    popup->ConfirmButton->Click();
    EXPECT_TRUE(Shown(popup->GlowRedImage)) << "the blink starts again";
    EXPECT_EQ(ShakesOn(*popup), 1) << "the shake is replaced, not doubled";
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(popup->GlowRedImage));
    // This is 0.65 s after the second press but 1.05 s after the first. The red glow follows the
    // second press, so the earlier blink has been replaced.
    StepSeconds(0.25f);
    EXPECT_TRUE(Shown(popup->GlowRedImage)) << "on again in the second blink";
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(popup->GlowRedImage));
    EXPECT_EQ(ShakesOn(*popup), 0) << "the shake removed itself";
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->ConfirmButton->gameObject()->activeSelf());
    for (const auto& reel : popup->Reels()) EXPECT_FALSE(reel->IsLocked());
    EXPECT_EQ(unlocked, 0);
}

TEST_F(CombinationLockTest, AFinishedPuzzleShowsItsFirstCombinationLockedAndNeverCallsBack) {
    int unlocked = 0;
    // The second entry, also unlocked, must not replace the first on the reels.
    auto* popup = Open({{std::string("381"), true}, {std::string("999"), true}}, true, 3, [&] { ++unlocked; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CombinationLockPopup::GetCombination(), "381");
    for (const auto& reel : popup->Reels()) EXPECT_TRUE(reel->IsLocked());
    EXPECT_FALSE(popup->ConfirmButton->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(popup->CheckFinishImage));
    EXPECT_TRUE(Shown(popup->GlowGreenImage));
    // The confirm button is hidden in this state, so its handler is called directly. Even then it
    // must not start the delayed closing, which the 2.5 s below would reveal.
    popup->OnConfirmationClicked();
    StepSeconds(2.5f);
    EXPECT_TRUE(popup->IsOpen()) << "only its close buttons close it";
    Engine::Handle<CombinationLockPopup> held(popup);
    popup->CloseButtons.front()->Click();
    EXPECT_FALSE(IsOpen(held));
    EXPECT_EQ(unlocked, 0);
}

}  // namespace
