#pragma once
// One digit reel of the combination lock: dragged up and down, it wraps its cells around,
// reads the digit nearest its middle and glides onto it when the drag ends; locked, it
// ignores drags and shows its shutter.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class RectTransform;
}

namespace UI::Popups {

class CombinationLockNumberBehaviour;

class CombinationLockBehaviour : public Engine::Component,
                                 public Engine::IBeginDragHandler,
                                 public Engine::IDragHandler,
                                 public Engine::IEndDragHandler {
public:
    Engine::Handle<Engine::GameObject> NumbersHolder;
    Engine::TemplateRef BarNumberTemplate;
    float SizeHeightBarNumber = 280.0f;
    Engine::Handle<Engine::GameObject> ShutterImage;
    float FLOATING_AFTER_DRAG_SPEED = 5.0f;

    // 0..9 for any whole number: -1 gives 9, 10 gives 0.
    static std::int32_t GetCorrectNumber(std::int32_t num);

    void Init();
    void SetToNumber(std::int32_t number);
    void SetToRandomNumber();
    void SetLock(bool isLocked, bool instantAnimation);
    std::int32_t GetActualNumber() const { return _actualNumber; }
    bool IsLocked() const { return _isLocked; }

    // The pointer handlers, and the same steps by a vertical movement in screen pixels.
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void BeginDrag();
    void Drag(float screenDeltaY);
    void EndDrag();
    // One frame of gliding onto the read digit.
    void Settle();

    // Cells from the lowest on the screen to the highest, with their heights.
    const std::vector<Engine::Handle<CombinationLockNumberBehaviour>>& Cells() const { return _pinCodeNumbers; }
    static float CellHeight(const CombinationLockNumberBehaviour& cell);
    float FloatingOffset() const { return _floatingAfterDragOffset; }

    static void RegisterType();

protected:
    void Update() override;

private:
    float ReelHeight() const;
    void MoveCells(float by);
    void ClipCells();

    std::int32_t _actualNumber = 0;
    std::vector<Engine::Handle<CombinationLockNumberBehaviour>> _pinCodeNumbers;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    Engine::Tween _shutterTween;
    bool _isLocked = false;
    float _scaler = 1.0f;
    float _floatingAfterDragOffset = 0.0f;
    float _lastDragDelta = 0.0f;
};

// Canvas units per screen pixel for an element: 1 outside a canvas with a reference size.
float CanvasUnitsPerPixel(const Engine::Component& element);

}  // namespace UI::Popups
