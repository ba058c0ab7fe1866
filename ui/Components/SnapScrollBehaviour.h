#pragma once
// Paging scrolls that settle on whole elements. After a drag the content spins on, slows
// down, then eases to the closest element; the settle is the only moment the index-changed
// event is raised. One implementation serves both axes (SnapScrollHorizontalBehaviour,
// SnapScrollVerticalBehaviour).
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace UI::Components {

class SnapScrollBehaviour : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    enum class State : int { Dragging = 0, FreeSpin = 1, ScrollToIndex = 2 };

    static constexpr float _safeMinTimeDelta = 0.01f;
    static constexpr float _safeMaxTimeDelta = 0.1f;
    static constexpr float _minSpeedToSnap = 20.0f;

    Engine::Event<int> OnSnapPositionChanged;
    std::function<void()> OnDragStarted;
    Engine::Handle<Engine::HorizontalOrVerticalLayoutGroup> ElementsLayoutGroup;
    int UnitCount = 5;
    float SnapEasingSpeed = 5.0f;
    float PositionThreshold = 0.5f;
    float FreeSpinDeceleration = 0.1f;
    bool CustomSnapPositionEnabled = false;
    int CustomSnapPosition = 0;

    void ScrollToTargetIndex(int index);
    void SetTargetIndex(int index) { _targetIndex = Clamp(index); }
    void EnableCustomSnapPosition(bool enable);
    void SetScrollRectActive(bool value);
    bool IsScrollRectActive() const;
    float Spacing() const;

    int TargetIndex() const { return _targetIndex; }
    State CurrentState() const { return _state; }
    // Where element i sits, and the element closest to a content position.
    float ElementPosition(int index) const;
    int ClosestElement(float position) const;

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    static void RegisterType();

protected:
    explicit SnapScrollBehaviour(int axis) : _axis(axis) {}
    virtual float Unit() const = 0;
    void Awake() override;
    void Update() override;

private:
    int Clamp(int index) const;
    float SnapCentre() const;
    float ContentPosition() const;
    void SetContentPosition(float value);
    float ContentLength() const;

    int _axis;
    State _state = State::ScrollToIndex;
    float _lastDragPosition = 0.0f, _lastDragSpeed = 0.0f, _scrollSpeed = 0.0f;
    int _targetIndex = 0;
    Engine::Handle<Engine::ScrollRect> _targetScrollRect;
    Engine::Handle<Engine::RectTransform> _scrollRectTransform;
    Engine::Handle<Engine::RectTransform> _contentTransform;
};

}  // namespace UI::Components
