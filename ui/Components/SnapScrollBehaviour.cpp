/*
 * Moves scroll content along one axis so that an element comes to rest at the snap centre. A drag
 * only measures speed; its release starts a free spin, which slows down until Update picks the
 * closest element and eases towards it. ScrollToTargetIndex enters that last stage directly.
 * ElementPosition and ClosestElement are inverse mappings between an index and a content position,
 * and both must use the same unit, spacing and centre.
 */
#include "ui/Components/SnapScrollBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frame/Utils/UiRectExtensions.h"

namespace UI::Components {

void SnapScrollBehaviour::Awake() {
    _targetScrollRect = gameObject()->GetComponent<Engine::ScrollRect>();
    _scrollRectTransform = gameObject()->GetComponent<Engine::RectTransform>();
    if (_targetScrollRect) _contentTransform = _targetScrollRect->content;
}

// The inner max keeps the upper bound from falling below 0 when UnitCount is 0, which std::clamp
// requires; the result is then 0.
int SnapScrollBehaviour::Clamp(int index) const { return std::clamp(index, 0, std::max(0, UnitCount - 1)); }

float SnapScrollBehaviour::Spacing() const { return ElementsLayoutGroup ? ElementsLayoutGroup->spacing : 0.0f; }

float SnapScrollBehaviour::SnapCentre() const {
    // A custom position replaces the middle of the scroll area as the point elements are aligned
    // to.
    if (CustomSnapPositionEnabled) return static_cast<float>(CustomSnapPosition);
    const Engine::Vector3 size = Utils::UiRectExtensions::GetSize(_scrollRectTransform.Get());
    return (_axis == 0 ? size.x : size.y) / 2.0f;
}

float SnapScrollBehaviour::ContentPosition() const {
    const Engine::RectTransform* content = _contentTransform.Get();
    return content ? (_axis == 0 ? content->anchoredPosition.x : content->anchoredPosition.y) : 0.0f;
}

void SnapScrollBehaviour::SetContentPosition(float value) {
    if (Engine::RectTransform* content = _contentTransform.Get()) (_axis == 0 ? content->anchoredPosition.x : content->anchoredPosition.y) = value;
}

float SnapScrollBehaviour::ContentLength() const {
    const Engine::Vector3 size = Utils::UiRectExtensions::GetSize(_contentTransform.Get());
    return _axis == 0 ? size.x : size.y;
}

float SnapScrollBehaviour::ElementPosition(int index) const {
    const float w = Unit();
    // Content moves back as the index grows: with centre 150, unit 100 and spacing 20, index 0
    // lies at 100 and index 2 at 150 - 240 - 50 = -140.
    return SnapCentre() - (w + Spacing()) * static_cast<float>(index) - w / 2.0f;
}

int SnapScrollBehaviour::ClosestElement(float position) const {
    const float w = Unit();
    const float step = w + Spacing();
    // Avoids a division by zero when unit and spacing cancel out or are both 0.
    if (step == 0.0f) return 0;
    // With the same numbers, -140 gives (150 + 140 - 50) / 120 = 2. An exact half goes to the even
    // index, so -200 gives 2.5 and then 2. Positions beyond the ends are clamped to the first or
    // last element.
    return Clamp(static_cast<int>(Engine::Mathf::RoundHalfEven((SnapCentre() - position - w / 2.0f) / step)));
}

void SnapScrollBehaviour::ScrollToTargetIndex(int index) {
    // Takes over from a drag or spin as well; OnSnapPositionChanged is not raised on this path.
    _state = State::ScrollToIndex;
    _targetIndex = Clamp(index);
}

void SnapScrollBehaviour::EnableCustomSnapPosition(bool enable) {
    CustomSnapPositionEnabled = enable;
    // The centre may have moved, so the content eases to the current target index again.
    _state = State::ScrollToIndex;
}

void SnapScrollBehaviour::SetScrollRectActive(bool value) {
    if (_targetScrollRect) _targetScrollRect->SetEnabled(value);
}

bool SnapScrollBehaviour::IsScrollRectActive() const { return _targetScrollRect && _targetScrollRect->isActiveAndEnabled(); }

void SnapScrollBehaviour::OnBeginDrag(Engine::PointerEventData&) {
    if (OnDragStarted) OnDragStarted();
    _state = State::Dragging;
    _lastDragPosition = ContentPosition();
    // Clears the speed of an earlier drag, so a release before the next Update starts no spin.
    _lastDragSpeed = 0.0f;
}

void SnapScrollBehaviour::OnEndDrag(Engine::PointerEventData&) {
    _state = State::FreeSpin;
    // A provisional target, chosen again once the spin has slowed down.
    _targetIndex = ClosestElement(ContentPosition());
    _scrollSpeed = _lastDragSpeed;
}

void SnapScrollBehaviour::Update() {
    const float frame = Engine::Time::deltaTime;
    const float x = ContentPosition();
    if (_state == State::Dragging) {
        // Speed is positive while the position falls: from 100 to 94 in 0.02 seconds gives 300. A
        // frame of zero length keeps the former speed instead of dividing by 0.
        if (frame > 0.0f) _lastDragSpeed = (_lastDragPosition - x) / frame;
        _lastDragPosition = x;
        return;
    }
    // Limits the step, so a very long frame cannot throw the content far in one go.
    const float dt = std::clamp(frame, _safeMinTimeDelta, _safeMaxTimeDelta);
    if (_state == State::ScrollToIndex) {
        const float p = ElementPosition(_targetIndex);
        // Covers a share of the remaining distance: at easing speed 10 and dt 0.02 it is a fifth,
        // so 100 away becomes 80, then 64. The limit of 1 prevents overshooting, and within
        // PositionThreshold the content is left where it is.
        if (std::abs(x - p) > PositionThreshold) SetContentPosition(x + (p - x) * std::min(1.0f, SnapEasingSpeed * dt));
    } else {
        // The inner limit keeps the factor from going negative, which would reverse the spin.
        _scrollSpeed *= 1.0f - std::min(1.0f, FreeSpinDeceleration * dt);
        const float moved = x - _scrollSpeed * dt;
        SetContentPosition(moved);
        const float c = SnapCentre(), w = Unit();
        // The bounds are the rest positions of the last and first elements when the content is
        // exactly as long as its elements and gaps. Five units of 100 with gaps of 20 make 580, so
        // at centre 150 the range is -380 to 100. Beyond it the spin stops, and easing brings the
        // content back.
        if (moved < c - ContentLength() + w / 2.0f || moved > c - w / 2.0f) _scrollSpeed = 0.0f;
    }
    if (_state == State::FreeSpin && std::abs(_scrollSpeed) < _minSpeedToSnap) {
        _targetIndex = ClosestElement(ContentPosition());
        // The state changes before the event is raised, so a listener that calls
        // ScrollToTargetIndex keeps its own choice, and the event comes once per spin.
        _state = State::ScrollToIndex;
        OnSnapPositionChanged.Raise(_targetIndex);
    }
}

void SnapScrollBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(SnapScrollBehaviour, "UI.Components.SnapScrollBehaviour",
                              field("ElementsLayoutGroup", &SnapScrollBehaviour::ElementsLayoutGroup),
                              field("UnitCount", &SnapScrollBehaviour::UnitCount),
                              field("SnapEasingSpeed", &SnapScrollBehaviour::SnapEasingSpeed),
                              field("PositionThreshold", &SnapScrollBehaviour::PositionThreshold),
                              field("FreeSpinDeceleration", &SnapScrollBehaviour::FreeSpinDeceleration),
                              field("CustomSnapPositionEnabled", &SnapScrollBehaviour::CustomSnapPositionEnabled),
                              field("CustomSnapPosition", &SnapScrollBehaviour::CustomSnapPosition));
}

}  // namespace UI::Components
