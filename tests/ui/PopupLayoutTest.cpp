// The popups of play laid out at the window shapes players use, over the first level: each
// one's buttons and texts on screen, no two buttons over each other, and each button taking
// its own taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/definitions/Definitions.h"
#include "tests/app/GameFlowFixture.h"
#include "tests/ui/LayoutTestSupport.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/EnergyLab/EnergyLabDetailPopup.h"
#include "ui/Popups/EnergyLab/EnergyLabPopup.h"
#include "ui/Popups/EnergyLab/SpiritSummonPopup.h"
#include "ui/Popups/ChestFoundPopup/ChestFoundPopupBehaviour.h"
#include "ui/Popups/CombinationLock/CombinationLockPopup.h"
#include "ui/Popups/FamePopupBehaviour.h"
#include "ui/Popups/Museum/InventoryPopup.h"
#include "ui/Popups/Museum/MuseumPopupBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/DailyPuzzleChallangePopup.h"
#include "ui/Popups/Quests/QuestPopup.h"
#include "ui/Popups/Quests/QuestlinePopup.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/Shop/OutOfEnergyPopup.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Popups/Shop/SpecialOfferPopup.h"
#include "ui/Popups/Trailer/TrailerPopup.h"
#include "ui/Popups/Trailer/TrailerPopupConfig.h"
#include "ui/Popups/TreasureHouse/TreasureHousePopupBehaviour.h"

namespace {
namespace popup_layout_test {

using namespace UI::Popups;

using LayoutTest::Overlap;
using LayoutTest::PathOf;

// An element of a scroll list shows only inside the list's viewport: one scrolled out of it is
// not laid out wrong.
bool ScrolledOut(const Engine::Component& element, const Engine::Rect& r) {
    // The walk starts at the parent, so a scroll list is not measured against itself. The nearest
    // list above the element decides the answer; lists further out are not looked at.
    for (const Engine::Transform* t = element.transform()->parent(); t != nullptr; t = t->parent()) {
        auto* scroll = t->gameObject()->GetComponent<Engine::ScrollRect>();
        if (scroll == nullptr) continue;
        // A list without a viewport of its own clips to its own rectangle.
        const Engine::RectTransform* view = scroll->viewport ? scroll->viewport.Get() : t->gameObject()->GetComponent<Engine::RectTransform>();
        auto v = view ? Engine::ScreenRectOf(*view) : std::nullopt;
        // An element counts as scrolled out unless it lies wholly inside the view, with half a
        // pixel of slack. For a view spanning x 100 to 500, an element spanning 480 to 520 is out
        // because 520 exceeds 500.5. When the view has no screen rectangle the element counts as
        // shown, so it stays in the checks.
        return v && !(r.xMin() >= v->xMin() - 0.5f && r.xMax() <= v->xMax() + 0.5f && r.yMin() >= v->yMin() - 0.5f &&
                      r.yMax() <= v->yMax() + 0.5f);
    }
    return false;
}

// Under a group faded out or closed to taps, as an objective line with nothing to show is.
bool Hidden(const Engine::Component& element) {
    // Unlike ScrolledOut, this begins with the element's own object. One closed group anywhere
    // above is enough, even if groups nearer the element are open.
    for (const Engine::Transform* t = element.transform(); t != nullptr; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<Engine::CanvasGroup>(); group && (group->alpha <= 0.0f || !group->blocksRaycasts))
            return true;
    return false;
}

// One way to open a popup. The name labels failures in the trace, and open returns nullptr when
// the popup could not be had, which the test turns into a failure.
struct Opener {
    const char* name;
    std::function<PopupBase*()> open;
};

// Builds the list of popups to check. The lambdas read AppContext when they are called, not when
// the list is built, so they act on the level started for the current window shape. Most follow
// one pattern: fetch a copy, Init it if there is one, and pass the pointer on, null included.
std::vector<Opener> Openers() {
    return {
        {"shop", [] { return static_cast<PopupBase*>(Shop::ShopPopupBehaviour::Open(1)); }},
        {"rewards",
         [] {
             auto* popup = PopupManager::GetPopup<RewardsPopup>();
             if (popup)
                 popup->Init(std::make_shared<RewardsPopupConfig>("Quest Complete", std::vector<Definition::MaterialPair>{{1, 40}, {2, 5}},
                                                                  true, RewardsPopupConfig::RewardCause::QuestCompleted, ""));
             return static_cast<PopupBase*>(popup);
         }},
        {"chest found",
         [] {
             // Its first copy starts the chest tutorial, whose panel lies over the buttons.
             AppContext::Models->PlayerModel->FinishedTutorialId(TutorialId::TUTORIAL_CHEST_FOUND);
             // Fetched after the tutorial is marked finished; in the other order the copy would
             // already have started it.
             auto* popup = PopupManager::GetPopup<ChestFoundPopupBehaviour>();
             if (popup) popup->Init(std::make_shared<ChestFoundPopupConfig>(AppContext::Definitions->GetChestDefinition(1), false));
             return static_cast<PopupBase*>(popup);
         }},
        {"quest",
         [] {
             auto* popup = PopupManager::GetPopup<QuestPopup>();
             auto config = std::make_shared<QuestPopupConfig>();
             config->QuestId = 201;
             if (popup) popup->Init(config);
             return static_cast<PopupBase*>(popup);
         }},
        {"questline",
         [] {
             auto* popup = PopupManager::GetPopup<QuestlinePopup>();
             auto config = std::make_shared<QuestlinePopupConfig>();
             config->QuestlineId = 20;
             if (popup) popup->Init(config);
             return static_cast<PopupBase*>(popup);
         }},
        {"daily puzzle",
         [] {
             auto* popup = PopupManager::GetPopup<DailyPuzzleChallangePopup>();
             auto config = std::make_shared<DailyPuzzleChallangePopupConfig>();
             config->DailyPuzzleChallangeId = 1;
             if (popup) popup->Init(config);
             return static_cast<PopupBase*>(popup);
         }},
        {"fame",
         [] {
             auto* popup = PopupManager::GetPopup<FamePopupBehaviour>();
             if (popup) popup->Init(std::make_shared<PopupConfig>());
             return static_cast<PopupBase*>(popup);
         }},
        {"special offer",
         [] {
             // Relies on the shop holding at least one offer at this point. An empty list gives
             // nullptr, so the test fails instead of passing the popup over.
             const auto& offers = AppContext::Models->ShopModel->Offers;
             return static_cast<PopupBase*>(offers.empty() ? nullptr : Shop::SpecialOfferPopup::Open(offers.front()));
         }},
        {"out of energy", [] { return static_cast<PopupBase*>(Shop::OutOfEnergyPopup::Open()); }},
        {"energy lab", [] { return static_cast<PopupBase*>(SpiritChangePopup::EnergyLabPopup::Open()); }},
        {"energy lab slot",
         [] {
             auto* popup = PopupManager::GetPopup<SpiritChangeDetailPopup::EnergyLabDetailPopup>();
             auto config = std::make_shared<SpiritChangeDetailPopup::EnergyLabDetailPopupConfig>();
             config->SlotDefinitionId = 1;
             if (popup) popup->Init(config);
             return static_cast<PopupBase*>(popup);
         }},
        {"summoning circle", [] { return static_cast<PopupBase*>(SpiritSummonPopup::SpiritSummonPopup::Open(false)); }},
        {"treasure house",
         [] {
             // The material is added before the popup is made and is not taken back, so openers
             // later in the list run with the changed player.
             AppContext::Models->PlayerModel->AddMaterialToInventory(600, 1, false, false);
             auto* popup = PopupManager::GetPopup<ThreasureHousePopup::TreasureHousePopupBehaviour>();
             if (popup) popup->Init(std::make_shared<PopupConfig>());
             return static_cast<PopupBase*>(popup);
         }},
        {"trailer",
         [] {
             auto* popup = PopupManager::GetPopup<TrailerPopup::TrailerPopup>();
             auto config = std::make_shared<TrailerPopup::TrailerPopupConfig>();
             config->TrailerId = 1;
             if (popup) popup->Init(config);
             return static_cast<PopupBase*>(popup);
         }},
        {"combination lock",
         [] {
             auto* popup = PopupManager::GetPopup<CombinationLockPopup>();
             if (popup) popup->Init(std::make_shared<CombinationLockPopupConfig>());
             return static_cast<PopupBase*>(popup);
         }},
        {"museum",
         [] {
             auto* popup = PopupManager::GetPopup<MuseumPopup::MuseumPopupBehaviour>();
             if (popup) popup->Init(std::make_shared<PopupConfig>());
             return static_cast<PopupBase*>(popup);
         }},
        {"inventory",
         [] {
             auto* popup = PopupManager::GetPopup<InventoryPopup::InventoryPopup>();
             if (popup) popup->Init(std::make_shared<InventoryPopup::InventoryPopupConfig>());
             return static_cast<PopupBase*>(popup);
         }},
    };
}

// Names the suite. PlayFirstLevel, Step and the errors list used below come from the base fixture.
class PopupLayout : public GameFlow::GameFlowTest {};

// For each window shape the first level is started and the popups are opened one at a time over
// it. Each is measured after it settles, then closed before the next, so the rectangles and taps
// belong to a single popup.
TEST_F(PopupLayout, EveryPopupsButtonsAndTextsAreOnScreenAndNoTwoButtonsOverlapAtEveryShape) {
    struct Shape {
        const char* name;
        int width, height;
    };
    // Width over height runs from 1.33 through 1.78 to about 2.37, so layouts are tried both
    // cramped and stretched sideways.
    const Shape shapes[] = {{"4:3", 1024, 768}, {"16:9", 1920, 1080}, {"21:9", 2560, 1080}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        PlayFirstLevel(shape.width, shape.height);
        // A fatal assertion inside PlayFirstLevel returns from that function alone, so the failure
        // has to be picked up here to stop the test.
        ASSERT_FALSE(HasFatalFailure());
        for (const Opener& opener : Openers()) {
            SCOPED_TRACE(opener.name);
            PopupBase* popup = opener.open();
            ASSERT_NE(popup, nullptr);
            Step(30);  // the show animations end
            // Layout is brought up to date before the rectangles are read; otherwise they could
            // still describe an earlier state.
            Engine::Canvas::ForceUpdateCanvases();
            ASSERT_TRUE(popup->IsOpen());

            std::vector<std::pair<std::string, Engine::Rect>> buttons;
            for (Engine::Button* button : popup->GetComponentsInChildren<Engine::Button>()) {
                auto* rect = button->GetComponent<Engine::RectTransform>();
                // A button with no RectTransform or no screen rectangle is left out, as is one
                // scrolled out of its list.
                if (auto r = rect ? Engine::ScreenRectOf(*rect) : std::nullopt)
                    if (!ScrolledOut(*button, *r)) buttons.emplace_back(PathOf(button->gameObject()), *r);
            }
            // Without this, a popup in which no button was found would pass the loops below with
            // nothing checked.
            EXPECT_GE(buttons.size(), 1u);
            // Texts are appended to a copy of the buttons. Both must be on screen, but the overlap
            // check uses buttons alone, since a label normally lies on its button.
            std::vector<std::pair<std::string, Engine::Rect>> shown = buttons;
            for (Engine::Text* text : popup->GetComponentsInChildren<Engine::Text>()) {
                // An empty text draws nothing, so its position does not matter.
                if (text->text.empty()) continue;
                auto* rect = text->GetComponent<Engine::RectTransform>();
                if (auto r = rect ? Engine::ScreenRectOf(*rect) : std::nullopt)
                    if (!ScrolledOut(*text, *r)) shown.emplace_back(PathOf(text->gameObject()), *r);
            }
            for (const auto& [name, r] : shown) {
                // Half a pixel of slack absorbs rounding: at a width of 1024, a right edge of
                // 1024.5 passes and one of 1025 fails.
                EXPECT_GE(r.xMin(), -0.5f) << name;
                EXPECT_GE(r.yMin(), -0.5f) << name;
                EXPECT_LE(r.xMax(), shape.width + 0.5f) << name;
                EXPECT_LE(r.yMax(), shape.height + 0.5f) << name;
            }
            // The inner loop starts past i, so each pair is compared once and no button with
            // itself; four buttons give six comparisons.
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second)) << buttons[i].first << " and " << buttons[j].first;
            // A button's middle takes its own taps: nothing of the popup lies over it.
            for (Engine::Button* button : popup->GetComponentsInChildren<Engine::Button>()) {
                // The buttons are walked again because the taps need the component, while the list
                // above kept paths and rectangles. Hidden is applied here alone, so a faded button
                // still has to be on screen and clear of others.
                auto* rect = button->GetComponent<Engine::RectTransform>();
                auto r = rect ? Engine::ScreenRectOf(*rect) : std::nullopt;
                if (!r || ScrolledOut(*button, *r) || Hidden(*button)) continue;
                // The tap goes to the centre: a button at x 100 with width 50 is tapped at 125.
                const auto hits = Engine::EventSystem::RaycastAll({r->x + r->width * 0.5f, r->y + r->height * 0.5f});
                ASSERT_FALSE(hits.empty()) << PathOf(button->gameObject());
                // The front hit is the one that would receive the tap. Asking for descent from the
                // button lets a hit on its own label or icon count.
                EXPECT_TRUE(hits.front().gameObject->transform()->IsChildOf(button->transform()))
                    << PathOf(hits.front().gameObject) << " takes the taps of " << PathOf(button->gameObject());
            }
            popup->ClosePopup();
            // Gives the closing time to finish before the next popup is opened and tapped.
            Step(15);
        }
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace popup_layout_test
}  // namespace
