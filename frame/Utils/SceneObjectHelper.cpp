/*
 * Stateless helpers that compare grid positions, parse hex colours, turn tile steps into
 * rotations, walk or destroy child objects, swap UI listeners and switch a shader flag. Pointers
 * are checked for null on entry, so a missing object makes a call do nothing. Grid comparison
 * relies on the same rounding as the tile coordinates, so both agree on which tile a position
 * belongs to.
 */
#include "frame/Utils/SceneObjectHelper.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"

namespace Utils {
namespace {

// Gives 0 to 15, or -1 for any other character, which HexByte turns into the exception.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Testing `at + 1` for both digits makes a lone last digit fail as well. "7f" gives 7 * 16 + 15 =
// 127; `original` is used only in the message.
std::uint8_t HexByte(const std::string& text, std::size_t at, std::string_view original) {
    int high = at + 1 < text.size() ? HexDigit(text[at]) : -1;
    int low = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
    if (high < 0 || low < 0) throw std::invalid_argument("Not a hex colour: '" + std::string(original) + "'");
    return static_cast<std::uint8_t>(high * 16 + low);
}

}  // namespace

// Compares rounded values, so x = 1.6 and x = 2.4 share column 2.
bool SceneObjectHelper::IsGamePositionsOnVerticalOrHorizontalGrid(const Engine::Vector3& a, const Engine::Vector3& b) {
    return RoundToInt(a.x) == RoundToInt(b.x) || RoundToInt(a.z) == RoundToInt(b.z);
}

Color32 SceneObjectHelper::HexToColor(std::string_view text) {
    // The length still counts '#': "#12345" passes here, leaves five digits and throws at the blue
    // pair.
    if (text.size() < 6) return Color32{255, 0, 255, 255};
    std::string digits;
    for (char c : text)
        if (c != '#') digits += c;
    Color32 colour;
    colour.r = HexByte(digits, 0, text);
    colour.g = HexByte(digits, 2, text);
    colour.b = HexByte(digits, 4, text);
    // Exactly eight digits carry an alpha pair; six give an opaque colour.
    colour.a = digits.size() == 8 ? HexByte(digits, 6, text) : 255;
    return colour;
}

// A diagonal step such as (-1, 1) gives 270, because X is tested first. `yaw` is not written when
// the result is false.
bool SceneObjectHelper::FacingYaw(float xDiff, float yDiff, float& yaw) {
    if (xDiff > 0) yaw = 90.0f;
    else if (xDiff < 0) yaw = 270.0f;
    else if (yDiff > 0) yaw = 0.0f;
    else if (yDiff < 0) yaw = 180.0f;
    else return false;
    return true;
}

void SceneObjectHelper::RotateActionableObject(Engine::Transform* transform, float xDiff, float yDiff) {
    float yaw = 0.0f;
    if (transform == nullptr || !FacingYaw(xDiff, yDiff, yaw)) return;
    transform->SetRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

void SceneObjectHelper::DestroyChildren(Engine::Transform* parent) {
    if (parent == nullptr) return;
    // Counting down keeps the indexes still to come valid even if a destroyed child leaves its
    // parent at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        if (Engine::Transform* child = parent->GetChild(i)) Engine::Destroy(child->gameObject());
}

// Neither clears `list` nor adds `object` itself. Children A (with its own child A1) and B are
// appended as A, A1, B.
void SceneObjectHelper::GetChildRecursive(const Engine::GameObject* object, std::vector<Engine::GameObject*>& list) {
    if (object == nullptr) return;
    Engine::Transform* transform = object->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        Engine::GameObject* child = transform->GetChild(i)->gameObject();
        list.push_back(child);
        GetChildRecursive(child, list);
    }
}

Engine::EventToken SceneObjectHelper::SetOnValueChangedListener(Engine::Toggle* toggle, std::function<void(bool)> listener) {
    if (toggle == nullptr) return 0;
    toggle->onValueChanged.Clear();
    // An empty std::function is not added, because calling one would throw.
    return listener ? toggle->onValueChanged.Add(std::move(listener)) : 0;
}

void SceneObjectHelper::ClearOnValueChangedListeners(Engine::Toggle* toggle) {
    if (toggle != nullptr) toggle->onValueChanged.Clear();
}

Engine::EventToken SceneObjectHelper::SetOnClickListener(Engine::Button* button, std::function<void()> listener) {
    if (button == nullptr) return 0;
    button->onClick.Clear();
    return listener ? button->onClick.Add(std::move(listener)) : 0;
}

void SceneObjectHelper::ClearOnClickListeners(Engine::Button* button) {
    if (button != nullptr) button->onClick.Clear();
}

namespace {

// The component search is typed, so this runs once for each renderer type; a renderer without a
// material is passed over.
template <class R>
void SetActiveState(const Engine::GameObject& object, int value) {
    for (R* renderer : object.GetComponentsInChildren<R>()) {
        if (renderer == nullptr) continue;
        if (auto material = renderer->material()) material->SetInt(Constants::SHADER_ACTIVE_STATE_ID, value);
    }
}

}  // namespace

void SceneObjectHelper::TurnOnShaderActiveState(const Engine::GameObject* object, bool turnOn) {
    if (object == nullptr) return;
    const int value = turnOn ? 1 : 0;
    SetActiveState<Engine::MeshRenderer>(*object, value);
    SetActiveState<Engine::SkinnedMeshRenderer>(*object, value);
}

}  // namespace Utils
