#pragma once
// Scene-object helpers shared by the level, UI and camp code.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "frame/Utils/Color32.h"

namespace Engine {
class GameObject;
class Transform;
class Button;
class Toggle;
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

    // Replaces every value-changed listener with `listener`; the token removes it again. An
    // empty listener only clears. A null toggle does nothing (token 0).
    static Engine::EventToken SetOnValueChangedListener(Engine::Toggle* toggle, std::function<void(bool)> listener);
    static void ClearOnValueChangedListeners(Engine::Toggle* toggle);
    // The same for click listeners.
    static Engine::EventToken SetOnClickListener(Engine::Button* button, std::function<void()> listener);
    static void ClearOnClickListeners(Engine::Button* button);

    // Sets the "_ActiveState" integer of the own material of every mesh renderer, then every
    // skinned mesh renderer, on active objects under `object` (itself included): 1 on, 0 off.
    // Shared materials are left alone.
    static void TurnOnShaderActiveState(const Engine::GameObject* object, bool turnOn);

    // The yaw of a turn by a tile step: X decides first (90 / 270), then Y (0 / 180); false
    // when both are 0 (the rotation stays as it is).
    static bool FacingYaw(float xDiff, float yDiff, float& yaw);
};

}  // namespace Utils
