/*
 * Pointer events, typed characters and setter calls all end in the same path: store the new state,
 * refresh the visuals, then raise the event, so a listener sees a control that is already up to
 * date. The WithoutNotify setters take the same path but stop before the event. Which control is
 * selected is not stored here; it is asked of EventSystem, and InputField compares that answer
 * with its own focus flag on each Update to notice that it has been left.
 */
#include "engine/ui/Selectable.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, so a CanvasGroup beside the control counts too.
    // One active group that is not interactable is enough to block, and a nearer interactable
    // group cannot override it.
    for (const Transform* t = transform(); t; t = t->parent())
        for (const Component* c : t->gameObject()->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c); group && group->isActiveAndEnabled() && !group->interactable)
                return false;
    return true;
}

void Selectable::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

bool Selectable::IsSelected() const { return EventSystem::currentSelectedGameObject() == gameObject(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
}

void Button::Click() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Toggle::SetIsOn(bool value) {
    // Besides avoiding needless events, this ends the recursion when a listener sets the same
    // value again.
    if (_isOn == value) return;
    _isOn = value;
    ShowGraphic();
    onValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Slider::SetValue(float value) {
    // Clamping comes before the comparison: 1.5 on a slider already at 1 becomes 1 and raises
    // nothing.
    value = Mathf::Clamp01(value);
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Mathf::Clamp01(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // At 0.3 a LeftToRight fill spans anchors 0 to 0.3 and a RightToLeft one 0.7 to 1; the
        // other axis keeps the full 0 to 1.
        if (reversed) set(min, 1 - _value);
        else set(max, _value);
        fill->anchorMin = min;
        fill->anchorMax = max;
    }
    if (RectTransform* knob = handleRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // Both anchors get the same coordinate, so the knob hangs on a point of the axis:
        // TopToBottom at 0.25 puts it at y 0.75.
        float at = reversed ? 1 - _value : _value;
        set(min, at);
        set(max, at);
        knob->anchorMin = min;
        knob->anchorMax = max;
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    auto* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (rect == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local)) return;
    Rect r = rect->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float length = horizontal ? r.width : r.height;
    if (length <= 0) return;
    // With xMin -100 and width 200, a local x of 50 gives 0.75, or 0.25 after the RightToLeft
    // mirroring. Drags beyond the rectangle leave 0..1 and are clamped by SetValue.
    float t = horizontal ? (local.x - r.xMin()) / length : (local.y - r.yMin()) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

namespace {

// Removes the last UTF-8 code point.
void PopCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Continuation bytes look like 10xxxxxx and are removed until a lead byte goes: for C3 A9,
        // A9 continues the loop and C3 ends it.
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ShowText();
    onValueChanged.Raise(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
    ShowText();
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) t->text = _text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Select();
}

void InputField::Update() {
    bool selected = IsSelected() && IsInteractable();
    if (!selected) {
        if (_focused) {
            _focused = false;
            onEndEdit.Raise(_text);
        }
        return;
    }
    _focused = true;
    // Edits are gathered in a copy, so several characters typed in one frame raise onValueChanged
    // once.
    std::string edited = _text;
    const std::string& typed = Input::TypedText();
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t length = 1;
        unsigned char lead = static_cast<unsigned char>(typed[i]);
        // The lead byte tells the length of the character, so a multi-byte one is added or refused
        // whole.
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        std::string character = typed.substr(i, length);
        i += length;
        if (character == "\n" || character == "\r" || character == "\t") continue;
        if (characterLimit > 0 && CodePointCount(edited) >= static_cast<std::size_t>(characterLimit)) break;
        edited += character;
    }
    if (Input::GetKeyDown("backspace")) PopCodePoint(edited);
    SetText(std::move(edited));
    if (Input::GetKeyDown("return") || Input::GetKeyDown("enter")) {
        onSubmit.Raise(_text);
        // Cleared before the deselection, so the next Update does not raise onEndEdit a second
        // time.
        _focused = false;
        EventSystem::SetSelectedGameObject(nullptr);
        onEndEdit.Raise(_text);
    }
}

}  // namespace Engine
