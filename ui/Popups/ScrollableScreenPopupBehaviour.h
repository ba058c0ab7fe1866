#pragma once
// The base of popups that page horizontally through elements with a snap scroll and two
// arrow buttons. The selection is -1 while nothing is selected (no elements, or a drag).
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace UI::Components {
class SnapScrollHorizontalBehaviour;
}

namespace UI::Popups {

class ScrollableScreenPopupBehaviour : public PopupBase {
public:
    Engine::Handle<Engine::Transform> ElementsParent;
    Engine::Handle<Components::SnapScrollHorizontalBehaviour> SnapScroll;
    Engine::Handle<Engine::Button> LeftScrollButton, RightScrollButton;

    int LastSelectedElement() const { return _lastSelectedElement; }
    void ScrollAndSelect(int index);
    void UpdateSelection(int selectedElement) { Select(selectedElement); }

    static void RegisterType();

protected:
    // Called by the subclass from its OnInitialized, once its elements are built.
    void InitScrollableScreenPopup();
    virtual void ElementSelected(int previousIndex, int newIndex) = 0;
    virtual int GetElementsCount() = 0;
    void OnDeinitialized() override;

private:
    Engine::Routine SelectFirstAtEndOfFrame();
    void Select(int index);
    void OnLeft();
    void OnRight();

    int _lastSelectedElement = -1;
};

}  // namespace UI::Popups
