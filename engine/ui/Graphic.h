#pragma once
// Visible UI elements: the tint, whether the element catches the pointer, and the sizes it
// asks of a layout group. Drawing is the desktop backend's; these are its data.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer stops at this element (false lets it through to what lies below).
    bool raycastTarget = true;

    // The sizes a layout group or size fitter reads along one axis (0 horizontal,
    // 1 vertical); false when this graphic asks for none.
    virtual bool LayoutSizes(int axis, float& min, float& preferred) const {
        (void)axis, (void)min, (void)preferred;
        return false;
    }

protected:
    Graphic() = default;
};

class Image final : public Graphic {
public:
    // Null draws a plain rectangle of `color`.
    SpritePtr sprite;
    // The part shown, 0..1, for images that fill (bars, timers); set through SetFillAmount.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value) { _fillAmount = Mathf::Clamp01(value); }

    // Preferred size: the sprite's pixel size; none without a sprite.
    bool LayoutSizes(int axis, float& min, float& preferred) const override;

    std::string TypeName() const override { return "Image"; }

private:
    friend void RegisterUiComponentTypes();
    float _fillAmount = 1.0f;
};

// Settings shared by a subtree: its alpha multiplies the subtree's, controls under a group
// that is not interactable are not, and a group that does not block raycasts hides its
// whole subtree from pointer queries.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    std::string TypeName() const override { return "CanvasGroup"; }
};

}  // namespace Engine
