#pragma once
// Scene-object helpers shared by the level, UI and camp code.
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "frame/Utils/Color32.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Utils {

class SceneObjectHelper {
public:
    // Same grid column or same grid row (halves rounded to even).
    static bool IsGamePositionsOnVerticalOrHorizontalGrid(const Engine::Vector3& a, const Engine::Vector3& b);
    // "#RRGGBB", "RRGGBBAA" and the like; every '#' is dropped. Texts shorter than six characters
    // give magenta; any other malformed text throws std::invalid_argument.
    static Color32 HexToColor(std::string_view text);
    // Faces the object along a tile step (see FacingYaw); no step leaves it as it is.
    static void RotateActionableObject(Engine::Transform* transform, float xDiff, float yDiff);
    // Destroys every child's object, last child first.
    static void DestroyChildren(Engine::Transform* parent);
    // Appends every descendant, depth first, a child before its own children; null adds nothing.
    static void GetChildRecursive(const Engine::GameObject* object, std::vector<Engine::GameObject*>& list);

    // The yaw of a turn by a tile step: X decides first (90 / 270), then Y (0 / 180); false
    // when both are 0 (the rotation stays as it is).
    static bool FacingYaw(float xDiff, float yDiff, float& yaw);
};

}  // namespace Utils
