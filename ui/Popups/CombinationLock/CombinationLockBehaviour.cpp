/*
 * Runs one digit reel of a combination lock. Init creates just enough cells to cover the reel and
 * SetToNumber lays them out around the chosen digit. During a drag the cells move with the
 * pointer, and one that leaves at one end is put back at the other with a new digit, so a few
 * cells act as an endless strip. Drag also picks the digit to land on, EndDrag measures how far it
 * is from the middle, and Update closes that distance step by step. The cell list stays ordered
 * from lowest to highest, which the wrapping depends on.
 */
#include "ui/Popups/CombinationLock/CombinationLockBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Popups/CombinationLock/CombinationLockNumberBehaviour.h"

namespace UI::Popups {

namespace {

// The layout pass places a cell from its anchored position, so that is where its height lives.
void SetCellHeight(CombinationLockNumberBehaviour& cell, float height) {
    // CellHeight must read from the same place this writes to: the anchored position when there is
    // a rectangle, the local position otherwise.
    if (auto* rect = cell.GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition.y = height;
        return;
    }
    Engine::Vector3 p = cell.transform()->localPosition();
    p.y = height;
    cell.transform()->SetLocalPosition(p);
}

}  // namespace

// Pointer movement comes in screen pixels, cells move in canvas units. At a scale factor of 2 the
// result is 0.5, so 30 pixels move a cell 15 units. Without a canvas, a positive reference
// resolution or a positive scale it falls back to 1.
float CanvasUnitsPerPixel(const Engine::Component& element) {
    const auto* canvas = element.GetComponentInParent<Engine::Canvas>(true);
    if (canvas == nullptr || canvas->referenceResolution.x <= 0 || canvas->referenceResolution.y <= 0) return 1.0f;
    const float scale = canvas->scaleFactor();
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

// The remainder of a negative number is negative in C++, hence the added 10: -1 gives 9, and 23
// gives 3.
std::int32_t CombinationLockBehaviour::GetCorrectNumber(std::int32_t num) { return ((num % 10) + 10) % 10; }

float CombinationLockBehaviour::CellHeight(const CombinationLockNumberBehaviour& cell) {
    if (const auto* rect = cell.GetComponent<Engine::RectTransform>()) return rect->anchoredPosition.y;
    return cell.transform()->localPosition().y;
}

float CombinationLockBehaviour::ReelHeight() const { return _rectTransform ? _rectTransform->rect().height : 0.0f; }

// The engine has no masks: a cell shows only while its middle lies on the reel.
void CombinationLockBehaviour::ClipCells() {
    const float half = ReelHeight() * 0.5f;
    for (auto& handle : _pinCodeNumbers)
        if (auto* cell = handle.Get()) cell->gameObject()->SetActive(std::fabs(CellHeight(*cell)) <= half);
}

void CombinationLockBehaviour::Init() {
    _rectTransform = GetComponent<Engine::RectTransform>();
    _pinCodeNumbers.clear();
    if (NumbersHolder) {
        Utils::SceneObjectHelper::DestroyChildren(NumbersHolder->transform());
        // One cell more than fits, so the reel stays covered while cells are partly out: a reel of
        // 300 with cells of 100 gets 4. A size of zero or less gives none and avoids the division.
        const int count = SizeHeightBarNumber > 0.0f ? static_cast<int>(std::ceil(ReelHeight() / SizeHeightBarNumber)) + 1 : 0;
        for (int k = 0; k < count; ++k) {
            Engine::GameObject* copy = Engine::Instantiate(BarNumberTemplate, NumbersHolder->transform());
            if (auto* cell = copy ? copy->GetComponent<CombinationLockNumberBehaviour>() : nullptr) _pinCodeNumbers.emplace_back(cell);
        }
    }
    // Nine is never the starting digit.
    SetToNumber(Engine::Random::Range(0, 9));
}

void CombinationLockBehaviour::SetToRandomNumber() { SetToNumber(Engine::Random::Range(0, 9)); }

void CombinationLockBehaviour::SetToNumber(std::int32_t number) {
    _actualNumber = std::clamp(number, 0, 9);
    for (std::size_t k = 0; k < _pinCodeNumbers.size(); ++k) {
        auto* cell = _pinCodeNumbers[k].Get();
        if (cell == nullptr) continue;
        // The second cell is the middle one. For digit 0 and cells of 100, four cells stand at
        // -100, 0, 100 and 200 and show 9, 0, 1 and 2.
        const int offset = static_cast<int>(k) - 1;
        SetCellHeight(*cell, SizeHeightBarNumber * static_cast<float>(offset));
        cell->SetNumber(GetCorrectNumber(_actualNumber + offset));
    }
    ClipCells();
}

void CombinationLockBehaviour::SetLock(bool isLocked, bool instantAnimation) {
    _isLocked = isLocked;
    // A tween still running from an earlier call would go on moving the shutter, so it is stopped
    // first. The lock flag is already set by then and holds even without a shutter image.
    _shutterTween.Kill();
    auto* shutter = ShutterImage.Get();
    if (shutter == nullptr) return;
    shutter->SetActive(true);
    const auto* rect = shutter->GetComponent<Engine::RectTransform>();
    const float height = rect ? rect->rect().height : 0.0f;
    const Engine::Vector3 target{0.0f, height * 0.5f, 0.0f};
    if (instantAnimation) {
        shutter->transform()->SetLocalPosition(target);
        if (auto* r = shutter->GetComponent<Engine::RectTransform>()) r->anchoredPosition = {target.x, target.y};
    } else {
        _shutterTween = Engine::Tweens::LocalMove(shutter->transform(), target, 3.0f);
    }
}

void CombinationLockBehaviour::OnBeginDrag(Engine::PointerEventData&) { BeginDrag(); }
void CombinationLockBehaviour::OnDrag(Engine::PointerEventData& data) { Drag(data.delta.y); }
void CombinationLockBehaviour::OnEndDrag(Engine::PointerEventData&) { EndDrag(); }

void CombinationLockBehaviour::BeginDrag() {
    // Stops a settle still under way, so it does not pull against the finger. The scale is read
    // once here and used for the whole drag, so BeginDrag must come before Drag.
    _floatingAfterDragOffset = 0.0f;
    _scaler = CanvasUnitsPerPixel(*this);
}

void CombinationLockBehaviour::MoveCells(float by) {
    for (auto& handle : _pinCodeNumbers)
        if (auto* cell = handle.Get()) SetCellHeight(*cell, CellHeight(*cell) + by);
}

void CombinationLockBehaviour::Drag(float screenDeltaY) {
    if (_isLocked) return;
    // Cells destroyed in the meantime are dropped first, since the code below uses the front, back
    // and nearest cells without checking them.
    _pinCodeNumbers.erase(std::remove_if(_pinCodeNumbers.begin(), _pinCodeNumbers.end(), [](const auto& h) { return !h; }),
                          _pinCodeNumbers.end());
    if (_pinCodeNumbers.empty()) return;
    _lastDragDelta = screenDeltaY * _scaler;
    MoveCells(_lastDragDelta);

    const int count = static_cast<int>(_pinCodeNumbers.size());
    const float span = SizeHeightBarNumber * static_cast<float>(count);
    // A cell wraps once it is wholly past the reel: with a reel of 300 and four cells of 100, the
    // edge is 200 and the span 400.
    const float edge = SizeHeightBarNumber * 0.5f + ReelHeight() * 0.5f;
    // Bounded: each pass moves one cell a whole span, so a drag of any length ends.
    for (int guard = 0; guard < 1000; ++guard) {
        if (_lastDragDelta > 0.0f && CellHeight(*_pinCodeNumbers.back()) > edge) {
            auto moved = _pinCodeNumbers.back();
            _pinCodeNumbers.pop_back();
            // Continuing that example, a top cell at 210 showing 2 goes to -190 and shows 8, one
            // cell below the 9 at -90. Moving it to the front of the list keeps the order.
            SetCellHeight(*moved, CellHeight(*moved) - span);
            moved->SetNumber(GetCorrectNumber(moved->GetNumber() - count));
            _pinCodeNumbers.insert(_pinCodeNumbers.begin(), moved);
        } else if (_lastDragDelta < 0.0f && CellHeight(*_pinCodeNumbers.front()) < -edge) {
            auto moved = _pinCodeNumbers.front();
            _pinCodeNumbers.erase(_pinCodeNumbers.begin());
            SetCellHeight(*moved, CellHeight(*moved) + span);
            moved->SetNumber(GetCorrectNumber(moved->GetNumber() + count));
            _pinCodeNumbers.push_back(moved);
        } else {
            break;
        }
    }
    ClipCells();

    const CombinationLockNumberBehaviour* nearest = nullptr;
    for (auto& handle : _pinCodeNumbers)
        if (nearest == nullptr || std::fabs(CellHeight(*handle)) < std::fabs(CellHeight(*nearest))) nearest = handle.Get();
    const float height = CellHeight(*nearest);
    // A quarter of a cell is enough to move on in the drag's direction. With cells of 100, digit 4
    // dragged up to 30 selects 3, the digit coming from below; at 20 it stays 4.
    if (_lastDragDelta > 0.0f && height > SizeHeightBarNumber * 0.25f)
        _actualNumber = GetCorrectNumber(nearest->GetNumber() - 1);
    else if (_lastDragDelta < 0.0f && height < -SizeHeightBarNumber * 0.25f)
        _actualNumber = GetCorrectNumber(nearest->GetNumber() + 1);
    else
        _actualNumber = nearest->GetNumber();
}

void CombinationLockBehaviour::EndDrag() {
    if (_isLocked) return;
    for (auto& handle : _pinCodeNumbers) {
        if (handle && handle->GetNumber() == _actualNumber) {
            // The height of the chosen digit's cell is the distance left to settle. If no cell
            // shows that digit, the 0 from BeginDrag stays and nothing moves.
            _floatingAfterDragOffset = CellHeight(*handle);
            return;
        }
    }
}

void CombinationLockBehaviour::Settle() {
    if (_floatingAfterDragOffset == 0.0f) return;
    const float limit = FLOATING_AFTER_DRAG_SPEED;
    // The limit is a distance for each Update, not for each second, and must not be negative, or
    // the clamp's bounds would be reversed. An offset of 25 with a limit of 10 closes in steps of
    // 10, 10 and 5.
    const float step = std::clamp(-_floatingAfterDragOffset, -limit, limit);
    MoveCells(step);
    ClipCells();
    // The last step is the whole rest, so the offset ends exactly at 0.
    _floatingAfterDragOffset += step;
}

void CombinationLockBehaviour::Update() { Settle(); }

void CombinationLockBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CombinationLockBehaviour, "UI.Popups.CombinationLockBehaviour",
                              field("NumbersHolder", &CombinationLockBehaviour::NumbersHolder),
                              field("BarNumberTemplate", &CombinationLockBehaviour::BarNumberTemplate),
                              field("SizeHeightBarNumber", &CombinationLockBehaviour::SizeHeightBarNumber),
                              field("ShutterImage", &CombinationLockBehaviour::ShutterImage),
                              field("FLOATING_AFTER_DRAG_SPEED", &CombinationLockBehaviour::FLOATING_AFTER_DRAG_SPEED));
}

}  // namespace UI::Popups
