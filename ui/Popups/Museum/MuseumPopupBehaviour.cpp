/*
 * Lays out the museum's pedestals in a scrollable row and switches between the row and the detail
 * panel of one pedestal. RebuildElements creates the pedestals and gives each a tap that leads to
 * OpenPedestalDetailScreen, while the back button leads to ClosePedestalDetailWindow. These two
 * are a pair: buttons, scrolling, pedestal fades and image height changed by the first are put
 * back by the second. Whether a detail is open is not stored separately but read from the panel's
 * active state.
 */
#include "ui/Popups/Museum/MuseumPopupBehaviour.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Components/SnapScrollHorizontalBehaviour.h"
#include "ui/Popups/Museum/MuseumPedestalDetailBehaviour.h"
#include "ui/Popups/Museum/MuseumPedestalElementBehaviour.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"

namespace UI::Popups::MuseumPopup {

using Elements::MuseumPedestalElementBehaviour;

void MuseumPopupBehaviour::OnInitialized(const std::shared_ptr<PopupConfig>&) {
    // The pedestals and the scroll's unit count are in place before the scrollable base is set up.
    RebuildElements();
    InitScrollableScreenPopup();
    // A panel left active would make OpenPedestalDetailScreen return at once, so it is switched
    // off before the first tap.
    if (PedestalDetail) PedestalDetail->Hide();
    Utils::SceneObjectHelper::SetOnClickListener(BackToMuseumButton.Get(), [this] { ClosePedestalDetailWindow(); });
}

void MuseumPopupBehaviour::OnDeinitialized() {
    ScrollableScreenPopupBehaviour::OnDeinitialized();
    Utils::SceneObjectHelper::ClearOnClickListeners(BackToMuseumButton.Get());
    // The copy stays while its view hides: nothing of the detail may still change it then.
    if (PedestalDetail) PedestalDetail->Close();
    for (const auto& pedestal : _pedestalElements)
        if (MuseumPedestalElementBehaviour* p = pedestal.Get()) {
            // Tweens and taps are both stopped, so a closing popup's pedestals neither move nor
            // open a detail.
            p->StopAnimations();
            Utils::SceneObjectHelper::ClearOnClickListeners(p->MainButton.Get());
        }
    Game::Camp::CampSceneLinks::ZoomOutCamera();
}

void MuseumPopupBehaviour::RebuildElements() {
    Engine::Transform* parent = ElementsParent.Get();
    if (parent == nullptr || !AppContext::Models || !AppContext::Definitions) return;
    Utils::SceneObjectHelper::DestroyChildren(parent);
    _pedestalElements.clear();
    const auto& museum = *AppContext::Models->CampModel->Museum;
    const auto& slots = museum.ArtifactSlots;
    // The lock agrees with what the place command accepts: the record of the museum's own level.
    const auto* current = museum.GetDefinition();
    // The row is as long as the largest slot count of any museum record, so slots of later levels
    // show as locked. With records of 2, 4 and 6 slots, a museum on the second and three slots
    // made, pedestals 0 to 2 show their slots, 3 is empty and open, and 4 and 5 are locked.
    int count = 0;
    for (const auto* record : AppContext::Definitions->GetCampMuseumDefinitions()) count = std::max(count, record->ArtifactSlots);
    // Without a record for the current level nothing counts as usable, and every pedestal that has
    // no slot yet is locked.
    const int usable = current != nullptr ? current->ArtifactSlots : 0;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::Instantiate(PedestalElementTemplate, parent);
        auto* pedestal = object ? object->GetComponent<MuseumPedestalElementBehaviour>() : nullptr;
        if (pedestal == nullptr) continue;
        // Odd indices stand higher; ClosePedestalDetailWindow repeats this test to know which
        // image to raise again, so the two must agree.
        const bool isOffset = i % 2 == 1;
        auto tap = [this, i] { OpenPedestalDetailScreen(i); };
        if (i < static_cast<int>(slots.size())) pedestal->InitArtifact(isOffset, i, slots[static_cast<std::size_t>(i)], tap);
        else pedestal->InitEmpty(isOffset, i, i >= usable, tap);
        _pedestalElements.emplace_back(pedestal);
    }
    if (SnapScroll) SnapScroll->UnitCount = static_cast<int>(_pedestalElements.size());
}

// Does nothing on purpose of the flow here: a detail opens from a pedestal's tap, not from the
// selection.
void MuseumPopupBehaviour::ElementSelected(int, int) {}

// The back button and the close buttons exclude each other: while a detail is open, the visible
// way out leads back to the row.
void MuseumPopupBehaviour::SetBackButton(bool enable) {
    if (BackToMuseumButton) BackToMuseumButton->gameObject()->SetActive(enable);
    for (const auto& button : CloseButtons)
        if (Engine::Button* b = button.Get()) b->gameObject()->SetActive(!enable);
}

void MuseumPopupBehaviour::OpenPedestalDetailScreen(int index) {
    MuseumPedestalDetailBehaviour* detail = PedestalDetail.Get();
    // The panel is still active while it fades out, so taps are ignored until that fade has ended
    // as well as while a detail is open.
    if (!IsOpen() || detail == nullptr || detail->gameObject()->activeSelf()) return;
    if (index < 0 || index >= static_cast<int>(_pedestalElements.size())) return;
    SetBackButton(true);
    // The custom snap position is switched on before the scroll to the pedestal, and the scroll
    // rect is turned off only after it. Closing reverts both.
    if (SnapScroll) SnapScroll->EnableCustomSnapPosition(true);
    ScrollAndSelect(index);
    if (SnapScroll) SnapScroll->SetScrollRectActive(false);
    if (LeftScrollButton) LeftScrollButton->gameObject()->SetActive(false);
    if (RightScrollButton) RightScrollButton->gameObject()->SetActive(false);
    MuseumPedestalElementBehaviour* chosen = _pedestalElements[static_cast<std::size_t>(index)].Get();
    // Brings the chosen image down to zero height; for an even pedestal this changes nothing, as
    // it already stands there.
    if (chosen != nullptr) chosen->AnimateImageOffset(MuseumPedestalElementBehaviour::ImageOffsetAnimation::ToZero);
    for (const auto& pedestal : _pedestalElements)
        if (MuseumPedestalElementBehaviour* p = pedestal.Get())
            p->AnimateAlpha(p == chosen ? MuseumFadeAnimation::FadeIn : MuseumFadeAnimation::FadeOut);
    // The list is filled before the fade begins, so the panel does not appear with the entries of
    // the pedestal opened before.
    detail->Init(chosen, index);
    detail->AnimateAlpha(MuseumFadeAnimation::FadeIn);
}

void MuseumPopupBehaviour::ClosePedestalDetailWindow() {
    SetBackButton(false);
    if (LeftScrollButton) LeftScrollButton->gameObject()->SetActive(true);
    if (RightScrollButton) RightScrollButton->gameObject()->SetActive(true);
    if (SnapScroll) {
        SnapScroll->EnableCustomSnapPosition(false);
        SnapScroll->SetScrollRectActive(true);
    }
    // Only an odd pedestal was lowered on opening: index 3 goes back up, index 2 stays at zero.
    // The range check covers a selection that matches no pedestal.
    const int last = LastSelectedElement();
    if (last >= 0 && last < static_cast<int>(_pedestalElements.size()) && last % 2 == 1)
        if (MuseumPedestalElementBehaviour* p = _pedestalElements[static_cast<std::size_t>(last)].Get())
            p->AnimateImageOffset(MuseumPedestalElementBehaviour::ImageOffsetAnimation::ToMaxValue);
    for (const auto& pedestal : _pedestalElements)
        if (MuseumPedestalElementBehaviour* p = pedestal.Get()) p->AnimateAlpha(MuseumFadeAnimation::FadeIn);
    // The panel switches itself off when this fade completes, and only then can the next pedestal
    // be opened.
    if (PedestalDetail) PedestalDetail->AnimateAlpha(MuseumFadeAnimation::FadeOut);
}

void MuseumPopupBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(MuseumPopupBehaviour, ScrollableScreenPopupBehaviour,
                                      "UI.Popups.MuseumPopup.MuseumPopupBehaviour",
                                      field("PlayerInfoPanel", &MuseumPopupBehaviour::PlayerInfoPanel),
                                      field("BackToMuseumButton", &MuseumPopupBehaviour::BackToMuseumButton),
                                      field("PedestalElementTemplate", &MuseumPopupBehaviour::PedestalElementTemplate),
                                      field("PedestalDetail", &MuseumPopupBehaviour::PedestalDetail));
}

}  // namespace UI::Popups::MuseumPopup
