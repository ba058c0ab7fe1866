// The generic dialogs on a loaded level: warnings, confirmations, the settings with their
// preferences and reclaim codes, the rate box.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Device.h"
#include "engine/Preferences.h"
#include "gamestate/commands/GameUi.h"
#include "engine/SystemServices.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/Dialogs/ChapterLockedPopup.h"
#include "ui/Popups/Dialogs/ConfirmPopup.h"
#include "ui/Popups/Dialogs/RateBoxPopup.h"
#include "ui/Popups/Dialogs/SettingsPopup.h"
#include "ui/Popups/Dialogs/SignPopup.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"
#include "frame/services/ServiceTable.h"

namespace {

using namespace UI::Popups;
namespace fs = std::filesystem;

// Checks the generic dialogs inside a loaded level. The tests open a dialog through PopupManager
// or the game's UI service, give it a config where they open it themselves, click its buttons and
// look at what changed in the player model, preferences, clipboard, opened pages or log. Clicks
// act before they return, so most results are checked without stepping; frames are stepped for
// screen taps, hide animations and level loads. Each test starts from a freshly loaded level, and
// loading it again within a test stands for a restart.
class DialogsTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Engine::SystemServices::ResetForTests();
        ToTheLevel();
    }
    void ToTheLevel() {
        PlayFirstLevel();
        if (HasFatalFailure()) return;
    }
    // Counts the popups that are open, not those that exist, since a closed popup can still be
    // found in the scene while it hides.
    template <class T>
    static int OpenCount() {
        int n = 0;
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) ++n;
        return n;
    }
    SettingsPopup::SettingsPopup* OpenSettings() {
        auto* settings = PopupManager::GetPopup<SettingsPopup::SettingsPopup>();
        settings->Init(std::make_shared<SettingsPopup::SettingsPopupConfig>());
        return settings;
    }
    // A code may close the settings by itself, as the level reset does, so they are closed here
    // only if still open. Each call therefore leaves them closed for the next one.
    void Redeem(const std::string& code) {
        auto* settings = OpenSettings();
        settings->ReclaimInputField->SetText(code);
        settings->ReclaimButton->Click();
        if (settings->IsOpen()) settings->ClosePopup();
    }
    // Looks the count up in the player model on each call, so values taken before and after an
    // action can be compared directly.
    static double Count(int id) { return AppContext::Models->PlayerModel->GetMaterialCountInInventory(id); }
};

TEST_F(DialogsTest, AWarningShowsItsTextsFiltersMaterialsAndRunsItsActionAfterClosing) {
    struct Case {
        bool force, devMode;
        std::vector<Definition::MaterialPair> materials;
        std::size_t rows;
        bool holderActive;
    };
    // Material 100 is left out of the list unless the config forces all materials or developer
    // mode is on. With 100 alone the list has no rows but its holder stays active, because the
    // holder depends on the materials given and not on the rows left after filtering.
    for (const Case& c : {Case{false, false, {{100, 5}, {200, 1}}, 1, true}, Case{true, false, {{100, 5}, {200, 1}}, 2, true},
                          Case{false, true, {{100, 5}, {200, 1}}, 2, true}, Case{false, false, {{100, 5}}, 0, true},
                          Case{false, false, {}, 0, false}}) {
        // A process-wide switch, set on each pass and turned off after the loop so that it does
        // not reach later tests.
        Constants::DEVELOPER_MODE = c.devMode;
        auto* popup = PopupManager::GetPopup<WarningPopup::WarningPopup>();
        auto config = std::make_shared<WarningPopup::WarningPopupConfig>();
        config->TitleText = "Title";
        config->MainText = "Main";
        config->Materials = c.materials;
        config->ForceShowAllMaterials = c.force;
        // Starts at -1 so that an action that did not run differs from one that ran and found no
        // open warning, which gives 0.
        int opensAfterClose = -1;
        config->ConfirmButtonClickedAction = [&] { opensAfterClose = OpenCount<WarningPopup::WarningPopup>(); };
        popup->Init(config);
        EXPECT_EQ(popup->TitleText->text, "Title");
        // The config sets no text for the button, so this is the default label.
        EXPECT_EQ(popup->ConfirmButtonText->text, "Ok");
        EXPECT_FALSE(popup->CloseButton->activeSelf()) << "the confirm button is the way out";
        EXPECT_EQ(popup->MaterialsHolder->transform()->childCount(), static_cast<int>(c.rows));
        EXPECT_EQ(popup->MaterialsHolder->activeSelf(), c.holderActive);
        popup->ConfirmButton->Click();
        EXPECT_EQ(opensAfterClose, 0) << "the action runs once the popup has closed";
    }
    Constants::DEVELOPER_MODE = false;

    // The game state's warnings open this popup.
    Service<Commands::IGameUi>().OpenWarningPopup("Not enought materials!", "You don't have enought fame!");
    // Exactly one, because each warning from the loop was closed by its own confirm button.
    EXPECT_EQ(OpenCount<WarningPopup::WarningPopup>(), 1);
}

TEST_F(DialogsTest, AConfirmationWithoutAnActionStaysOpenAndOneWithAnActionGetsItsArguments) {
    auto* popup = PopupManager::GetPopup<ConfirmPopup::ConfirmPopup>();
    popup->Init(std::make_shared<ConfirmPopup::ConfirmPopupConfig>());
    // Without an action the click writes a log line and leaves the dialog open, so the test has to
    // close it itself before asking for the next one.
    popup->ConfirmButton->Click();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_NE(LineOf("You have empty confirm action!"), -1);
    popup->ClosePopup();

    popup = PopupManager::GetPopup<ConfirmPopup::ConfirmPopup>();
    auto config = std::make_shared<ConfirmPopup::ConfirmPopupConfig>();
    int got = 0;
    config->ConfirmArgs = {std::any(7)};
    // The arguments travel as std::any, so the receiver must ask for the exact stored type: the 7
    // went in as an int, and any_cast to another type would throw. at(0) throws too if the list
    // arrives empty.
    config->ConfirmAction = [&](const std::vector<std::any>& args) { got = std::any_cast<int>(args.at(0)); };
    popup->Init(config);
    popup->ConfirmButton->Click();
    EXPECT_EQ(got, 7);
    EXPECT_FALSE(popup->IsOpen());
    // The listener is gone after closing, so another click on this button cannot run the old
    // action again.
    EXPECT_TRUE(popup->ConfirmButton->onClick.Empty());
}

TEST_F(DialogsTest, SettingsSwitchThePreferencesAtOnceAndShowTheDeviceId) {
    Sounds::SoundManager* sounds = AppContext::SoundManager.Get();
    ASSERT_NE(sounds, nullptr);
    auto* settings = OpenSettings();
    EXPECT_TRUE(settings->CheckboxGameAudio->isOn()) << "an absent key counts as on";
    EXPECT_TRUE(sounds->gameObject()->activeSelf());
    EXPECT_EQ(settings->DeviceIdText->text, "Device Id: " + Engine::Device::UniqueId());
    // The toggle acts through its change listener, with no save button in between: the sound
    // object is switched off and the preference is written within this call.
    settings->CheckboxGameAudio->SetIsOn(false);
    EXPECT_FALSE(sounds->gameObject()->activeSelf()) << "music and sounds stop at once";
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Engine::Preferences::GetInt("setting_game_audio", -1), 0);
    EXPECT_FALSE(Constants::IsSettingGameAudioEnabled());
    settings->CheckboxCameraTilt->SetIsOn(false);
    EXPECT_EQ(Engine::Preferences::GetInt("setting_camera_tilt", -1), 0);
    settings->DeviceIdButton->Click();
    // The clipboard gets the bare id, without the label shown in front of it on screen.
    EXPECT_EQ(Engine::SystemServices::ClipboardText(), Engine::Device::UniqueId());
    settings->ClosePopup();
    // Closing removes the listener, so a later change of this toggle cannot write the preference
    // through the closed dialog.
    EXPECT_TRUE(settings->CheckboxGameAudio->onValueChanged.Empty());

    auto* again = OpenSettings();
    EXPECT_FALSE(again->CheckboxGameAudio->isOn()) << "reopened, the toggle shows the stored setting";
}

TEST_F(DialogsTest, AUseOnceCodeWorksOnceAlsoAcrossRestartsAndUnknownCodesDoNothing) {
    const double gems = Count(2);
    Redeem("haunted-welcome");  // case matters
    Redeem("");
    // One check covers both calls: neither the lower-case spelling nor the empty text may change
    // the gem count.
    EXPECT_EQ(Count(2), gems);
    Redeem("HAUNTED-WELCOME");
    EXPECT_EQ(Count(2), gems + 20);
    EXPECT_EQ(OpenCount<RewardsPopup>(), 1) << "the rewards are shown";
    // The used mark is a preference named after the code. It is kept apart from the level, which
    // is how it can outlast a restart.
    EXPECT_EQ(Engine::Preferences::GetInt("reclaim__HAUNTED-WELCOME"), 1);
    Redeem("HAUNTED-WELCOME");
    EXPECT_EQ(Count(2), gems + 20);
    // Searches the log for the code followed by a closing quote, so a line that quotes what the
    // player typed fails the test.
    for (const auto& line : lines) EXPECT_EQ(line.find("HAUNTED-WELCOME\""), std::string::npos) << line;

    ToTheLevel();  // a restart
    // Counted afresh, because the restart may bring back a different amount of gems. What matters
    // is that the code adds nothing to it.
    const double afterRestart = Count(2);
    Redeem("HAUNTED-WELCOME");
    EXPECT_EQ(Count(2), afterRestart);
}

TEST_F(DialogsTest, AResetCodeRestartsTheLevelWithoutSavingIt) {
    auto* level = AppContext::Models->LevelsModel->CurrentLevel.get();
    // Marks the running level with progress that its designed start does not have. If the reset
    // saved first or kept the old state, the 5 would show up later.
    level->TilesDigCount = 5;
    const fs::path levelFile = SaveFile("levels/demo_01");
    const bool existed = fs::exists(levelFile);
    // last_write_time throws for a file that is not there, so a level without a save gets an empty
    // stamp, and the time is compared only if the file existed.
    const auto stamp = existed ? fs::last_write_time(levelFile) : fs::file_time_type{};
    const int before = CountOf("StartGameLevel 'demo_01' ");
    Redeem("RESET-ROOM");
    EXPECT_EQ(CountOf("StartGameLevel 'demo_01' "), before + 1);
    EXPECT_EQ(OpenCount<SettingsPopup::SettingsPopup>(), 0) << "the settings closed";
    EXPECT_TRUE(UI::Screens::LoadingScreen::IsOpened());
    // The manager is fetched again on every step and may be null while the level is being
    // replaced. Waiting for the loading screen alone is not enough; the level must also report
    // that it is ready.
    ASSERT_TRUE(StepUntil([] {
        auto* hub = AppContext::LevelManager.Get();
        return !UI::Screens::LoadingScreen::IsOpened() && hub != nullptr && hub->IsLevelReady();
    }));
    // Reads the current level from the model again, since the pointer taken at the start belongs
    // to the level before the restart.
    EXPECT_EQ(AppContext::Models->LevelsModel->CurrentLevel->TilesDigCount, 0) << "from its designed start";
    EXPECT_EQ(fs::exists(levelFile), existed);
    if (existed) {
        EXPECT_EQ(fs::last_write_time(levelFile), stamp) << "nothing was saved first";
    }
    EXPECT_FALSE(Engine::Preferences::HasKey("reclaim__RESET-ROOM")) << "not a use-once code";
}

TEST_F(DialogsTest, TheRateBoxYesGrantsThanksAndOpensTheStorePageWhenTheThanksClose) {
    const double gems = Count(2);
    Service<Commands::IGameUi>().OpenRateBoxPopup();
    auto* box = Find<RateBoxPopup::RateBoxPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->RewardInfo->ProgressText->text, "x10");
    box->YesButton->Click();
    EXPECT_EQ(Count(2), gems + 10);
    // Yes moves the next rating date to the largest value there is, so it cannot come due.
    EXPECT_EQ(AppContext::Models->PlayerModel->NextRateBoxAt, DateTime::MaxValue());
    RewardsPopup* thanks = nullptr;
    for (auto* popup : Engine::SceneManager::FindObjectsOfType<RewardsPopup>())
        if (popup->IsOpen()) thanks = popup;
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->Config()->Title, "Thank you!");
    // The page has to wait for the thanks dialog. Opening it straight away would take the player
    // out of the game before seeing the reward.
    EXPECT_TRUE(Engine::SystemServices::OpenedUrls().empty());
    thanks->ClosePopup();
    ASSERT_EQ(Engine::SystemServices::OpenedUrls().size(), 1u);
    EXPECT_EQ(Engine::SystemServices::OpenedUrls()[0], RateBoxPopup::RateBoxPopup::StorePageUrl());
    EXPECT_NE(LineOf("Open URL: " + RateBoxPopup::RateBoxPopup::StorePageUrl()), -1);

    Service<Commands::IGameUi>().OpenRateBoxPopup();
    for (auto* popup : Engine::SceneManager::FindObjectsOfType<RateBoxPopup::RateBoxPopup>())
        if (popup->IsOpen()) popup->NoButton->Click();
    EXPECT_EQ(OpenCount<RateBoxPopup::RateBoxPopup>(), 0);
    EXPECT_EQ(Count(2), gems + 10) << "no only closes";
}

// A second tap on a closing dialog, by the button or on screen, acts no more.
TEST_F(DialogsTest, ADialogActsOncePerOpeningHoweverOftenItIsTapped) {
    int confirmed = 0;
    auto* warning = PopupManager::GetPopup<WarningPopup::WarningPopup>();
    auto config = std::make_shared<WarningPopup::WarningPopupConfig>();
    config->ConfirmButtonClickedAction = [&] { ++confirmed; };
    warning->Init(config);
    // Lets the dialog finish appearing, so the rectangle read next is where the button stays and a
    // tap there reaches it.
    Step(10);  // shown
    Engine::Rect ok = *Engine::ScreenRectOf(*warning->ConfirmButton->GetComponent<Engine::RectTransform>());
    // A press and its release are one step apart, as a tap on screen would be. The second tap
    // falls on the same place while the dialog is hiding.
    for (int tap = 0; tap < 2; ++tap) {
        Engine::Input::FeedPointerPress(ok.center());
        Step();
        Engine::Input::FeedPointerRelease(ok.center());
        Step();
    }
    EXPECT_EQ(confirmed, 1) << "tapped twice during its hide";
    // Calls the button directly, past the pointer input, so the guard has to be in the dialog and
    // not just in what the screen lets through.
    warning->ConfirmButton->Click();
    EXPECT_EQ(confirmed, 1) << "clicked once more";

    using Answer = UI::Popups::RateBoxPopup::RateBoxPopup;
    struct Case {
        const char* answer;
        // The lambdas below capture nothing, so they convert to plain function pointers and a case
        // can name its button before a box exists.
        Engine::Button* (*button)(Answer&);
    };
    const Case cases[] = {
        {"No", [](Answer& box) { return box.NoButton.Get(); }},
        {"Ask", [](Answer& box) { return box.AskButton.Get(); }},
        {"Yes", [](Answer& box) { return box.YesButton.Get(); }},
    };
    for (const Case& c : cases) {
        Service<Commands::IGameUi>().OpenRateBoxPopup();
        Answer* box = nullptr;
        for (auto* popup : Engine::SceneManager::FindObjectsOfType<Answer>())
            if (popup->IsOpen()) box = popup;
        ASSERT_NE(box, nullptr) << c.answer;
        Engine::Button* button = c.button(*box);
        button->Click();
        // Counted after the first click, so the reward for Yes is already included and any further
        // rise comes from the second click.
        const double gems = Count(2);
        // An arbitrary date that no answer would choose. If the second click were handled, it
        // would write over this mark.
        const DateTime marked(12345, DateTimeKind::Utc);
        AppContext::Models->PlayerModel->NextRateBoxAt = marked;
        button->Click();
        EXPECT_EQ(AppContext::Models->PlayerModel->NextRateBoxAt, marked) << c.answer << ": answered twice";
        EXPECT_EQ(Count(2), gems) << c.answer << ": rewarded twice";
        // Yes leaves a thanks dialog open. It is closed and given time to hide so that the next
        // case starts with no dialog on screen.
        for (auto* popup : Engine::SceneManager::FindObjectsOfType<RewardsPopup>())
            if (popup->IsOpen()) popup->ClosePopup();
        Step(10);
    }
}

TEST_F(DialogsTest, TheSignRunsItsCallbackWhileClosingAndTheChapterNoticeNamesItsQuestline) {
    auto* sign = PopupManager::GetPopup<SignPopup::SignPopup>();
    auto config = std::make_shared<SignPopup::SignPopupConfig>();
    config->Text = "Beware of the dog";
    std::vector<std::string> order;
    config->OnCloseCallback = [&] { order.push_back("sign"); };
    config->OnClose = [&] { order.push_back("popup"); };
    sign->Init(config);
    EXPECT_EQ(sign->Text->text, "Beware of the dog");
    sign->ClosePopup();
    // Both callbacks run inside ClosePopup, the sign's own before the general one, so code in the
    // second can rely on the first having run.
    EXPECT_EQ(order, (std::vector<std::string>{"sign", "popup"}));

    const auto& definitions = *AppContext::Definitions;
    // Takes the last chapter of the table, which needs at least one entry; on an empty table the
    // index would be below zero.
    const auto& chapter = definitions.ChapterTable().At(definitions.ChapterTable().Count() - 1);
    const auto* questline = definitions.GetFirstDefinitionInChapter(chapter.Id);
    ASSERT_NE(questline, nullptr);
    auto* locked = PopupManager::GetPopup<ChapterLockedPopup::ChapterLockedPopup>();
    auto lockedConfig = std::make_shared<ChapterLockedPopup::ChapterLockedPopupConfig>();
    lockedConfig->ChapterId = chapter.Id;
    locked->Init(lockedConfig);
    // The title joins the chapter's number with the title of the first questline in that chapter,
    // so the chapter id in the config is all the dialog needs to be given.
    EXPECT_EQ(locked->TitleText->text, "Chapter " + std::to_string(chapter.Id) + " - " + questline->TitleText);
    EXPECT_EQ(locked->FameRequeredText->text, std::to_string(chapter.FameReq));
}

}  // namespace
