/*
 * Shows one museum slot and keeps it current through an event subscription that lasts while the
 * component is enabled. InitArtifact and InitEmpty set the slot index, image height, lock and tap;
 * what stands on the pedestal is drawn by UpdateArtifact, called from InitArtifact and again on
 * museum changes. The fade and the image's offset are separate tweens, so restarting one leaves
 * the other running.
 */
#include "ui/Popups/Museum/MuseumPedestalElementBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups::MuseumPopup::Elements {

namespace {

// Takes the component base so that handles of different types can share it; a part that is not
// wired is passed over.
void ShowPart(Engine::Component* part, bool shown) {
    if (part != nullptr) part->gameObject()->SetActive(shown);
}

}  // namespace

// Puts the image in place at once, where AnimateImageOffset moves it over time to the same two
// heights: 0, or PedestalImageOffset.
void MuseumPedestalElementBehaviour::SetImageOffset(bool isOffset) {
    if (Engine::RectTransform* image = PedestalImage.Get())
        Engine::Tweens::SetOffsetMin(*image, {0.0f, isOffset ? static_cast<float>(PedestalImageOffset) : 0.0f});
}

// Also serves a slot that exists but is empty: UpdateArtifact then hides the image and the reward,
// while the pedestal stays unlocked and can be tapped.
void MuseumPedestalElementBehaviour::InitArtifact(bool isOffset, int slotIndex,
                                                  const Model::Camp::CampArtifactSlotModel& artifactSlot,
                                                  std::function<void()> onClick) {
    _slotIndex = slotIndex;
    SetImageOffset(isOffset);
    if (LockOverlay) LockOverlay->SetActive(false);
    if (MainButton) MainButton->interactable = true;
    Utils::SceneObjectHelper::SetOnClickListener(MainButton.Get(), std::move(onClick));
    UpdateArtifact(artifactSlot);
}

void MuseumPedestalElementBehaviour::InitEmpty(bool isOffset, int slotIndex, bool isLocked, std::function<void()> onClick) {
    _slotIndex = slotIndex;
    SetImageOffset(isOffset);
    if (LockOverlay) LockOverlay->SetActive(isLocked);
    // A locked pedestal gets its listener like the others; it is the button's interactable state
    // that keeps taps out.
    if (MainButton) MainButton->interactable = !isLocked;
    Utils::SceneObjectHelper::SetOnClickListener(MainButton.Get(), std::move(onClick));
    ShowPart(MaterialInfo.Get(), false);
    ShowPart(ArtifactImage.Get(), false);
}

void MuseumPedestalElementBehaviour::UpdateArtifact(const Model::Camp::CampArtifactSlotModel& artifactSlot) {
    // An id of 0 or less means an empty slot. Both parts are switched before the early return, so
    // an artifact that was taken off disappears.
    const bool holds = artifactSlot.ArtifactDefId > 0;
    ShowPart(ArtifactImage.Get(), holds);
    ShowPart(MaterialInfo.Get(), holds);
    if (!holds || !AppContext::Definitions) return;
    const auto& artifact = AppContext::Definitions->GetCampArtifactDefinition(artifactSlot.ArtifactDefId);
    if (ArtifactImage) ArtifactImage->sprite = Managers::AssetManager::GetArtifactSprite(artifact.Id);
    // The widget has room for one reward, so only the first is shown; an empty list is skipped
    // because front() needs an element.
    if (MaterialInfo && !artifact.ChargeRewards.empty()) {
        const auto& reward = artifact.ChargeRewards.front();
        MaterialInfo->Init(reward.Id, std::to_string(reward.Amount), "");
    }
}

void MuseumPedestalElementBehaviour::OnEnable() {
    if (!AppContext::Models || !AppContext::Models->CampModel) return;
    // Registered with this as the owner, which is the key OnDisable uses to remove it. Without
    // that removal the event would call into a disabled or destroyed pedestal.
    AppContext::Models->CampModel->Events.OnMuseumArtifactsChanged.Add(this, [this] { OnMuseumArtifactsChanged(); });
}

void MuseumPedestalElementBehaviour::OnDisable() {
    if (AppContext::Models && AppContext::Models->CampModel)
        AppContext::Models->CampModel->Events.OnMuseumArtifactsChanged.RemoveOwner(this);
}

void MuseumPedestalElementBehaviour::OnMuseumArtifactsChanged() {
    const auto& slots = AppContext::Models->CampModel->Museum->ArtifactSlots;
    // The check covers the index -1 before any Init and a pedestal whose slot the museum has not
    // made yet. With three slots, index 3 is ignored; once a fourth exists, the same pedestal
    // starts showing it.
    if (_slotIndex >= 0 && _slotIndex < static_cast<int>(slots.size()))
        UpdateArtifact(slots[static_cast<std::size_t>(_slotIndex)]);
}

void MuseumPedestalElementBehaviour::AnimateAlpha(MuseumFadeAnimation animation) {
    Engine::CanvasGroup* group = MainCanvasGroup.Get();
    if (group == nullptr) return;
    // Ends the previous fade first, or two tweens would write the same alpha. A pedestal faded out
    // stays active, so it keeps following museum changes.
    _fade.Kill();
    _fade = Engine::Tweens::Fade(group, animation == MuseumFadeAnimation::FadeIn ? 1.0f : 0.0f, PedestalImageAnimationTime);
}

void MuseumPedestalElementBehaviour::AnimateImageOffset(ImageOffsetAnimation animation) {
    Engine::RectTransform* image = PedestalImage.Get();
    if (image == nullptr) return;
    _offset.Kill();
    // The target is an absolute height, so repeating the same animation does not raise the image
    // further.
    const float y = animation == ImageOffsetAnimation::ToMaxValue ? static_cast<float>(PedestalImageOffset) : 0.0f;
    _offset = Engine::Tweens::OffsetMin(image, {0.0f, y}, PedestalImageAnimationTime);
}

void MuseumPedestalElementBehaviour::StopAnimations() {
    _fade.Kill();
    _offset.Kill();
}

void MuseumPedestalElementBehaviour::RegisterType() {
    using Self = MuseumPedestalElementBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.MuseumPopup.Elements.MuseumPedestalElementBehaviour",
                              field("MainButton", &Self::MainButton), field("MainCanvasGroup", &Self::MainCanvasGroup),
                              field("PedestalImage", &Self::PedestalImage), field("MaterialInfo", &Self::MaterialInfo),
                              field("ArtifactImage", &Self::ArtifactImage),
                              field("PedestalImageOffset", &Self::PedestalImageOffset),
                              field("PedestalImageAnimationTime", &Self::PedestalImageAnimationTime),
                              field("LockOverlay", &Self::LockOverlay));
}

}  // namespace UI::Popups::MuseumPopup::Elements
