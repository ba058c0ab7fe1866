/*
 * Registers the user interface's component classes by calling the static RegisterType of each, one
 * after another. The calls are plain statements, so the order is the order written here and does
 * not depend on static initialisation across source files. Nothing is returned or kept locally;
 * the effect lies in what each RegisterType does. Each component header included above has one
 * matching call below, so adding a component takes both an include and a call. The group comments
 * are for reading only, and some related classes sit in different groups.
 */
#include "ui/UiComponentTypes.h"

#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Components/CanvasAspectMatcher.h"
#include "ui/Components/OnlyInDevModeBehaviour.h"
#include "ui/Components/ScriptableSequenceBehaviour.h"
#include "ui/Components/ScriptableSequenceElementBehaviour.h"
#include "ui/Components/ScriptableSequenceFadeInBehaviour.h"
#include "ui/Components/ScriptableSequenceIntegerValueBehaviour.h"
#include "ui/Components/ScriptableSequenceScaleBounceBehaviour.h"
#include "ui/Components/SnapScrollBehaviour.h"
#include "ui/Components/SnapScrollHorizontalBehaviour.h"
#include "ui/Components/SnapScrollVerticalBehaviour.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Components/TextWriterAnimBehaviour.h"
#include "ui/Popups/EnergyLab/EnergyLabCardAnimatorBehaviour.h"
#include "ui/Popups/EnergyLab/EnergyLabDetailPopup.h"
#include "ui/Popups/EnergyLab/EnergyLabPopup.h"
#include "ui/Popups/EnergyLab/SpiritCardSlotBehaviour.h"
#include "ui/Popups/EnergyLab/SpiritSummonPopup.h"
#include "ui/Popups/EnergyLab/SummonCardPricePanelBehaviour.h"
#include "ui/Popups/EnergyLab/SummonCircleCardBehaviour.h"
#include "ui/Popups/CombinationLock/CombinationLockBehaviour.h"
#include "ui/Popups/CombinationLock/CombinationLockNumberBehaviour.h"
#include "ui/Popups/CombinationLock/CombinationLockPopup.h"
#include "ui/Popups/CombinationLock/SocketPuzzlePopup.h"
#include "ui/Popups/Dialogs/ChapterLockedPopup.h"
#include "ui/Popups/Dialogs/ClaimItemPopup.h"
#include "ui/Popups/Dialogs/ConfirmPopup.h"
#include "ui/Popups/Dialogs/InfoPopup.h"
#include "ui/Popups/Dialogs/RateBoxPopup.h"
#include "ui/Popups/Dialogs/SettingsPopup.h"
#include "ui/Popups/Dialogs/SignPopup.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/Museum/ArtifactImageBehaviour.h"
#include "ui/Popups/Museum/InventoryItemBehaviour.h"
#include "ui/Popups/Museum/InventoryPopup.h"
#include "ui/Popups/Museum/MuseumArtifactElement.h"
#include "ui/Popups/Museum/MuseumBackgroundParallaxBehaviour.h"
#include "ui/Popups/Museum/MuseumPedestalDetailBehaviour.h"
#include "ui/Popups/Museum/MuseumPedestalElementBehaviour.h"
#include "ui/Popups/Museum/MuseumPopupBehaviour.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/DailyPuzzleChallangeCompletePopup.h"
#include "ui/Popups/Quests/DailyPuzzleChallangePopup.h"
#include "ui/Popups/Quests/QuestPopup.h"
#include "ui/Popups/Quests/QuestlinePopup.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/MaterialRewardWithGlowElementBehaviour.h"
#include "ui/Popups/ChestFoundPopup/ChestFoundPopupBehaviour.h"
#include "ui/Popups/FamePopupBehaviour.h"
#include "ui/Popups/TreasureHouse/TreasureChestElementBehaviour.h"
#include "ui/Popups/TreasureHouse/TreasureHousePopupBehaviour.h"
#include "ui/Popups/Trailer/TrailerCategoryItem.h"
#include "ui/Popups/Trailer/TrailerDecorationItem.h"
#include "ui/Popups/Trailer/TrailerPopup.h"
#include "ui/Popups/ScrollableScreenPopupBehaviour.h"
#include "ui/Popups/SpeechPopup.h"
#include "ui/Popups/Shop/OutOfEnergyPopup.h"
#include "ui/Popups/Shop/ShopCategoryTitleBehaviour.h"
#include "ui/Popups/Shop/ShopOfferBadgeBehaviour.h"
#include "ui/Popups/Shop/ShopOfferBehaviour.h"
#include "ui/Popups/Shop/ShopOfferCustomSpriteBehaviour.h"
#include "ui/Popups/Shop/ShopOfferGraphicsBehaviour.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Popups/Shop/SpecialOfferPopup.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Screens/DebugScreen.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/IntroScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Screens/CustomInfoButtonBehaviour.h"
#include "ui/Screens/MapItemBehaviour.h"
#include "ui/Screens/MapScreen.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Screens/ScreenBehaviour.h"
#include "ui/Screens/ScreenManager.h"
#include "ui/Tutorial/TutorialComponentTag.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Hud/CampLevelBehaviour.h"
#include "ui/Widgets/Hud/CampXpBehaviour.h"
#include "ui/Widgets/Hud/InfoPanelsBehaviour.h"
#include "ui/Widgets/Hud/LevelProgressStarBehaviour.h"
#include "ui/Widgets/Hud/LevelSelectButtonBehaviour.h"
#include "ui/Widgets/Hud/LocationNameBehaviour.h"
#include "ui/Widgets/Hud/PlayerEnergyBehaviour.h"
#include "ui/Widgets/Hud/PlayerInfoPanelBehaviour.h"
#include "ui/Widgets/Hud/PlayerLevelBehaviour.h"
#include "ui/Widgets/Hud/PlayerXpBehaviour.h"
#include "ui/Widgets/Hud/QuestButtonBehaviour.h"
#include "ui/Widgets/Hud/TileCountBehaviour.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "ui/Widgets/Markers/CampMarkerBase.h"
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/LootSpecialMarkerBehaviour.h"
#include "ui/Widgets/Markers/MapLocationBottomMarker.h"
#include "ui/Widgets/Markers/MapLocationMarkerBehaviour.h"
#include "ui/Widgets/Markers/MapLocationTopMarker.h"
#include "ui/Widgets/Markers/MapMarkerBase.h"
#include "ui/Widgets/Markers/MarkerScreen.h"
#include "ui/Widgets/Markers/NotificationTextIngameMarkerBehaviour.h"
#include "ui/Widgets/Markers/NotificationTextMarkerBehaviour.h"
#include "ui/Widgets/Markers/SavingIndicatorMarkerBehaviour.h"
#include "ui/Widgets/Markers/SpeciaMaterialRequiredMarkerBehaviour.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"
#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"
#include "ui/Widgets/Quests/ObjectiveInfoBehaviour.h"
#include "ui/Widgets/Quests/ObjectiveInfoBgBehaviour.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/ChangeIndicator/ChangeIndicatorBehaviour.h"
#include "ui/Widgets/SharedComponents/FameAnimationBehaviour.h"
#include "ui/Widgets/SharedComponents/FameAutohideBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "ui/Widgets/SharedComponents/HideUIBehaviour.h"
#include "ui/Widgets/SharedComponents/LevelRankBehaviour.h"
#include "ui/Widgets/SharedComponents/LevelRankStarBehaviour.h"
#include "ui/Widgets/SharedComponents/LocationSumaryPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/OLD___QuestButtonBehaviur.h"
#include "ui/Widgets/SharedComponents/QuestDetailPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/QuestIndicatorBehaviour.h"
#include "ui/Widgets/SharedComponents/QuestlineBackgroundPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/QuestlineHeaderPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialFloatTargetBahviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoRequirementBehaviour.h"
#include "ui/Widgets/SharedComponents/OpenURLButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/ResourceCategoryTextPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/ResourceTextPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/SwapSpriteByThemeBehaviour.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"
#include "ui/Widgets/SharedComponents/TreasureChestTemplateList.h"

namespace UI {

// The using directives hold only inside this function and let most classes be named without their
// namespace. If two of these namespaces declare the same name, using it unqualified is a compile
// error, and the call then needs a longer path. A new class goes after the class it derives from,
// even if that means leaving its thematic group.
void RegisterComponentTypes() {
    using namespace UI::Components;
    using namespace UI::Popups;
    using namespace UI::Screens;
    using namespace UI::SharedComponents;
    using namespace UI::Widgets::Hud;
    using namespace UI::Widgets::Markers;

    // The popup and screen frame.
    PopupBase::RegisterType();
    // PopupBase has just been registered, ahead of every other popup in the function. Keep it
    // first when adding popups or sorting the list.
    SocketPuzzlePopup::RegisterType();
    CombinationLockPopup::RegisterType();
    CombinationLockBehaviour::RegisterType();
    CombinationLockNumberBehaviour::RegisterType();
    PopupManager::RegisterType();
    RewardsPopup::RegisterType();
    MaterialRewardWithGlowElementBehaviour::RegisterType();
    ChestFoundPopupBehaviour::RegisterType();
    FamePopupBehaviour::RegisterType();
    // The scope is spelled ThreasureHousePopup, unlike the TreasureHouse folder of the include, so
    // a search for one spelling misses the other. TreasureHousePopupBehaviour from the same scope
    // follows in the next group.
    ThreasureHousePopup::Elements::TreasureChestElementBehaviour::RegisterType();
    // Comes before ScreenManager and before the screens in this function, including IngameScreen
    // and MarkerScreen, which are registered in later groups. Moving those groups above this line
    // would break that order.
    ScreenBehaviour::RegisterType();
    ScreenManager::RegisterType();
    MarkerBottomScreen::RegisterType();
    // Tutorial is found through the enclosing UI namespace and needs no using directive. These two
    // calls cover the tutorial's components; its enums and data records have a separate function,
    // RegisterTutorialDataTypes, which is not called in this list.
    Tutorial::TutorialScreen::RegisterType();
    Tutorial::TutorialComponentTag::RegisterType();
    LoadingScreen::RegisterType();
    IntroScreen::RegisterType();
    DebugScreen::RegisterType();
    MapScreen::RegisterType();
    MapItemBehaviour::RegisterType();
    CustomInfoButtonBehaviour::RegisterType();
    CampScreen::RegisterType();

    // The building blocks.
    StateMachineComponent::RegisterType();
    // The general scroll class goes ahead of its horizontal and vertical forms. Sorting these
    // lines by name would keep that order only by chance.
    SnapScrollBehaviour::RegisterType();
    SnapScrollHorizontalBehaviour::RegisterType();
    SnapScrollVerticalBehaviour::RegisterType();
    ScriptableSequenceBehaviour::RegisterType();
    // Registered before the fade-in, integer value and scale bounce classes that follow, so the
    // general element is known before the specific ones.
    ScriptableSequenceElementBehaviour::RegisterType();
    ScriptableSequenceFadeInBehaviour::RegisterType();
    ScriptableSequenceIntegerValueBehaviour::RegisterType();
    ScriptableSequenceScaleBounceBehaviour::RegisterType();
    TextWriterAnimBehaviour::RegisterType();
    CanvasAspectMatcher::RegisterType();
    OnlyInDevModeBehaviour::RegisterType();
    ScrollableScreenPopupBehaviour::RegisterType();
    ThreasureHousePopup::TreasureHousePopupBehaviour::RegisterType();
    TrailerPopup::TrailerCategoryItem::RegisterType();
    TrailerPopup::TrailerDecorationItem::RegisterType();
    // The name appears twice because the outer one is the scope, which also holds
    // TrailerCategoryItem and TrailerDecorationItem, and the inner one is the popup class. The two
    // items are registered ahead of the popup.
    TrailerPopup::TrailerPopup::RegisterType();
    AnimateAlphaBehaviour::RegisterType();

    // The HUD.
    IngameScreen::RegisterType();
    LevelProgressStarBehaviour::RegisterType();
    TileCountBehaviour::RegisterType();
    LocationNameBehaviour::RegisterType();
    QuestButtonBehaviour::RegisterType();
    LevelSelectButtonBehaviour::RegisterType();
    InfoPanelsBehaviour::RegisterType();
    PlayerInfoPanelBehaviour::RegisterType();
    PlayerEnergyBehaviour::RegisterType();
    PlayerLevelBehaviour::RegisterType();
    PlayerXpBehaviour::RegisterType();
    // An example of what such a call does: it registers the class under the text name
    // "UI.Widgets.Hud.CampLevelBehaviour" with the fields Prefix and CampLevelText.
    // CampXpBehaviour below does the same with the single field XpSlider.
    CampLevelBehaviour::RegisterType();
    CampXpBehaviour::RegisterType();
    // None of the using directives covers UI::Widgets::Quests, so these two classes carry their
    // full path.
    UI::Widgets::Quests::ObjectiveInfoBehaviour::RegisterType();
    UI::Widgets::Quests::ObjectiveInfoBgBehaviour::RegisterType();

    // The shared widgets and the marker layer.
    MaterialFloatTargetBahviour::RegisterType();
    MaterialInfoBehaviour::RegisterType();
    // Follows MaterialInfoBehaviour; keep the pair in this order.
    MaterialInfoRequirementBehaviour::RegisterType();
    BuyButtonBehaviour::RegisterType();
    TimerBehaviour::RegisterType();
    OpenURLButtonBehaviour::RegisterType();
    SwapSpriteByThemeBehaviour::RegisterType();
    // Stands ahead of MarkerScreen and the loot, notification and saving markers. The map and camp
    // markers have base classes of their own, registered in the last group.
    LevelMarkerBase::RegisterType();
    MarkerScreen::RegisterType();
    LootMarkerBehaviour::RegisterType();
    NotificationTextIngameMarkerBehaviour::RegisterType();
    SpeciaMaterialRequiredMarkerBehaviour::RegisterType();
    NotificationTextMarkerBehaviour::RegisterType();
    SavingIndicatorMarkerBehaviour::RegisterType();

    // The dialogs.
    WarningPopup::WarningPopup::RegisterType();
    // In this group the doubled names again mean a scope and the class inside it. The scope cannot
    // be taken as a rule for popups: SpeechPopup and the quest popups below are named directly.
    ConfirmPopup::ConfirmPopup::RegisterType();
    ClaimItemPopup::ClaimItemPopup::RegisterType();
    InfoPopup::InfoPopup::RegisterType();
    ChapterLockedPopup::ChapterLockedPopup::RegisterType();
    SignPopup::SignPopup::RegisterType();
    // HudActions asks PopupManager for this same class when it opens the settings.
    SettingsPopup::SettingsPopup::RegisterType();
    RateBoxPopup::RateBoxPopup::RegisterType();
    SpeechPopup::RegisterType();
    // Shop is a namespace inside UI::Popups, reached here through the using directive. The title,
    // badge, graphics and sprite classes come before ShopOfferBehaviour, and that comes before
    // ShopPopupBehaviour.
    Shop::ShopCategoryTitleBehaviour::RegisterType();
    Shop::ShopOfferBadgeBehaviour::RegisterType();
    Shop::ShopOfferGraphicsBehaviour::RegisterType();
    Shop::ShopOfferCustomSpriteBehaviour::RegisterType();
    Shop::ShopOfferBehaviour::RegisterType();
    Shop::ShopPopupBehaviour::RegisterType();
    Shop::SpecialOfferPopup::RegisterType();
    Shop::OutOfEnergyPopup::RegisterType();
    QuestPopup::RegisterType();
    QuestlinePopup::RegisterType();
    DailyPuzzleChallangePopup::RegisterType();
    DailyPuzzleChallangeCompletePopup::RegisterType();

    // The resource counters, the chest template lists, the special loot and tutorial arrow markers.
    ResourceTextPanelBehaviour::RegisterType();
    // Follows ResourceTextPanelBehaviour, the plainer panel; keep the two in this order.
    ResourceCategoryTextPanelBehaviour::RegisterType();
    TreasureChestTemplateList::RegisterType();
    // LootMarkerBehaviour was already registered in the marker group above, so this class can rely
    // on it being there.
    LootSpecialMarkerBehaviour::RegisterType();
    TutorialArrowMarkerBehaviour::RegisterType();
    LaserRotateMarkerBehaviour::RegisterType();
    SpeechBubbleMarkerBehaviour::RegisterType();
    // Precedes the three MapLocation markers, just as CampMarkerBase precedes
    // CampComponentMarkerBehaviour a few lines down. Each base has to stay above its own markers,
    // while the two sets can trade places.
    MapMarkerBase::RegisterType();
    MapLocationMarkerBehaviour::RegisterType();
    MapLocationTopMarker::RegisterType();
    MapLocationBottomMarker::RegisterType();
    CampMarkerBase::RegisterType();
    CampComponentMarkerBehaviour::RegisterType();
    // The star is registered before LevelRankBehaviour.
    LevelRankStarBehaviour::RegisterType();
    LevelRankBehaviour::RegisterType();
    LocationSumaryPanelBehaviour::RegisterType();
    QuestlineBackgroundPanelBehaviour::RegisterType();
    QuestlineHeaderPanelBehaviour::RegisterType();
    QuestDetailPanelBehaviour::RegisterType();
    QuestIndicatorBehaviour::RegisterType();
    // A different class from the HUD's QuestButtonBehaviour, despite the similar name. Both are
    // registered, and removing this call would leave only the HUD one.
    OLD___QuestButtonBehaviur::RegisterType();
    FameAnimationBehaviour::RegisterType();
    FameAutohideBehaviour::RegisterType();
    GameNotificationBehaviour::RegisterType();
    HideUIBehaviour::RegisterType();
    // ChangeIndicator is a further scope inside the namespaces opened above, so it has to stay in
    // the path.
    ChangeIndicator::ChangeIndicatorBehaviour::RegisterType();
    ArtifactImageBehaviour::RegisterType();
    InventoryItemBehaviour::RegisterType();
    // The class HudActions requests in OpenInventory. Its scope also holds InventoryPopupConfig,
    // which is passed to Init there and is not registered in this list.
    InventoryPopup::InventoryPopup::RegisterType();
    // The artifact and pedestal elements lie in the nested Elements scope, while the detail,
    // parallax and popup classes lie directly in MuseumPopup. The popup comes last, after its
    // parts.
    MuseumPopup::Elements::MuseumArtifactElement::RegisterType();
    MuseumPopup::Elements::MuseumPedestalElementBehaviour::RegisterType();
    MuseumPopup::MuseumPedestalDetailBehaviour::RegisterType();
    MuseumPopup::MuseumBackgroundParallaxBehaviour::RegisterType();
    MuseumPopup::MuseumPopupBehaviour::RegisterType();
    SpiritCardSlotBehaviour::RegisterType();
    // Popups resolves to UI::Popups from the enclosing namespace. The scopes do not follow the
    // EnergyLab names of the headers: the card animator and EnergyLabDetailPopup share
    // SpiritChangeDetailPopup, while EnergyLabPopup is in SpiritChangePopup.
    Popups::SpiritChangeDetailPopup::EnergyLabCardAnimatorBehaviour::RegisterType();
    Popups::SpiritChangePopup::EnergyLabPopup::RegisterType();
    Popups::SpiritChangeDetailPopup::EnergyLabDetailPopup::RegisterType();
    Popups::SpiritSummonPopup::SummonCircleCardBehaviour::RegisterType();
    Popups::SpiritSummonPopup::SummonCardPricePanelBehaviour::RegisterType();
    // The last call; the circle card and price panel from the same scope are registered just
    // before it.
    Popups::SpiritSummonPopup::SpiritSummonPopup::RegisterType();
}

}  // namespace UI
