// Opening and closing popups and popup-based screens, and the loading screen's timing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "engine/ui/Selectable.h"
#include "gamestate/models/SaveLoadManager.h"

namespace {

using UI::Popups::PopupBase;
using UI::Popups::PopupConfig;
using UI::Popups::PopupManager;
using UI::Screens::LoadingScreen;

// Counts how often OnInitialized runs, which lets a test tell a popup that was really filled from
// one whose opening was refused: the blocked copy still reads 0 after its Init.
class CountedPopup : public PopupBase {
public:
    int initialized = 0;

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>&) override { ++initialized; }
};
// Adds no behaviour. It exists so that a template can hold something that is a CountedPopup by
// inheritance but not by exact type.
class DerivedPopup : public CountedPopup {};
class BlockedPopup : public CountedPopup {
public:
    // The flag is set during construction, so it already holds when Init decides whether the popup
    // may show.
    BlockedPopup() { _isBlockedByActiveTutorial = true; }
};

// The last argument is the type name that the JSON templates carry. It must match what SetUp
// writes, "Tests.UI." plus the class name, or the template's component cannot be resolved.
ENGINE_REGISTER_DERIVED_COMPONENT(CountedPopup, PopupBase, "Tests.UI.CountedPopup");
ENGINE_REGISTER_DERIVED_COMPONENT(DerivedPopup, CountedPopup, "Tests.UI.DerivedPopup");
ENGINE_REGISTER_DERIVED_COMPONENT(BlockedPopup, CountedPopup, "Tests.UI.BlockedPopup");

// Gives each test an empty runtime, a temporary resource folder with one small template per popup
// type, and a log listener that gathers errors. A test calls Hold to choose which templates the
// manager offers, then GetPopup for a copy and Init to open it.
class PopupFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        _savedRoot = Engine::Resources::Root();
        // Scenes, cached templates and the opened-popup count live in static state, so they are
        // cleared here; a popup left open by an earlier test would otherwise shift every count
        // below.
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        PopupBase::ResetOpenedPopupsCount();
        // The folder carries the running test's name, so two tests of this fixture do not share or
        // delete each other's files.
        _root = std::filesystem::temp_directory_path() /
                ("strata_popups_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_root);
        // Templates are written straight under _root, so this can come before SetRoot points the
        // resource loader there.
        for (const char* type : {"CountedPopup", "DerivedPopup", "BlockedPopup"}) WriteTemplate(std::string("Tests/") + type, std::string("Tests.UI.") + type);
        WriteTemplate("Tests/IngameScreen", "UI.Screens.IngameScreen");
        WriteTemplate("Tests/LoadingScreen", "UI.Screens.LoadingScreen");
        Engine::Resources::SetRoot(_root);
        Engine::Log::SetStderrEnabled(false);
        // The listener captures this, so it has to be removed before the fixture is destroyed. It
        // keeps error messages and ignores other log types.
        _token = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(message);
        });
        manager = Engine::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        tutorial = Engine::GameObject::Create("Tutorial")->AddComponent<UI::Tutorial::TutorialScreen>();
        tutorial->TutorialSettings = {{TutorialId::TUTORIAL_DIG_INTRO, {{}, {}}}, {TutorialId::TUTORIAL_CAMP, {{}, {}}}};
    }
    void TearDown() override {
        // Removed before the resets below, so nothing they log reaches the errors list.
        Engine::Log::RemoveListener(_token);
        Engine::Log::SetStderrEnabled(true);
        Engine::Runtime::Reset();
        // Starting a tutorial locks saving through static state, and the blocked-popup test ends
        // with one still running. Without this the lock would outlive the test.
        SaveLoadManager::UnlockSaving(true);
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        Engine::Resources::SetRoot(_savedRoot);
        std::filesystem::remove_all(_root);
    }
    // Writes a template of one object with one component. The key "Tests/CountedPopup" becomes
    // Resources/Tests/CountedPopup.json under the temporary root.
    void WriteTemplate(const std::string& key, const std::string& type) {
        auto path = _root / "Resources" / (key + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can load it.
        std::ofstream(path) << R"({"objects": [{"id": 1, "name": "T", "components": [{"type": ")" << type << R"("}]}]})";
    }
    // Replaces the manager's list rather than adding to it. Names are given without the "Tests/"
    // prefix, which is put on here to match the keys SetUp wrote.
    void Hold(std::vector<std::string> keys) {
        manager->Popups.clear();
        for (auto& k : keys) manager->Popups.push_back({"Tests/" + k});
    }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }

    PopupManager* manager = nullptr;
    UI::Tutorial::TutorialScreen* tutorial = nullptr;
    std::vector<std::string> errors;

private:
    std::filesystem::path _savedRoot, _root;
    Engine::Log::Token _token = 0;
};

TEST_F(PopupFrameTest, OnlyPopupsCountAsOpenAndClosingTwiceDoesNothing) {
    Hold({"CountedPopup", "IngameScreen"});
    int closed = 0;
    auto config = std::make_shared<PopupConfig>();
    config->OnClose = [&] { ++closed; };
    CountedPopup* first = PopupManager::GetPopup<CountedPopup>();
    CountedPopup* second = PopupManager::GetPopup<CountedPopup>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "every opening is a fresh copy";
    first->Init(config);
    second->Init(nullptr);
    // Two copies were handed out earlier, but the count reaches 2 through the two Init calls. A
    // null config is accepted for the second.
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 2);

    auto* screen = PopupManager::GetPopup<UI::Screens::IngameScreen>();
    ASSERT_NE(screen, nullptr);
    // The in-game screen comes from the same manager and opens through the same Init, yet leaves
    // the popup count at 2.
    screen->Init(nullptr);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 2);
    EXPECT_TRUE(UI::Screens::IngameScreen::IsOpened());
    UI::Screens::IngameScreen::Close();
    EXPECT_FALSE(UI::Screens::IngameScreen::IsOpened());
    UI::Screens::IngameScreen::Close();  // none open: nothing
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 2);

    first->ClosePopup();
    first->ClosePopup();
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 1);
    EXPECT_EQ(closed, 1);
    // Deinit called directly also lowers the count, from 1 to 0, without going through ClosePopup.
    second->Deinit();
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PopupFrameTest, OnlyATemplateOfExactlyTheTypeIsHandedOut) {
    Hold({"DerivedPopup"});
    EXPECT_EQ(PopupManager::GetPopup<CountedPopup>(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "Popup CountedPopup is not in PopupManager!");
    // The same list serves the exact type, so the null above came from the type comparison and not
    // from a template that failed to load.
    EXPECT_NE(PopupManager::GetPopup<DerivedPopup>(), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0) << "a copy counts only once opened";
}

TEST_F(PopupFrameTest, LoadingScreenCallsBackOnceAfterOneSecondAndClosesAFrameAfterClose) {
    Hold({"LoadingScreen"});
    int calls = 0;
    LoadingScreen::Close();  // none open: nothing
    LoadingScreen::SetAsyncOperationHandle(std::make_shared<Engine::AsyncOperation>());
    auto* screen = PopupManager::GetPopup<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    screen->Init(std::make_shared<UI::Screens::LoadingScreenConfig>([&] { ++calls; }));
    EXPECT_TRUE(LoadingScreen::IsOpened());
    EXPECT_EQ(screen->RealProgressPercent(), 0.0f) << "a handle given before the opening is not kept";
    // The callback has not run after 29 frames and has run once after 32, which brackets the
    // one-second mark.
    Step(29);
    EXPECT_EQ(calls, 0);
    Step(3);
    EXPECT_EQ(calls, 1);
    auto load = std::make_shared<Engine::AsyncOperation>();
    // Progress is a fraction here and a percentage on the screen: 0.4 reads as 40.
    load->SetProgress(0.4f);
    LoadingScreen::SetAsyncOperationHandle(load);
    EXPECT_FLOAT_EQ(screen->RealProgressPercent(), 40.0f);
    Step(60);
    EXPECT_EQ(calls, 1);

    LoadingScreen::Close();
    EXPECT_FALSE(LoadingScreen::IsOpened());
    EXPECT_TRUE(screen->IsOpen()) << "still shown in the frame of the call";
    // A handle turns false once its object is destroyed. The raw screen pointer must not be used
    // after the steps below.
    Engine::Handle<LoadingScreen> held(screen);
    Step(2);
    EXPECT_FALSE(held) << "closed and gone a frame later";
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0);
}

TEST_F(PopupFrameTest, CloseButtonsCloseOnceAndEmptyEntriesAreSkipped) {
    Hold({"CountedPopup"});
    auto* popup = PopupManager::GetPopup<CountedPopup>();
    ASSERT_NE(popup, nullptr);
    auto* button = Engine::GameObject::Create("Close", popup->transform())->AddComponent<Engine::Button>();
    // The empty entry comes first, so the popup has to get past it to reach the real button.
    popup->CloseButtons = {nullptr, button};
    int closed = 0;
    auto config = std::make_shared<PopupConfig>();
    config->OnClose = [&] { ++closed; };
    button->onClick.Add([] {});  // a listener the popup replaces
    popup->Init(config);
    EXPECT_EQ(button->onClick.Count(), 1u);
    button->Click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0);
    EXPECT_TRUE(button->onClick.Empty()) << "a second tap finds no listener";
    button->Click();
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupFrameTest, ABlockedPopupShowsNothingWhileATutorialRunsAndClosesWhenOneStarts) {
    Hold({"BlockedPopup", "CountedPopup"});
    int closed = 0;
    auto config = std::make_shared<PopupConfig>();
    config->OnClose = [&] { ++closed; };

    // Opened before the tutorial: its start closes it, running its close callback once.
    auto* open = PopupManager::GetPopup<BlockedPopup>();
    auto* plain = PopupManager::GetPopup<CountedPopup>();
    ASSERT_TRUE(open && plain);
    open->Init(config);
    plain->Init(nullptr);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 2);
    UI::Tutorial::TutorialScreen::Init(TutorialId::TUTORIAL_DIG_INTRO);
    EXPECT_TRUE(UI::Tutorial::TutorialScreen::IsAnyTutorialActive());
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());
    EXPECT_FALSE(open->IsOpen());
    EXPECT_TRUE(plain->IsOpen()) << "only blocked popups close";
    // The callback ran inside the tutorial's Init; no frame has been stepped since the popups
    // opened.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 1);

    // Opened while it runs: never shown, counted, filled or called back.
    Engine::Handle<BlockedPopup> refused(PopupManager::GetPopup<BlockedPopup>());
    ASSERT_TRUE(refused);
    refused->Init(config);
    EXPECT_FALSE(refused->IsOpen());
    EXPECT_EQ(refused->initialized, 0);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 1);
    // Closing a popup that did not open must leave both the count and the callback alone.
    refused->ClosePopup();
    EXPECT_EQ(closed, 1);
    Step(1);
    EXPECT_FALSE(refused) << "the refused copy leaves nothing behind";

    // A second start is refused; ending the tutorial unlocks saving, and a closed popup is
    // not called by later tutorials.
    UI::Tutorial::TutorialScreen::Init(TutorialId::TUTORIAL_CAMP);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Cannot run tutorial TUTORIAL_CAMP because tutorial TUTORIAL_DIG_INTRO is still running!");
    tutorial->DeinitTutorial();
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    UI::Tutorial::TutorialScreen::Init(TutorialId::TUTORIAL_CAMP);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(UI::Tutorial::TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CAMP);
}

}  // namespace
