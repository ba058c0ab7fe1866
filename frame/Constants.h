#pragma once
// The game's compile-time configuration, read by every subsystem, and the two player
// settings kept in the preference store. Three switches change at run time
// (DEVELOPER_MODE, DEBUG_SHOW_ALL_HIDDEN_UI, CONFIG_SPEED_GAME); none of them is saved.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"

// The theme of a build. Default marks a game-data record that belongs to every theme.
enum class AppVersion : std::int32_t {
    Default = 0,
    EGYPT = 1,
    AZTEC = 2,
    SPOOKY = 3,
    DETECTIVE = 4,
};

class Constants {
public:
    Constants() {}

    // Build switches
    static constexpr AppVersion APP_VERSION = AppVersion::SPOOKY;
    // Build switches below are plain statics so that tests can flip them; the game itself
    // only changes the three run-time switches.
    static inline bool USE_TEST_DEFINITIONS = false;
    static inline bool SAVEGAME_ENABLED = true;
    static inline bool DEVELOPER_MODE = false;
    static inline bool LOG_TO_SERVER = true;
    static constexpr std::string_view FIREBASE_DB_ENVIRONMENT_NODE = "prod";
    // Taken when the table is filled; SetDevMode never changes it.
    static inline const bool DEVELOPER_MODE_ONSTARTUP = false;

    // Frame, input and timing
    static constexpr int FPS = 30;
    static constexpr float CLICK_THRESHOLD = 20.0f;
    static constexpr float TIME_TO_AUTOSAVE_SAVEGAME = 120.0f;
    static inline bool DEBUG_SHOW_ALL_HIDDEN_UI = false;
    static constexpr int MAXIMUM_SPIRIT_SLOTS = 10;
    static inline const std::string LEVEL_SCENE_GRAPHICS_POSTFIX = "__graphics";

    // Level movement and grid
    static constexpr float PLAYER_MOVEMENT_WALK_SPEED = 0.2f;
    static constexpr float PLAYER_MOVEMENT_CLIMP_SPEED = 0.035f;
    static constexpr float PLAYER_DIG_TIME = 0.5f;
    static constexpr float PLAYER_DRAGGING_SPEED = 0.08f;
    static constexpr float MAXIMUM_WALKABLE_HEIGHT = 1.0f;
    static constexpr float MAXIMUM_DRAGGABLE_HEIGHT = 0.15f;
    static constexpr float MAXIMUM_LASER_BEAM_HEIGHT = 1.0f;
    static constexpr int MAXIMUM_TILE_HEIGHT = 20;
    static constexpr int MINIMUM_TILE_HEIGHT = 0;
    static inline const std::string SHADER_ACTIVE_STATE_ID = "_ActiveState";

    // Level rating: shares of dug tiles at which ranks 1, 2 and 3 begin
    static constexpr float LEVEL_RATING_STAR_1 = 0.1f;
    static constexpr float LEVEL_RATING_STAR_2 = 0.6f;
    static constexpr float LEVEL_RATING_STAR_3 = 1.0f;

    // Scenes and level folder
    static inline const std::string SRC_LEVEL = "Levels/";
    static inline const std::string SCENE_CAMP = "CampScene";
    static inline const std::string SCENE_LEVEL = "LevelScene";
    static inline const std::string SCENE_MAP = "MapScene";
    static inline const std::string SCENE_MAIN = "MainScene";
    static inline const std::string SCENE_UI = "UIScene";

    // Object templates
    static inline const std::string PREFAB_DRAGGABLE_PATH = "DynamicPrefabs/Others/LevelDraggablePath";
    static inline const std::string PREFAB_PLAYER_PATH = "DynamicPrefabs/Others/LevelPlayerPath";
    static inline const std::string PREFAB_TILE_BLOCKER_PATH = "DynamicPrefabs/Blocker/LevelTileBlocker";
    static inline const std::string PREFAB_PLAYER_TARGET_PATH = "DynamicPrefabs/Others/LevelPlayerTargetPath";
    static inline const std::string PREFAB_MOVING_DUST_PATH = "DynamicPrefabs/Others/LevelMovingDust";
    static inline const std::string PREFAB_MOVING_DUST_FINISH_PATH = "DynamicPrefabs/Others/LevelMovingDustFinish";
    static inline const std::string PREFAB_HIGHLIGHT = "DynamicPrefabs/Others/LevelHighlight";
    static inline const std::string PREFAB_CLICK_INCORRECT = "DynamicPrefabs/Others/LevelClickIncorrect";
    static inline const std::string PREFAB_CAMP_NPCS_PATH = "Camp/NPCs/";
    static inline const std::string PREFAB_GRID_POINT = "DynamicPrefabs/Editor/GridPoint";
    static inline const std::string LEVEL_MANAGER_GRID_GO_NAME = "Grid";
    static inline const std::string PREFAB_LASERBEAM_RED = "DynamicPrefabs/LaserBeams/LaserBeam_Red";
    static inline const std::string PREFAB_LASERBEAM_GREEN = "DynamicPrefabs/LaserBeams/LaserBeam_Green";
    static inline const std::string PREFAB_LASERBEAM_BLUE = "DynamicPrefabs/LaserBeams/LaserBeam_Blue";
    static inline const std::string PREFAB_LASERBEAM_YELLOW = "DynamicPrefabs/LaserBeams/LaserBeam_Yellow";
    static inline const std::string PREFAB_LASERBEAM_WHITE = "DynamicPrefabs/LaserBeams/LaserBeam_White";

    // Character animation states
    static inline const std::string PLAYER_ANIMATION_IDLE = "Idle";
    static inline const std::string PLAYER_ANIMATION_IDLE_HOLD = "IdleHold";
    static inline const std::string PLAYER_ANIMATION_MOVE = "Move";
    static inline const std::string PLAYER_ANIMATION_CLIMB = "Climb";
    static inline const std::string PLAYER_ANIMATION_CLIMB_DOWN = "ClimbDown";
    static inline const std::string PLAYER_ANIMATION_DIG = "Dig";
    static inline const std::string PLAYER_ANIMATION_DIG_HAMMER = "DigHammer";
    // Seconds from the start of the dig animation to the dig itself with the hammer.
    static constexpr float PLAYER_ANIMATION_DIG_HAMMER_DELAY = 0.6f;
    static inline const std::string PLAYER_ANIMATION_PUSH = "Push";
    static inline const std::string PLAYER_ANIMATION_PULL = "Pull";
    static inline const std::string PLAYER_ANIMATION_USE = "Use";
    static inline const std::string PLAYER_ANIMATION_USE_BUTTON = "UseButton";

    // Sprite and asset folders
    static inline const std::string SRC_SPRITES_MATERIALS = "Materials";
    static inline const std::string SRC_SPRITES_NPCS = "NPCs";
    static inline const std::string SRC_SPRITES_TRAILER_DECORATIONS = "Camp/TrailerDecorationPreview";
    static inline const std::string SRC_SPRITES_DYNAMIC = "DynamicSprites";
    static inline const std::string SRC_SPRITES_ARTIFACTS = "Artifacts";
    static inline const std::string SRC_SPRITES_SHOP_OFFER_SPRITES = "ShopOfferSprites";
    static inline const std::string SRC_SPRITES_SHOP_BACKGROUND_SPRITES = "ShopBackgroundSprites";
    static inline const std::string SRC_SPIRIT_ASSETS = "Camp/Spirits";
    static inline const std::string SRC_EMOTICON = "Emoticons";

    // Level object animations
    static inline const std::string TRIGGER_LEVER_ANIMATION_PULLDOWN = "PullDown";
    static inline const std::string TRIGGER_LEVER_ANIMATION_PULLUP = "PullUp";
    static inline const std::string TRIGGER_LEVER_ANIMATION_OPEN = "Open";
    static inline const std::string TILE_ANIMATION_OPEN = "Open";
    static inline const std::string TRIGGER_DOOR_ANIMATION_OPEN = "Open";
    static inline const std::string TRIGGER_DOOR_ANIMATION_CLOSE = "Close";
    static inline const std::string TRIGGER_DOOR_ANIMATION_LOCK = "Lock";
    static inline const std::string TRIGGER_FLOOR_ANIMATION_TURN_ON = "TurnOn";
    static inline const std::string TRIGGER_FLOOR_ANIMATION_TURN_OFF = "TurnOff";
    static constexpr float ANIMATION_INTERACTIBLE_DELAY = 1.0f;
    static constexpr float SEQUENCE_ANIMATION_ADDITIONAL_TIME = 0.75f;

    // Design and speed switches
    static inline bool CONFIG_SPEED_GAME = false;
    static inline bool CONFIG_GIZMO_LEVEL_ACTION_SHOW_LINES = true;
    static inline bool CONFIG_GIZMO_LEVEL_ACTION_SHOW_ICONS = true;
    static inline bool CONFIG_GIZMO_LEVEL_ACTION_SHOW_TEXTS = true;
    static inline bool CONFIG_GIZMO_LEVEL_ACTION_SHOW_AREAS = true;
    static inline bool CONFIG_GIZMO_LEVEL_ACTION_SHOW_BLOCKERS = true;

    // In-level notice texts
    static inline const std::string LOCA_DOOR_NOT_OPENED_YET = "Not opened yet!";
    static inline const std::string LOCA_DOOR_KEY_NOT_FOUND = "You are missing a something!";
    static inline const std::string LOCA_PICKUP_KEY = "You picked up a something!";
    static inline const std::string LOCA_LEVER_IS_LOCKED = "This lever is locked!";
    static inline const std::string LOCA_CANT_GO_THERE = "I can't go there! :(";

    // Save game
    static inline const std::string SRC_SAVEGAME_MAIN_DIR = "savegame";
    static inline const std::string SRC_SAVEGAME_LEVELS_DIR = "levels";
    static inline const std::string SRC_SAVEGAME_LEVELS_DATA = "data_levels";
    static inline const std::string SRC_SAVEGAME_PLAYER_DATA = "data_player";
    static inline const std::string SRC_SAVEGAME_CAMP_DATA = "data_camp";
    static inline const std::string SRC_SAVEGAME_QUESTS_DATA = "data_quests";
    static inline const std::string SRC_SAVEGAME_DAILY_PUZZLE_CHALLANGE_DATA = "data_daily_puzzle_challange";
    static inline const std::string SRC_SAVEGAME_SHOP_DATA = "data_shop";

    // Preference keys
    static inline const std::string PLAYER_PREFS_TRACKING_REGISTER = "register";
    static inline const std::string PLAYER_PREFS_SEEN_DISCLAIMER = "seen_disclaimer";
    static inline const std::string PLAYER_PREFS_TRACKING_LOADING_TIME = "loading_time";
    static inline const std::string PLAYER_PREFS_SETTING_GAME_AUDIO = "setting_game_audio";
    static inline const std::string PLAYER_PREFS_SETTING_CAMERA_TILT = "setting_camera_tilt";
    static inline const std::array<std::string, 5> PLAYER_PREFS_ALL = {
        "register", "seen_disclaimer", "loading_time", "setting_game_audio", "setting_camera_tilt"};
    static inline const std::string ANALITICS_EVENT_LOADING_TIME = "loading_time";

    // Shop offer category ids of the game data
    static constexpr int SHOP_CATEGORY_ID_SPECIAL = 1;
    static constexpr int SHOP_CATEGORY_ID_HOT = 2;
    static constexpr int SHOP_CATEGORY_ID_DAILY = 3;
    static constexpr int SHOP_CATEGORY_ID_ENERGY = 4;
    static constexpr int SHOP_CATEGORY_ID_GEMS = 5;
    static constexpr int SHOP_CATEGORY_ID_SHARDS = 6;
    static constexpr int SHOP_CATEGORY_ID_GOLD = 7;

    // Raised by SetDevMode after the flag has changed.
    static inline Engine::Event<> OnDevModeChanged;

    // The theme word of this build ("spooky").
    static std::string GetAppVersionStringId();
    // The theme word of any theme; throws std::out_of_range outside EGYPT..DETECTIVE.
    static std::string GetAppVersionStringId(AppVersion version);
    static void SetDevMode(bool devModeEnabled);
    // The theme settings entry "first_level"; a missing entry fails the game data lookup.
    static std::string GetFirstLevel();
    // The frame time normalised to 30 frames per second (1.0 for a frame of 1/30 s).
    static float GetDeltaTime();
    static bool IsSettingGameAudioEnabled();
    static bool IsSettingCameraTiltEnabled();
    static bool CanShowMaterial(int materialId);
    static bool IsAppVersionValid(int appVersion);

    // Puts the run-time switches back to their start values and drops the listeners (tests).
    static void ResetRuntimeState();
};

// What GetFirstLevel and CanShowMaterial ask the game data, which frame/ cannot read: the game
// data installs its answers in the service table when it is made
// (gamestate/definitions/Definitions.cpp).
class IGameDataReaders {
public:
    virtual ~IGameDataReaders() = default;
    virtual std::string FirstLevel() = 0;
    // Outside developer mode: whether the material's category may be shown.
    virtual bool MaterialShown(int materialId) = 0;
    // Both throw std::logic_error, as they do while no game data is loaded.
    static IGameDataReaders& NullService();
};
