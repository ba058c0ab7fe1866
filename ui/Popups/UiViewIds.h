/*
 * Central table of view names: string constants grouped in one struct, with no state and no
 * behaviour. Popup names come first and full-screen views follow, and the prefix of a constant
 * matches the ending of its text.
 */
#pragma once
// The view names of the popups and screens in the UI scene. No game code reads them; they
// name the views for the designers.
#include <string>

namespace UI::Popups {

// A plain holder that needs no instance, since its members are static. Being inline, they can be
// defined here in the header and still be one object each across the program, however many sources
// include it. Being const, they cannot be changed at run time.
struct UiViewIds {
    static inline const std::string POPUP_WARNING = "WarningPopup";
    static inline const std::string POPUP_REWARDS = "RewardsPopup";
    static inline const std::string POPUP_SPEECH = "SpeechPopup";
    static inline const std::string POPUP_COMBINATION_LOCK = "CombinationLockPopup";
    static inline const std::string POPUP_CONFIRM = "ConfirmPopup";
    static inline const std::string POPUP_CLAIM_REWARD = "ClaimRewardPopup";
    static inline const std::string POPUP_QUEST = "QuestPopup";
    static inline const std::string POPUP_QUESTLINE = "QuestlinePopup";
    static inline const std::string POPUP_SIGN = "SignPopup";
    static inline const std::string POPUP_SHOP = "ShopPopup";
    static inline const std::string POPUP_INVENTORY = "InventoryPopup";
    static inline const std::string POPUP_TREASURE_HOUSE = "TreasureHousePopup";
    static inline const std::string POPUP_MUSEUM = "MuseumPopup";
    static inline const std::string POPUP_TRAILER = "TrailerPopup";
    static inline const std::string POPUP_ENERGY_LAB_DETAIL = "EnergyLabDetailPopup";
    static inline const std::string POPUP_ENERGY_LAB = "EnergyLabPopup";
    static inline const std::string POPUP_SPIRIT_SUMMON = "SpiritSummonPopup";
    static inline const std::string POPUP_CHEST_FOUND = "ChestFoundPopup";
    static inline const std::string POPUP_DAILY_PUZZLE_CHALLANGE = "DailyPuzzleChallangePopup";
    static inline const std::string POPUP_CAHPTER_LOCKED = "ChapterLockedPopup";
    // From here on the names are screens rather than popups: SCREEN_ constants hold texts ending
    // in "Screen", as the POPUP_ ones above end in "Popup". Keep a new entry in the matching
    // group.
    static inline const std::string SCREEN_TUTORIAL = "TutorialScreen";
    static inline const std::string SCREEN_INTRO = "IntroScreen";
    static inline const std::string SCREEN_INGAME = "IngameScreen";
    static inline const std::string SCREEN_CAMP = "CampScreen";
    static inline const std::string SCREEN_LOADING = "LoadingScreen";
    static inline const std::string SCREEN_MAP = "MapScreen";
};

}  // namespace UI::Popups
