#pragma once
// Enumerations stored in the save records by their numbers.
#include <cstdint>

// One-off flags kept by the player.
enum class HappenedEventId : std::int32_t {
    TUTORIAL_FINISH_DIG_INTRO = 1,
    TUTORIAL_FINISH_CAMP = 2,
    RATING_STAR_BEFORE_FIRST_EVER = 1001,
    RATING_STAR_AFTER_FIRST_EVER = 1002,
    FIRST_LEVEL_UP = 2001,
    FIRST_QUEST_COMPLETE = 2002,
    FIRST_QUESTLINE_COMPLETE = 2003,
    SECOND_QUEST_COMPLETE = 2004,
    MAP_CHANGE_SEEN = 3001,
    CAMP_CHANGE_SEEN = 3002,
    MAP_CLOSED = 3003,
    MAP_CHAPTER_2_UNLOCKED = 4001,
    MAP_CHAPTER_3_UNLOCKED = 4002,
    OUT_OF_ENERGY = 5001,
    SPECIAL_OFFER_POPUP_UNLOCKED = 6001,
};

enum class TutorialId : std::int32_t {
    NONE = 0,
    TUTORIAL_CAMP = 1,
    TUTORIAL_DIG_INTRO = 2,
    TUTORIAL_CHEST_FOUND = 3,
    TUTORIAL_GESTURE_DRAG_CAMERA = 4,
    TUTORIAL_GESTURE_ZOOM_CAMERA = 5,
    TUTORIAL_TREASURY = 6,
    // The demo world's first door and first laser turn; stored like the others.
    TUTORIAL_FIRST_DOOR = 7,
    TUTORIAL_LASER_TURN = 8,
};

// Facing of laser pieces and direction of beams: FRONT is +z, RIGHT +x, BACK -z, LEFT -x.
enum class RotationSide : std::int32_t { FRONT = 0, RIGHT = 1, BACK = 2, LEFT = 3 };

enum class LaserBeamType : std::int32_t { WHITE = 1, RED = 2, GREEN = 3, BLUE = 4, YELLOW = 5 };

enum class SocketPuzzleType : std::int32_t { PINCODE = 1 };
