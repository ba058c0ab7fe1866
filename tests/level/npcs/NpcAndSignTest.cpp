// NPCs and signs on the 5x5 level with a recording talk UI: rewards once per state rise, the
// state switch, the saving lock around every talk and sign, first-open lists across a reload.
#include <optional>

#include "frame/services/ServiceTable.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/commands/level/StateCommands.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/player/PlayerModel.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/npcs/LevelSignBehaviour.h"
#include "tests/gamestate/models/player/PlayerTestSupport.h"
#include "tests/level/PuzzleTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using Strings = std::vector<std::string>;

// Keeps the close callback instead of running it, so a test can look at the state between the
// opening and the end of a talk. With Opens false the popup calls return false and the callback is
// dropped, but the text is still recorded.
class RecordingTalkUi : public ILevelTalkUi {
public:
    bool Opens = true;
    // Belongs to the last popup that opened. Opening another one before Close() overwrites it, and
    // the earlier callback then never runs.
    std::function<void()> PendingClose;
    std::vector<std::string> Shown;
    bool OpenSpeechPopup(const std::vector<TextData>& pages, bool, std::function<void()> onClose) override {
        for (const auto& p : pages) Shown.push_back("popup " + p.GetFinalText());
        if (Opens) PendingClose = std::move(onClose);
        return Opens;
    }
    bool OpenSignPopup(const std::string& text, std::function<void()> onClose) override {
        Shown.push_back("sign " + text);
        if (Opens) PendingClose = std::move(onClose);
        return Opens;
    }
    void ShowSpeechBubble(const Engine::Vector3&, const std::vector<TextData>& pages) override {
        for (const auto& p : pages) Shown.push_back("bubble " + p.GetFinalText());
    }
    Engine::GameObject* CreateEmoticonBubble(const Engine::Vector3&, NpcEmoticon, LevelNPCBehaviour*) override {
        return Engine::GameObject::Create("Emoticon");
    }
    bool OpenCombinationLockPopup(const CombinationLockPopupConfig&) override { return Opens; }
    std::string GetCombination() override { return {}; }
    void Close() {
        // The member is emptied before the call, so a callback that opens a further popup can
        // store its own, and a second Close() does nothing.
        auto close = std::exchange(PendingClose, {});
        if (close) close();
    }
};

class NpcAndSignTest : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // The models are built from the definitions, so these have to be set first.
        AppContext::Definitions = PlayerTest::MakeDefinitions();
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
        installedUi.emplace(&ui);
    }
    void TearDown() override {
        // The UI is taken out before the base fixture is torn down, the reverse of the order in
        // SetUp.
        installedUi.reset();
        // The lock is reached through static calls and does not belong to the fixture, so a test
        // that stops while locked must not pass it on to the next one.
        SaveLoadManager::UnlockSaving(true);
        PuzzleFixture::TearDown();
    }
    // Builds an NPC with three states, each with one page and one journalled close action. The
    // rewards for states 0, 1 and 2 are none, 10 and 20 of material 100, the one Coins() counts.
    LevelNPCBehaviour* Npc(const std::string& name) {
        auto* npc = Place<LevelNPCBehaviour>(name, {2, 0, 2});
        npc->UID = name;
        npc->Content = std::make_shared<ContentNPC>(name);
        for (int i = 0; i < 3; ++i) {
            NpcState state;
            TextData page;
            page.Text = "state " + std::to_string(i);
            state.TextData.push_back(page);
            state.ActionsOnClose.emplace_back(Action(name + " closed " + std::to_string(i)));
            if (i > 0) state.Rewards.push_back({100, 10 * i});
            npc->States.push_back(state);
        }
        return npc;
    }
    double Coins() const { return AppContext::Models->PlayerModel->GetMaterialCountInInventory(100); }

    Sessions sessions;
    RecordingTalkUi ui;
    std::optional<ScopedService<ILevelTalkUi>> installedUi;
};

TEST_F(NpcAndSignTest, RewardsAreGrantedOncePerStateRise) {
    auto* npc = Npc("Npc");
    Step();
    npc->InteractUse();
    ui.Close();
    EXPECT_EQ(Coins(), 0.0) << "state 0 has no rewards";

    Commands::Level::NPCSetStateCommand{npc, *npc->Content, 1};
    npc->InteractUse();
    ui.Close();
    npc->InteractUse();
    ui.Close();
    EXPECT_EQ(Coins(), 10.0) << "talking again in the same state grants nothing";

    Commands::Level::NPCSetStateCommand{npc, *npc->Content, 2};
    npc->InteractUse();
    ui.Close();
    // 10 from state 1 and 20 from state 2, each granted once.
    EXPECT_EQ(Coins(), 30.0);
    EXPECT_EQ(npc->Content->StatesLastIndex, 2);
    EXPECT_EQ(ui.Shown, (Strings{"popup state 0", "popup state 1", "popup state 1", "popup state 2"}));
}

TEST_F(NpcAndSignTest, TheSavingLockReturnsToItsPriorValueAfterEveryTalkAndSignAlsoWithoutAPopup) {
    auto* npc = Npc("Npc");
    // A bubble has no close callback, so the talk in state 1 has to finish, and release the lock,
    // within InteractUse() itself.
    npc->States[1].IsInBubble = true;
    auto* sign = Place<LevelSignBehaviour>("Sign", {1, 0, 1});
    sign->UID = "Sign";
    sign->Content = std::make_shared<ContentSign>("Sign");
    Step();
    ASSERT_FALSE(SaveLoadManager::IsLockedSaving());

    npc->InteractUse();
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving()) << "locked while the popup is open";
    ui.Close();
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());

    Commands::Level::NPCSetStateCommand{npc, *npc->Content, 1};
    npc->InteractUse();  // bubble: both halves in one call
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());

    ui.Opens = false;
    SaveLoadManager::LockSaving();  // a sequence holds the lock already
    Commands::Level::NPCSetStateCommand{npc, *npc->Content, 2};
    npc->InteractUse();
    sign->InteractUse();
    // Fails if a talk or sign whose popup did not open releases the outer lock instead of putting
    // back the value it found.
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());
    SaveLoadManager::UnlockSaving(false);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving()) << "the popups that could not open left no lock behind";
}

TEST_F(NpcAndSignTest, ASignsFirstListsRunOnceAlsoAfterTheLevelIsEnteredAgain) {
    // Behaviour and ContentSign are both new on each call, so only the repeated name and UID tie
    // the second sign to what the first one already ran.
    auto make = [&] {
        auto* sign = Place<LevelSignBehaviour>("Sign", {1, 0, 1});
        sign->UID = "Sign";
        sign->Content = std::make_shared<ContentSign>("Sign");
        sign->ActionsOnFirstOpen.emplace_back(Action("first open"));
        sign->ActionsOnFirstClose.emplace_back(Action("first close"));
        sign->ActionsOnOpen.emplace_back(Action("open"));
        sign->ActionsOnClose.emplace_back(Action("close"));
        return sign;
    };
    auto* sign = make();
    Step();
    sign->InteractUse();
    ui.Close();
    sign->InteractUse();
    ui.Close();
    EXPECT_EQ(TakeJournal(), (Strings{"first open", "open", "first close", "close", "open", "close"}));

    // The old sign has to be gone at once, because its successor takes the same cell and UID.
    Engine::DestroyImmediate(sign->gameObject());
    auto* again = make();
    Step();
    again->InteractUse();
    ui.Close();
    EXPECT_EQ(TakeJournal(), (Strings{"open", "close"}));
}

}  // namespace
}  // namespace LevelTest
