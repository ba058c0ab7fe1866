/*
 * Pairs each kind of level object with a colour and an icon name, and offers drawing calls whose
 * bodies are empty. The COLOR_ and IMAGE_ constants are two lists matched by the rest of their
 * names, so a caller picks both by the same suffix and hands them to a drawing call. The constants
 * are fixed at compile time and the class holds no other data, so there is no state to set up and
 * no order of calls to keep.
 */
#pragma once
// Scene aids of the level editor: the colour and icon of each kind of level object and the
// drawing calls. The game build has no editor, so the drawing calls return at once.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace Engine {
// Only a pointer to this type is passed, so a declaration is enough here. Vector3 and Color are
// passed by value to functions with bodies and must be complete types.
class GameObject;
}

namespace Utils {

// All members are static, so the class serves as a named scope and needs no object.
class DrawGizmoHelper {
public:
    // The palette must stand before the COLOR_ constants, because the initializer of a static
    // member can use only names declared above it. The fourth component is 1 in all ten colours.
    static constexpr Engine::Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr Engine::Color Cyan{0, 1, 1, 1};
    static constexpr Engine::Color Red{1, 0, 0, 1};
    static constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};
    static constexpr Engine::Color Green{0, 1, 0, 1};
    static constexpr Engine::Color White{1, 1, 1, 1};
    static constexpr Engine::Color Brown{0.65f, 0.28f, 0, 1};
    static constexpr Engine::Color Magenta{1, 0, 1, 1};
    static constexpr Engine::Color Blue{0, 0, 1, 1};
    static constexpr Engine::Color Black{0, 0, 0, 1};

    // Several kinds share a colour: yellow stands for the default, effects, the four laser parts,
    // quests and tiles. The colour alone therefore does not identify the kind; the icon name does.
    // Changing a palette entry recolours every kind that refers to it.
    static constexpr Engine::Color COLOR_DEFAULT = Yellow;
    static constexpr Engine::Color COLOR_ANALYTICS = Cyan;
    static constexpr Engine::Color COLOR_BLOCKER = Red;
    static constexpr Engine::Color COLOR_CAMERA = Grey;
    static constexpr Engine::Color COLOR_CAMERA_SEQUENCE = Green;
    static constexpr Engine::Color COLOR_DECORATION = White;
    static constexpr Engine::Color COLOR_DOOR = Brown;
    static constexpr Engine::Color COLOR_DRAGGABLE = Magenta;
    static constexpr Engine::Color COLOR_EFFECT = Yellow;
    static constexpr Engine::Color COLOR_FLUID = Blue;
    static constexpr Engine::Color COLOR_LASER_FILTER = Yellow;
    static constexpr Engine::Color COLOR_LASER_MIRROR = Yellow;
    static constexpr Engine::Color COLOR_LASER_SENZOR = Yellow;
    static constexpr Engine::Color COLOR_LASER_SOURCE = Yellow;
    static constexpr Engine::Color COLOR_LEVEL_DATA = Black;
    static constexpr Engine::Color COLOR_LOOT = Brown;
    static constexpr Engine::Color COLOR_NPC_SPEECH = Cyan;
    static constexpr Engine::Color COLOR_NPC_STATE = Cyan;
    static constexpr Engine::Color COLOR_NPC_MOVE = Cyan;
    static constexpr Engine::Color COLOR_NPC_DRAGGING = Cyan;
    static constexpr Engine::Color COLOR_PLAYER_MOVE = Green;
    static constexpr Engine::Color COLOR_QUEST = Yellow;
    static constexpr Engine::Color COLOR_ROOM = Blue;
    static constexpr Engine::Color COLOR_PUZZLE = Green;
    static constexpr Engine::Color COLOR_TILE = Yellow;
    static constexpr Engine::Color COLOR_TRIGGER_FLOOR = Grey;
    static constexpr Engine::Color COLOR_TRIGGER_LEVER = Magenta;
    static constexpr Engine::Color COLOR_TUTORIAL = Cyan;
    static constexpr Engine::Color COLOR_ENTRANCE = Cyan;
    static constexpr Engine::Color COLOR_TRIGGER_AREA = Green;
    static constexpr Engine::Color COLOR_CONDITION = Green;
    static constexpr Engine::Color COLOR_OPEN_RATE_BOX = Cyan;
    static constexpr Engine::Color COLOR_UNLOCK_SPECIAL_OFFER_POPUP = Cyan;

    // The views point at string literals, which live as long as the program, so they can be kept
    // without copying.
    static constexpr std::string_view IMAGE_DEFAULT = "Gizmo_LevelAction";
    static constexpr std::string_view IMAGE_ANALYTICS = "Gizmo_LevelAction_Analytics";
    static constexpr std::string_view IMAGE_BLOCKER = "Gizmo_LevelAction_Blocker";
    // The one icon without a colour constant of the same suffix; a new kind otherwise needs an
    // entry in both lists.
    static constexpr std::string_view IMAGE_BLOCKER_OFF = "Gizmo_LevelAction_BlockerOff";
    static constexpr std::string_view IMAGE_CAMERA = "Gizmo_LevelAction_Camera";
    static constexpr std::string_view IMAGE_CAMERA_SEQUENCE = "Gizmo_LevelAction_CameraSequence";
    static constexpr std::string_view IMAGE_DECORATION = "Gizmo_LevelAction_Decoration";
    static constexpr std::string_view IMAGE_DOOR = "Gizmo_LevelAction_Door";
    static constexpr std::string_view IMAGE_DRAGGABLE = "Gizmo_LevelAction_Draggable";
    static constexpr std::string_view IMAGE_EFFECT = "Gizmo_LevelAction_Effect";
    static constexpr std::string_view IMAGE_FLUID = "Gizmo_LevelAction_Fluid";
    static constexpr std::string_view IMAGE_LASER_FILTER = "Gizmo_LevelAction_LaserFilter";
    static constexpr std::string_view IMAGE_LASER_MIRROR = "Gizmo_LevelAction_LaserMirror";
    static constexpr std::string_view IMAGE_LASER_SENZOR = "Gizmo_LevelAction_LaserSenzor";
    static constexpr std::string_view IMAGE_LASER_SOURCE = "Gizmo_LevelAction_LaserSource";
    static constexpr std::string_view IMAGE_LEVEL_DATA = "Gizmo_LevelAction_LevelData";
    static constexpr std::string_view IMAGE_LOOT = "Gizmo_LevelAction_Loot";
    // The NPC and player icon names keep underscores between their words, unlike names such as
    // "Gizmo_LevelAction_CameraSequence", so an icon name cannot be derived from the constant's
    // name by one rule.
    static constexpr std::string_view IMAGE_NPC_SPEECH = "Gizmo_LevelAction_Npc_Speech";
    static constexpr std::string_view IMAGE_NPC_STATE = "Gizmo_LevelAction_Npc_State";
    static constexpr std::string_view IMAGE_NPC_MOVE = "Gizmo_LevelAction_Npc_Move";
    static constexpr std::string_view IMAGE_NPC_DRAGGING = "Gizmo_LevelAction_Npc_Dragging";
    static constexpr std::string_view IMAGE_PLAYER_MOVE = "Gizmo_LevelAction_Player_Move";
    static constexpr std::string_view IMAGE_QUEST = "Gizmo_LevelAction_Quest";
    static constexpr std::string_view IMAGE_ROOM = "Gizmo_LevelAction_Room";
    static constexpr std::string_view IMAGE_PUZZLE = "Gizmo_LevelAction_Puzzle";
    static constexpr std::string_view IMAGE_TILE = "Gizmo_LevelAction_Tile";
    static constexpr std::string_view IMAGE_TRIGGER_FLOOR = "Gizmo_LevelAction_TriggerFloor";
    static constexpr std::string_view IMAGE_TRIGGER_LEVER = "Gizmo_LevelAction_TriggerLever";
    static constexpr std::string_view IMAGE_TUTORIAL = "Gizmo_LevelAction_Tutorial";
    static constexpr std::string_view IMAGE_ENTRANCE = "Gizmo_LevelAction_Entrance";
    static constexpr std::string_view IMAGE_TRIGGER_AREA = "Gizmo_LevelAction_TriggerArea";
    // The text says LevelCondition where the constant says CONDITION; a search for one does not
    // find the other.
    static constexpr std::string_view IMAGE_CONDITION = "Gizmo_LevelAction_LevelCondition";
    static constexpr std::string_view IMAGE_OPEN_RATE_BOX = "Gizmo_LevelAction_OpenRateBox";
    // Here too the wording differs: UNLOCK in the constant, Open in the icon name.
    static constexpr std::string_view IMAGE_UNLOCK_SPECIAL_OFFER_POPUP = "Gizmo_LevelAction_OpenSpecialOfferPopup";

    // Parameters are unnamed because the empty body reads none of them, which also means a null
    // object pointer has no effect here. The arguments are still evaluated at the call, so costly
    // ones are not free.
    static void DrawGizmoCube(Engine::Vector3, Engine::Vector3, Engine::Color, const Engine::GameObject*) {}
    static void DrawGizmoWireCube(Engine::Vector3, Engine::Vector3, Engine::Color, const Engine::GameObject*) {}
    // The last text may be left out. Both texts have the same type, so the compiler does not
    // notice when they are swapped.
    static void DrawGizmoIcon(Engine::Vector3, std::string_view, Engine::Color, const Engine::GameObject*,
                              std::string_view = {}) {}
    static void DrawGizmoLine(Engine::Vector3, Engine::Vector3, Engine::Color, const Engine::GameObject*,
                              std::string_view = {}) {}
    // Unlike the icon and line calls, the text is required here and comes after the object; only
    // the final number has a default.
    static void DrawGizmoText(Engine::Vector3, Engine::Color, const Engine::GameObject*, std::string_view,
                              float = 0.0f) {}
};

}  // namespace Utils
