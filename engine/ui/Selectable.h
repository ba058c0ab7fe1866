#pragma once
// UI controls the player can operate: buttons, toggles, sliders and text input fields.
// Pointer routing (EventSystem.h) drives them; their state and events live here.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Graphic;
class Text;

class Selectable : public Component, public IPointerDownHandler {
public:
    bool interactable = true;

    // Interactable, and no enclosing CanvasGroup says otherwise.
    bool IsInteractable() const;
    // Makes this the event system's selected object.
    void Select();
    bool IsSelected() const;

    // Pressing an interactable control selects it.
    void OnPointerDown(PointerEventData& data) override;

protected:
    Selectable() = default;
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    // Add returns the token that removes one listener; Clear removes them all.
    Event<> onClick;

    // What a click does: raises onClick when the button is active and interactable.
    void Click();
    void OnPointerClick(PointerEventData& data) override;

    std::string TypeName() const override { return "Button"; }
};

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    // Raised with the new value whenever isOn changes through SetIsOn or a click.
    Event<bool> onValueChanged;
    // Enabled while on, disabled while off; may be empty.
    Handle<Graphic> graphic;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes; setting the same value raises nothing.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // A click on an active, interactable toggle flips it.
    void OnPointerClick(PointerEventData& data) override;

    std::string TypeName() const override { return "Toggle"; }

protected:
    void OnEnable() override;

private:
    friend void RegisterUiComponentTypes();
    void ShowGraphic();
    bool _isOn = true;
};

// A value from 0 to 1 set by pressing or dragging along the slider's rectangle.
class Slider final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    // The bar stretched to the value (its anchors are set) and the knob placed at it.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to 0..1; raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    std::string TypeName() const override { return "Slider"; }

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    friend void RegisterUiComponentTypes();
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    float _value = 0.0f;
};

// A single-line text the player types while the field is selected: typed text is appended
// (up to characterLimit code points; 0 is no limit), "backspace" removes the last character,
// "return" or "enter" submits and deselects. Leaving the field ends the edit.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    int characterLimit = 0;
    // Shows the text; the placeholder shows while the text is empty. Either may be empty.
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return _focused; }

    void OnPointerClick(PointerEventData& data) override;

    std::string TypeName() const override { return "InputField"; }

protected:
    void OnEnable() override { ShowText(); }
    void Update() override;

private:
    friend void RegisterUiComponentTypes();
    void ShowText();
    std::string _text;
    bool _focused = false;
};

}  // namespace Engine
