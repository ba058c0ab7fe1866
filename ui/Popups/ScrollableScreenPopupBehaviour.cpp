/*
 * Keeps one selected index in step with a snap scroll and two arrow buttons. Snaps, drags, arrow
 * clicks and outside calls all end in Select, which stores the index, updates the arrows and tells
 * the subclass through ElementSelected. The subclass supplies the element count, which is asked
 * for anew each time, so it may change between selections.
 */
#include "ui/Popups/ScrollableScreenPopupBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Components/SnapScrollHorizontalBehaviour.h"

namespace UI::Popups {

void ScrollableScreenPopupBehaviour::InitScrollableScreenPopup() {
    if (auto* scroll = SnapScroll.Get()) {
        // Removing this owner first keeps a second initialization from selecting twice per snap.
        scroll->OnSnapPositionChanged.RemoveOwner(this);
        scroll->OnSnapPositionChanged.Add(this, [this](int index) { Select(GetElementsCount() > 0 ? index : -1); });
        // A drag clears the selection, which also hides both arrows until the next snap selects
        // again.
        scroll->OnDragStarted = [this] { Select(-1); };
    }
    Utils::SceneObjectHelper::SetOnClickListener(LeftScrollButton.Get(), [this] { OnLeft(); });
    Utils::SceneObjectHelper::SetOnClickListener(RightScrollButton.Get(), [this] { OnRight(); });
    // The first selection waits for the end of the frame, so ElementSelected is not called while
    // the subclass is still inside its OnInitialized.
    StartRoutine(SelectFirstAtEndOfFrame());
}

// Both scroll callbacks capture this popup, so they are detached here in case the scroll outlives
// it.
void ScrollableScreenPopupBehaviour::OnDeinitialized() {
    if (auto* scroll = SnapScroll.Get()) {
        scroll->OnSnapPositionChanged.RemoveOwner(this);
        scroll->OnDragStarted = nullptr;
    }
}

Engine::Routine ScrollableScreenPopupBehaviour::SelectFirstAtEndOfFrame() {
    co_await Engine::Wait::EndOfFrame();
    Select(GetElementsCount() > 0 ? 0 : -1);
}

// The index is taken as given, without clamping. With 3 elements, index 0 hides the left arrow,
// index 2 hides the right one (2 < 2 fails), and -1 hides both. The new index is stored before
// ElementSelected, so LastSelectedElement() already returns it there.
void ScrollableScreenPopupBehaviour::Select(int index) {
    const int previous = _lastSelectedElement;
    _lastSelectedElement = index;
    const int count = GetElementsCount();
    if (LeftScrollButton) LeftScrollButton->gameObject()->SetActive(index > 0);
    if (RightScrollButton) RightScrollButton->gameObject()->SetActive(index != -1 && index < count - 1);
    ElementSelected(previous, index);
}

// Selects at once rather than waiting for the scroll to arrive; a later snap event may report the
// same index, so ElementSelected must cope with equal old and new values.
void ScrollableScreenPopupBehaviour::ScrollAndSelect(int index) {
    if (auto* scroll = SnapScroll.Get()) scroll->ScrollToTargetIndex(index);
    Select(index);
}

void ScrollableScreenPopupBehaviour::OnLeft() {
    if (_lastSelectedElement <= 0) return;
    ScrollAndSelect(_lastSelectedElement - 1);
}

// From -1 this goes to element 0 if there is one; with no elements, -1 >= -1 stops it.
void ScrollableScreenPopupBehaviour::OnRight() {
    if (_lastSelectedElement >= GetElementsCount() - 1) return;
    ScrollAndSelect(_lastSelectedElement + 1);
}

void ScrollableScreenPopupBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(UI::Popups::ScrollableScreenPopupBehaviour, UI::Popups::PopupBase,
                                      "UI.Popups.ScrollableScreenPopupBehaviour",
                                      field("ElementsParent", &UI::Popups::ScrollableScreenPopupBehaviour::ElementsParent),
                                      field("SnapScroll", &UI::Popups::ScrollableScreenPopupBehaviour::SnapScroll),
                                      field("LeftScrollButton", &UI::Popups::ScrollableScreenPopupBehaviour::LeftScrollButton),
                                      field("RightScrollButton", &UI::Popups::ScrollableScreenPopupBehaviour::RightScrollButton));
}

}  // namespace UI::Popups
