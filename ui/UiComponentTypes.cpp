#include "ui/UiComponentTypes.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Components/SmallBehaviours.h"
#include "ui/Components/SnapScrollBehaviour.h"
#include "ui/Components/StateMachineComponent.h"
#include "engine/ui/Layout.h"
#include "ui/Popups/ScrollableScreenPopupBehaviour.h"
#include "ui/Popups/Dialogs/MessageDialogs.h"
#include "ui/Popups/Dialogs/RateBoxPopup.h"
#include "ui/Popups/Dialogs/SettingsPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/SpeechPopup.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Screens/DebugScreen.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/IntroScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Screens/MapScreen.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Screens/ScreenManager.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Hud/LevelInfoWidgets.h"
#include "ui/Widgets/Hud/PlayerPanels.h"
#include "ui/Widgets/Hud/TileCountBehaviour.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"
#include "ui/Widgets/Markers/NotificationMarkers.h"
#include "ui/Widgets/SharedComponents/MaterialFloatTargetBahviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"
#include "ui/Widgets/SharedComponents/SmallWidgets.h"
#include "ui/Widgets/Markers/LootSpecialMarkerBehaviour.h"
#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"
#include "ui/Widgets/SharedComponents/ResourcePanels.h"
#include "ui/Widgets/SharedComponents/TreasureChestTemplateList.h"

namespace UI {

namespace {

void RegisterBuildingBlocks() {
    using namespace UI::Components;
    using State = StateMachineComponent::HierarchyState;
    using Colorizer = StateMachineComponent::GraphicsColorizer;
    ENGINE_REGISTER_RECORD(Colorizer, "UI.Components.StateMachineComponent.GraphicsColorizer",
                           field("Color", &Colorizer::Color), field("GraphicsToColorize", &Colorizer::GraphicsToColorize));
    ENGINE_REGISTER_RECORD(State, "UI.Components.StateMachineComponent.HierarchyState", field("Name", &State::Name),
                           field("GraphicsToColorize", &State::GraphicsToColorize),
                           field("ObjectsToEnable", &State::ObjectsToEnable), field("ObjectsToDisable", &State::ObjectsToDisable),
                           field("SelectablesToEnable", &State::SelectablesToEnable),
                           field("SelectablesToDisable", &State::SelectablesToDisable), field("StateColor", &State::StateColor),
                           field("ObjectsToColorize", &State::ObjectsToColorize));
    ENGINE_REGISTER_COMPONENT(StateMachineComponent, "UI.Components.StateMachineComponent",
                              field("MainStates", &StateMachineComponent::MainStates));
    ENGINE_REGISTER_COMPONENT(SnapScrollBehaviour, "UI.Components.SnapScrollBehaviour",
                              field("ElementsLayoutGroup", &SnapScrollBehaviour::ElementsLayoutGroup),
                              field("UnitCount", &SnapScrollBehaviour::UnitCount),
                              field("SnapEasingSpeed", &SnapScrollBehaviour::SnapEasingSpeed),
                              field("PositionThreshold", &SnapScrollBehaviour::PositionThreshold),
                              field("FreeSpinDeceleration", &SnapScrollBehaviour::FreeSpinDeceleration),
                              field("CustomSnapPositionEnabled", &SnapScrollBehaviour::CustomSnapPositionEnabled),
                              field("CustomSnapPosition", &SnapScrollBehaviour::CustomSnapPosition));
    ENGINE_REGISTER_DERIVED_COMPONENT(SnapScrollHorizontalBehaviour, SnapScrollBehaviour,
                                      "UI.Components.SnapScrollHorizontalBehaviour",
                                      field("UnitWidth", &SnapScrollHorizontalBehaviour::UnitWidth));
    ENGINE_REGISTER_DERIVED_COMPONENT(SnapScrollVerticalBehaviour, SnapScrollBehaviour, "UI.Components.SnapScrollVerticalBehaviour",
                                      field("UnitHeight", &SnapScrollVerticalBehaviour::UnitHeight));
    ENGINE_REGISTER_COMPONENT(ScriptableSequenceBehaviour, "UI.Components.ScriptableSequenceBehaviour",
                              field("Elements", &ScriptableSequenceBehaviour::Elements));
    ENGINE_REGISTER_COMPONENT(ScriptableSequenceElementBehaviour, "UI.Components.ScriptableSequenceElementBehaviour",
                              field("DelayInSeconds", &ScriptableSequenceElementBehaviour::DelayInSeconds));
    ENGINE_REGISTER_DERIVED_COMPONENT(ScriptableSequenceFadeInBehaviour, ScriptableSequenceElementBehaviour,
                                      "UI.Components.ScriptableSequenceFadeInBehaviour",
                                      field("CanvasGroup", &ScriptableSequenceFadeInBehaviour::CanvasGroup),
                                      field("Duration", &ScriptableSequenceFadeInBehaviour::Duration));
    ENGINE_REGISTER_DERIVED_COMPONENT(ScriptableSequenceIntegerValueBehaviour, ScriptableSequenceElementBehaviour,
                                      "UI.Components.ScriptableSequenceIntegerValueBehaviour",
                                      field("UITextElement", &ScriptableSequenceIntegerValueBehaviour::UITextElement),
                                      field("Duration", &ScriptableSequenceIntegerValueBehaviour::Duration));
    ENGINE_REGISTER_DERIVED_COMPONENT(ScriptableSequenceScaleBounceBehaviour, ScriptableSequenceElementBehaviour,
                                      "UI.Components.ScriptableSequenceScaleBounceBehaviour",
                                      field("Target", &ScriptableSequenceScaleBounceBehaviour::Target),
                                      field("Amount", &ScriptableSequenceScaleBounceBehaviour::Amount),
                                      field("Duration", &ScriptableSequenceScaleBounceBehaviour::Duration));
    ENGINE_REGISTER_COMPONENT(TextWriterAnimBehaviour, "UI.Components.TextWriterAnimBehaviour");
    ENGINE_REGISTER_COMPONENT(CanvasAspectMatcher, "UI.Components.CanvasAspectMatcher");
    ENGINE_REGISTER_COMPONENT(OnlyInDevModeBehaviour, "UI.Components.OnlyInDevModeBehaviour");
    ENGINE_REGISTER_DERIVED_COMPONENT(UI::Popups::ScrollableScreenPopupBehaviour, UI::Popups::PopupBase,
                                      "UI.Popups.ScrollableScreenPopupBehaviour",
                                      field("ElementsParent", &UI::Popups::ScrollableScreenPopupBehaviour::ElementsParent),
                                      field("SnapScroll", &UI::Popups::ScrollableScreenPopupBehaviour::SnapScroll),
                                      field("LeftScrollButton", &UI::Popups::ScrollableScreenPopupBehaviour::LeftScrollButton),
                                      field("RightScrollButton", &UI::Popups::ScrollableScreenPopupBehaviour::RightScrollButton));
    ENGINE_REGISTER_COMPONENT(AnimateAlphaBehaviour, "UI.Components.AnimateAlphaBehaviour",
                              field("CanvasGroup", &AnimateAlphaBehaviour::CanvasGroup),
                              field("DisableSceneObject", &AnimateAlphaBehaviour::DisableSceneObject));
}

void RegisterHud() {
    using namespace UI::Widgets::Hud;
    using UI::Screens::IngameScreen;
    ENGINE_REGISTER_DERIVED_COMPONENT(
        IngameScreen, UI::Popups::PopupBase, "UI.Screens.IngameScreen", field("ShopButton", &IngameScreen::ShopButton),
        field("InventoryButton", &IngameScreen::InventoryButton), field("CampButton", &IngameScreen::CampButton),
        field("MapButton", &IngameScreen::MapButton),
        field("HoldersToHideOnPossessDraggable", &IngameScreen::HoldersToHideOnPossessDraggable),
        field("HoldersToHideUI", &IngameScreen::HoldersToHideUI),
        field("AlphaAnimatorsToHideUI", &IngameScreen::AlphaAnimatorsToHideUI),
        field("SequenceAnimation", &IngameScreen::SequenceAnimation), field("SequenceAnimOpen", &IngameScreen::SequenceAnimOpen),
        field("SequenceAnimClose", &IngameScreen::SequenceAnimClose),
        field("SequenceStripesHolder", &IngameScreen::SequenceStripesHolder),
        field("SequenceClickBlocker", &IngameScreen::SequenceClickBlocker));
    ENGINE_REGISTER_COMPONENT(LevelProgressStarBehaviour, "UI.Widgets.Hud.LevelProgressStarBehaviour",
                              field("OnPicture", &LevelProgressStarBehaviour::OnPicture),
                              field("OffPicture", &LevelProgressStarBehaviour::OffPicture));
    ENGINE_REGISTER_COMPONENT(TileCountBehaviour, "UI.Widgets.Hud.TileCountBehaviour",
                              field("TileDigCounterText", &TileCountBehaviour::TileDigCounterText),
                              field("TileDigSlider", &TileCountBehaviour::TileDigSlider),
                              field("LocationRankStars", &TileCountBehaviour::LocationRankStars));
    ENGINE_REGISTER_COMPONENT(LocationNameBehaviour, "UI.Widgets.Hud.LocationNameBehaviour",
                              field("LocationNameText", &LocationNameBehaviour::LocationNameText));
    ENGINE_REGISTER_COMPONENT(QuestButtonBehaviour, "UI.Widgets.Hud.QuestButtonBehaviour",
                              field("QuestButton", &QuestButtonBehaviour::QuestButton));
    ENGINE_REGISTER_COMPONENT(LevelSelectButtonBehaviour, "UI.Widgets.Hud.LevelSelectButtonBehaviour",
                              field("LevelName", &LevelSelectButtonBehaviour::LevelName));
    ENGINE_REGISTER_COMPONENT(InfoPanelsBehaviour, "UI.Widgets.Hud.InfoPanelsBehaviour",
                              field("StateMachine", &InfoPanelsBehaviour::StateMachine),
                              field("StateCamp", &InfoPanelsBehaviour::StateCamp),
                              field("StateLevel", &InfoPanelsBehaviour::StateLevel));
    ENGINE_REGISTER_COMPONENT(PlayerInfoPanelBehaviour, "UI.Widgets.Hud.PlayerInfoPanelBehaviour",
                              field("SettingsButton", &PlayerInfoPanelBehaviour::SettingsButton));
    ENGINE_REGISTER_COMPONENT(PlayerEnergyBehaviour, "UI.Widgets.Hud.PlayerEnergyBehaviour",
                              field("EnergyText", &PlayerEnergyBehaviour::EnergyText),
                              field("EnergyProgressSlider", &PlayerEnergyBehaviour::EnergyProgressSlider),
                              field("EnergyPlusButton", &PlayerEnergyBehaviour::EnergyPlusButton),
                              field("EnergyAnimator", &PlayerEnergyBehaviour::EnergyAnimator),
                              field("EnergyRemovedAnimationStateName", &PlayerEnergyBehaviour::EnergyRemovedAnimationStateName));
    ENGINE_REGISTER_COMPONENT(PlayerLevelBehaviour, "UI.Widgets.Hud.PlayerLevelBehaviour",
                              field("PlayerLevelText", &PlayerLevelBehaviour::PlayerLevelText));
    ENGINE_REGISTER_COMPONENT(PlayerXpBehaviour, "UI.Widgets.Hud.PlayerXpBehaviour",
                              field("XpProgressSlider", &PlayerXpBehaviour::XpProgressSlider));
    ENGINE_REGISTER_COMPONENT(CampLevelBehaviour, "UI.Widgets.Hud.CampLevelBehaviour", field("Prefix", &CampLevelBehaviour::Prefix),
                              field("CampLevelText", &CampLevelBehaviour::CampLevelText));
    ENGINE_REGISTER_COMPONENT(CampXpBehaviour, "UI.Widgets.Hud.CampXpBehaviour", field("XpSlider", &CampXpBehaviour::XpSlider));
}

void RegisterMarkersAndSharedComponents() {
    using namespace UI::Widgets::Markers;
    using namespace UI::SharedComponents;
    ENGINE_REGISTER_ENUM(MaterialFloatTargetType, {"ALL", MaterialFloatTargetType::ALL}, {"XP", MaterialFloatTargetType::XP},
                         {"VISIBLE_TOKENS", MaterialFloatTargetType::VISIBLE_TOKENS});
    ENGINE_REGISTER_COMPONENT(MaterialFloatTargetBahviour, "UI.SharedComponents.MaterialFloatTargetBahviour",
                              field("TargetType", &MaterialFloatTargetBahviour::TargetType));
    ENGINE_REGISTER_COMPONENT(MaterialInfoBehaviour, "UI.SharedComponents.MaterialInfoBehaviour",
                              field("MaterialImage", &MaterialInfoBehaviour::MaterialImage),
                              field("ProgressText", &MaterialInfoBehaviour::ProgressText),
                              field("NameText", &MaterialInfoBehaviour::NameText),
                              field("FontColorEnoughMaterial", &MaterialInfoBehaviour::FontColorEnoughMaterial),
                              field("FontColorNotEnoughtMaterial", &MaterialInfoBehaviour::FontColorNotEnoughtMaterial));
    ENGINE_REGISTER_COMPONENT(MaterialInfoRequirementBehaviour, "UI.SharedComponents.MaterialInfoRequirementBehaviour",
                              field("IconImage", &MaterialInfoRequirementBehaviour::IconImage),
                              field("FirstText", &MaterialInfoRequirementBehaviour::FirstText),
                              field("SecondText", &MaterialInfoRequirementBehaviour::SecondText));

    ENGINE_REGISTER_COMPONENT(BuyButtonBehaviour, "UI.SharedComponents.BuyButtonBehaviour",
                              field("ButtonBackgroundImage", &BuyButtonBehaviour::ButtonBackgroundImage),
                              field("Button", &BuyButtonBehaviour::Button), field("MaterialInfo", &BuyButtonBehaviour::MaterialInfo),
                              field("TextInfo", &BuyButtonBehaviour::TextInfo), field("Disabled", &BuyButtonBehaviour::Disabled),
                              field("StateMachine", &BuyButtonBehaviour::StateMachine),
                              field("FreeState", &BuyButtonBehaviour::FreeState),
                              field("MaterialState", &BuyButtonBehaviour::MaterialState),
                              field("GemState", &BuyButtonBehaviour::GemState),
                              field("VideoRewardState", &BuyButtonBehaviour::VideoRewardState),
                              field("VideoReward2xState", &BuyButtonBehaviour::VideoReward2xState),
                              field("TextState", &BuyButtonBehaviour::TextState));
    ENGINE_REGISTER_COMPONENT(TimerBehaviour, "UI.SharedComponents.TimerBehaviour", field("TimerText", &TimerBehaviour::TimerText),
                              field("HideOnTimeout", &TimerBehaviour::HideOnTimeout));
    ENGINE_REGISTER_COMPONENT(OpenURLButtonBehaviour, "UI.SharedComponents.OpenURLButtonBehaviour",
                              field("Url", &OpenURLButtonBehaviour::Url));
    ENGINE_REGISTER_ENUM(AppVersion, {"Default", AppVersion::Default}, {"EGYPT", AppVersion::EGYPT}, {"AZTEC", AppVersion::AZTEC},
                         {"SPOOKY", AppVersion::SPOOKY}, {"DETECTIVE", AppVersion::DETECTIVE});
    using ThemedSprite = SwapSpriteByThemeBehaviour::ThemedSprite;
    ENGINE_REGISTER_RECORD(ThemedSprite, "UI.SharedComponents.SwapSpriteByThemeBehaviour.ThemedSprite",
                           field("Theme", &ThemedSprite::Theme), field("Sprite", &ThemedSprite::Sprite));
    ENGINE_REGISTER_COMPONENT(SwapSpriteByThemeBehaviour, "UI.SharedComponents.SwapSpriteByThemeBehaviour",
                              field("TargetImage", &SwapSpriteByThemeBehaviour::TargetImage),
                              field("Sprites", &SwapSpriteByThemeBehaviour::Sprites));

    ENGINE_REGISTER_COMPONENT(LevelMarkerBase, "UI.Widgets.Markers.LevelMarkerBase");
    ENGINE_REGISTER_DERIVED_COMPONENT(
        MarkerScreen, UI::Screens::ScreenBehaviour, "UI.Widgets.Markers.MarkerScreen",
        field("SpecialLootRectangle", &MarkerScreen::SpecialLootRectangle),
        field("LootMarkerTemplate", &MarkerScreen::LootMarkerTemplate),
        field("SpecialMaterialRequiredMarkerTemplate", &MarkerScreen::SpecialMaterialRequiredMarkerTemplate),
        field("NotificationTextMarker", &MarkerScreen::NotificationTextMarker),
        field("NotificationTextIngameMarker", &MarkerScreen::NotificationTextIngameMarker),
        field("SavingGameIndicator", &MarkerScreen::SavingGameIndicator),
        field("DeveloperModeLabel", &MarkerScreen::DeveloperModeLabel));
    ENGINE_REGISTER_DERIVED_COMPONENT(LootMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.LootMarkerBehaviour",
                                      field("MaterialImage", &LootMarkerBehaviour::MaterialImage),
                                      field("Text", &LootMarkerBehaviour::Text),
                                      field("AnimationBounceCurve", &LootMarkerBehaviour::AnimationBounceCurve),
                                      field("AnimationBounceRotationCurve", &LootMarkerBehaviour::AnimationBounceRotationCurve),
                                      field("AnimationBounceHeight", &LootMarkerBehaviour::AnimationBounceHeight),
                                      field("AnimationBounceDuration", &LootMarkerBehaviour::AnimationBounceDuration));
    ENGINE_REGISTER_DERIVED_COMPONENT(NotificationTextIngameMarkerBehaviour, LevelMarkerBase,
                                      "UI.Widgets.Markers.NotificationTextIngameMarkerBehaviour",
                                      field("NotifText", &NotificationTextIngameMarkerBehaviour::NotifText),
                                      field("ComponentsToChangeAlpha", &NotificationTextIngameMarkerBehaviour::ComponentsToChangeAlpha));
    ENGINE_REGISTER_DERIVED_COMPONENT(SpeciaMaterialRequiredMarkerBehaviour, LevelMarkerBase,
                                      "UI.Widgets.Markers.SpeciaMaterialRequiredMarkerBehaviour",
                                      field("MaterialImage", &SpeciaMaterialRequiredMarkerBehaviour::MaterialImage),
                                      field("BubbleImage", &SpeciaMaterialRequiredMarkerBehaviour::BubbleImage));
    ENGINE_REGISTER_COMPONENT(NotificationTextMarkerBehaviour, "UI.Widgets.Markers.NotificationTextMarkerBehaviour",
                              field("Text", &NotificationTextMarkerBehaviour::Text));
    ENGINE_REGISTER_COMPONENT(SavingIndicatorMarkerBehaviour, "UI.Widgets.Markers.SavingIndicatorMarkerBehaviour",
                              field("IndicatorImage", &SavingIndicatorMarkerBehaviour::IndicatorImage));
}

void RegisterDialogs() {
    using UI::Popups::PopupBase;
    using UI::Popups::WarningPopup::WarningPopup;
    using UI::Popups::ConfirmPopup::ConfirmPopup;
    using UI::Popups::ClaimItemPopup::ClaimItemPopup;
    using UI::Popups::InfoPopup::InfoPopup;
    using UI::Popups::ChapterLockedPopup::ChapterLockedPopup;
    using UI::Popups::SignPopup::SignPopup;
    using UI::Popups::SettingsPopup::SettingsPopup;
    using UI::Popups::RateBoxPopup::RateBoxPopup;
    ENGINE_REGISTER_DERIVED_COMPONENT(WarningPopup, PopupBase, "UI.Popups.WarningPopup.WarningPopup",
                                      field("TitleText", &WarningPopup::TitleText), field("MainText", &WarningPopup::MainText),
                                      field("ConfirmButtonText", &WarningPopup::ConfirmButtonText),
                                      field("InfoImage", &WarningPopup::InfoImage),
                                      field("ConfirmButton", &WarningPopup::ConfirmButton),
                                      field("CloseButton", &WarningPopup::CloseButton),
                                      field("MaterialsHolder", &WarningPopup::MaterialsHolder),
                                      field("MaterialInfoTemplate", &WarningPopup::MaterialInfoTemplate));
    ENGINE_REGISTER_DERIVED_COMPONENT(ConfirmPopup, PopupBase, "UI.Popups.ConfirmPopup.ConfirmPopup",
                                      field("ConfirmButton", &ConfirmPopup::ConfirmButton),
                                      field("TitleText", &ConfirmPopup::TitleText), field("MainText", &ConfirmPopup::MainText),
                                      field("MaterialsHolder", &ConfirmPopup::MaterialsHolder),
                                      field("MaterialInfoTemplate", &ConfirmPopup::MaterialInfoTemplate));
    ENGINE_REGISTER_DERIVED_COMPONENT(ClaimItemPopup, PopupBase, "UI.Popups.ClaimItemPopup.ClaimItemPopup",
                                      field("TitleText", &ClaimItemPopup::TitleText),
                                      field("MainText", &ClaimItemPopup::MainText),
                                      field("InfoImage", &ClaimItemPopup::InfoImage));
    ENGINE_REGISTER_DERIVED_COMPONENT(InfoPopup, PopupBase, "UI.Popups.InfoPopup.InfoPopup",
                                      field("TitleText", &InfoPopup::TitleText), field("BodyText", &InfoPopup::BodyText),
                                      field("Image", &InfoPopup::Image));
    ENGINE_REGISTER_DERIVED_COMPONENT(ChapterLockedPopup, PopupBase, "UI.Popups.ChapterLockedPopup.ChapterLockedPopup",
                                      field("TitleText", &ChapterLockedPopup::TitleText),
                                      field("FameRequeredText", &ChapterLockedPopup::FameRequeredText));
    ENGINE_REGISTER_DERIVED_COMPONENT(SignPopup, PopupBase, "UI.Popups.SignPopup.SignPopup", field("Text", &SignPopup::Text));
    ENGINE_REGISTER_DERIVED_COMPONENT(SettingsPopup, PopupBase, "UI.Popups.SettingsPopup.SettingsPopup",
                                      field("CheckboxGameAudio", &SettingsPopup::CheckboxGameAudio),
                                      field("CheckboxCameraTilt", &SettingsPopup::CheckboxCameraTilt),
                                      field("ReclaimButton", &SettingsPopup::ReclaimButton),
                                      field("ReclaimInputField", &SettingsPopup::ReclaimInputField),
                                      field("DeviceIdText", &SettingsPopup::DeviceIdText),
                                      field("DeviceIdButton", &SettingsPopup::DeviceIdButton));
    ENGINE_REGISTER_DERIVED_COMPONENT(RateBoxPopup, PopupBase, "UI.Popups.RateBoxPopup.RateBoxPopup",
                                      field("RewardInfo", &RateBoxPopup::RewardInfo), field("NoButton", &RateBoxPopup::NoButton),
                                      field("YesButton", &RateBoxPopup::YesButton), field("AskButton", &RateBoxPopup::AskButton));

    using UI::Popups::SpeechPopup;
    ENGINE_REGISTER_DERIVED_COMPONENT(SpeechPopup, PopupBase, "UI.Popups.SpeechPopup",
                                      field("SpeechText", &SpeechPopup::SpeechText), field("NpcImage", &SpeechPopup::NpcImage),
                                      field("MaterialImage", &SpeechPopup::MaterialImage),
                                      field("MaterialText", &SpeechPopup::MaterialText),
                                      field("MaterialHolder", &SpeechPopup::MaterialHolder),
                                      field("TextMaskSlider", &SpeechPopup::TextMaskSlider));
}

// The resource counters, the chest template lists, the special loot and tutorial arrow markers.
void RegisterPanelsAndMarkers() {
    using namespace UI::Widgets::Markers;
    using namespace UI::SharedComponents;
    using Definition::MaterialCategoryEnum;
    ENGINE_REGISTER_ENUM(MaterialCategoryEnum, {"BASIC_CURRENCY", MaterialCategoryEnum::BASIC_CURRENCY},
                         {"MATERIAL", MaterialCategoryEnum::MATERIAL}, {"VISIBLE_TOKENS", MaterialCategoryEnum::VISIBLE_TOKENS},
                         {"INVISIBLE_TOKENS", MaterialCategoryEnum::INVISIBLE_TOKENS},
                         {"ARTIFACT_PARTS", MaterialCategoryEnum::ARTIFACT_PARTS}, {"CHESTS", MaterialCategoryEnum::CHESTS},
                         {"SHARDS", MaterialCategoryEnum::SHARDS});
    ENGINE_REGISTER_COMPONENT(ResourceTextPanelBehaviour, "UI.SharedComponents.ResourceTextPanelBehaviour",
                              field("MaterialId", &ResourceTextPanelBehaviour::MaterialId),
                              field("ValueText", &ResourceTextPanelBehaviour::ValueText),
                              field("PlusButton", &ResourceTextPanelBehaviour::PlusButton),
                              field("MaterialImage", &ResourceTextPanelBehaviour::MaterialImage));
    ENGINE_REGISTER_COMPONENT(ResourceCategoryTextPanelBehaviour, "UI.SharedComponents.ResourceCategoryTextPanelBehaviour",
                              field("MaterialCategory", &ResourceCategoryTextPanelBehaviour::MaterialCategory),
                              field("ValueText", &ResourceCategoryTextPanelBehaviour::ValueText));
    ENGINE_REGISTER_RECORD(TreasureChestElementIdPair, "UI.SharedComponents.TreasureChestElementIdPair",
                           field("Id", &TreasureChestElementIdPair::Id), field("Template", &TreasureChestElementIdPair::Template));
    ENGINE_REGISTER_RECORD(TreasureChestTemplateList, "UI.SharedComponents.TreasureChestTemplateList",
                           field("ChestElementTemplates", &TreasureChestTemplateList::ChestElementTemplates));
    ENGINE_REGISTER_DERIVED_COMPONENT(LootSpecialMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.LootSpecialMarkerBehaviour",
                                      field("Holder", &LootSpecialMarkerBehaviour::Holder),
                                      field("MaterialImage", &LootSpecialMarkerBehaviour::MaterialImage),
                                      field("GlowImages", &LootSpecialMarkerBehaviour::GlowImages));
    ENGINE_REGISTER_DERIVED_COMPONENT(TutorialArrowMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.TutorialArrowMarkerBehaviour",
                                      field("ClickButton", &TutorialArrowMarkerBehaviour::ClickButton));
    ENGINE_REGISTER_DERIVED_COMPONENT(LaserRotateMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.LaserRotateMarkerBehaviour");
    ENGINE_REGISTER_DERIVED_COMPONENT(SpeechBubbleMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.SpeechBubbleMarkerBehaviour",
                                      field("BubbleIconHolder", &SpeechBubbleMarkerBehaviour::BubbleIconHolder),
                                      field("BubbleTextHolder", &SpeechBubbleMarkerBehaviour::BubbleTextHolder),
                                      field("Text", &SpeechBubbleMarkerBehaviour::Text),
                                      field("IconImage", &SpeechBubbleMarkerBehaviour::IconImage),
                                      field("ClickButton", &SpeechBubbleMarkerBehaviour::ClickButton));
}

}  // namespace

void RegisterComponentTypes() {
    using namespace UI::Popups;
    using namespace UI::Screens;

    ENGINE_REGISTER_COMPONENT(PopupBase, "UI.Popups.PopupBase", field("CloseButtons", &PopupBase::CloseButtons));
    ENGINE_REGISTER_COMPONENT(PopupManager, "UI.Popups.PopupManager", field("Popups", &PopupManager::Popups));
    ENGINE_REGISTER_DERIVED_COMPONENT(RewardsPopup, PopupBase, "UI.Popups.RewardsPopup");

    ENGINE_REGISTER_COMPONENT(ScreenBehaviour, "UI.Screens.ScreenBehaviour");
    ENGINE_REGISTER_COMPONENT(ScreenManager, "UI.Screens.ScreenManager");
    ENGINE_REGISTER_DERIVED_COMPONENT(MarkerBottomScreen, ScreenBehaviour, "UI.Screens.MarkerBottomScreen",
                                      field("TutorialArrowMarker", &MarkerBottomScreen::TutorialArrowMarker),
                                      field("LaserRotateMarker", &MarkerBottomScreen::LaserRotateMarker),
                                      field("SpeechBubbleMarker", &MarkerBottomScreen::SpeechBubbleMarker));
    ENGINE_REGISTER_DERIVED_COMPONENT(Tutorial::TutorialScreen, ScreenBehaviour, "UI.Tutorial.TutorialScreen");

    ENGINE_REGISTER_DERIVED_COMPONENT(LoadingScreen, PopupBase, "UI.Screens.LoadingScreen",
                                      field("LoadingPercents", &LoadingScreen::LoadingPercents),
                                      field("LoadingProgressBar", &LoadingScreen::LoadingProgressBar),
                                      field("LoadingText", &LoadingScreen::LoadingText),
                                      field("LoadingImage", &LoadingScreen::LoadingImage),
                                      field("RotationSpeed", &LoadingScreen::RotationSpeed));
    ENGINE_REGISTER_DERIVED_COMPONENT(
        IntroScreen, PopupBase, "UI.Screens.IntroScreen",
        field("DelayToStateIntroWarning", &IntroScreen::DelayToStateIntroWarning),
        field("DelayToStateLetter", &IntroScreen::DelayToStateLetter), field("DelayToFadeout", &IntroScreen::DelayToFadeout),
        field("IntroHolder__1", &IntroScreen::IntroHolder__1), field("GDPRHolder__2", &IntroScreen::GDPRHolder__2),
        field("IntroWarningHolder__3", &IntroScreen::IntroWarningHolder__3),
        field("LetterHolder__4", &IntroScreen::LetterHolder__4), field("FadeOutHolder__5", &IntroScreen::FadeOutHolder__5),
        field("FadeOutImage", &IntroScreen::FadeOutImage), field("GdprNextButton", &IntroScreen::GdprNextButton),
        field("SkipIntroWarningButton", &IntroScreen::SkipIntroWarningButton),
        field("SkipLetterScreenButton", &IntroScreen::SkipLetterScreenButton),
        field("DEBUG_SkipButton", &IntroScreen::DEBUG_SkipButton));
    ENGINE_REGISTER_DERIVED_COMPONENT(
        DebugScreen, ScreenBehaviour, "UI.Screens.DebugScreen", field("AddEnergyButton", &DebugScreen::AddEnergyButton),
        field("AddFameButton", &DebugScreen::AddFameButton), field("AddXpButton", &DebugScreen::AddXpButton),
        field("AddKeysButton", &DebugScreen::AddKeysButton), field("AddCoinsButton", &DebugScreen::AddCoinsButton),
        field("AddGemsButton", &DebugScreen::AddGemsButton),
        field("AddToEveryMaterialButton", &DebugScreen::AddToEveryMaterialButton),
        field("TimePlus1h", &DebugScreen::TimePlus1h), field("TimePlus4h", &DebugScreen::TimePlus4h),
        field("TimePlus8h", &DebugScreen::TimePlus8h), field("ShowAllHidenUIButton", &DebugScreen::ShowAllHidenUIButton),
        field("FinishQuestObjectivesButton", &DebugScreen::FinishQuestObjectivesButton),
        field("OpenOutOfEnergyPopupButton", &DebugScreen::OpenOutOfEnergyPopupButton),
        field("OpenRateBoxPopupButton", &DebugScreen::OpenRateBoxPopupButton), field("SaveButton", &DebugScreen::SaveButton),
        field("ResetSavesDataButton", &DebugScreen::ResetSavesDataButton), field("DebugButton", &DebugScreen::DebugButton),
        field("DebugHolder", &DebugScreen::DebugHolder), field("RecordingToggle", &DebugScreen::RecordingToggle),
        field("RecordingText", &DebugScreen::RecordingText), field("RecordToggleBgImage", &DebugScreen::RecordToggleBgImage),
        field("FpsText", &DebugScreen::FpsText));
    ENGINE_REGISTER_DERIVED_COMPONENT(MapScreen, PopupBase, "UI.Screens.MapScreen");
    ENGINE_REGISTER_DERIVED_COMPONENT(CampScreen, PopupBase, "UI.Screens.CampScreen");

    RegisterBuildingBlocks();
    RegisterHud();
    RegisterMarkersAndSharedComponents();
    RegisterDialogs();
    RegisterPanelsAndMarkers();
}

}  // namespace UI
