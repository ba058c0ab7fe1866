#pragma once
// One pedestal of the museum: the artifact on its slot with the slot's charge reward, or an
// empty pedestal, locked while the museum's level has no such slot. Odd pedestals stand
// higher. It follows the museum's artifact changes itself; its lock is set once.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/Popups/Museum/MuseumFadeAnimation.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine
namespace Model::Camp {
class CampArtifactSlotModel;
}
namespace UI::SharedComponents {
class MaterialInfoBehaviour;
}

namespace UI::Popups::MuseumPopup::Elements {

class MuseumPedestalElementBehaviour : public Engine::Component {
public:
    enum class ImageOffsetAnimation : int { ToZero = 0, ToMaxValue = 1 };

    Engine::Handle<Engine::Button> MainButton;
    Engine::Handle<Engine::CanvasGroup> MainCanvasGroup;
    Engine::Handle<Engine::RectTransform> PedestalImage;
    Engine::Handle<SharedComponents::MaterialInfoBehaviour> MaterialInfo;
    Engine::Handle<Engine::Image> ArtifactImage;
    int PedestalImageOffset = 0;
    float PedestalImageAnimationTime = 0.5f;
    Engine::Handle<Engine::GameObject> LockOverlay;

    void InitArtifact(bool isOffset, int slotIndex, const Model::Camp::CampArtifactSlotModel& artifactSlot,
                      std::function<void()> onClick);
    void InitEmpty(bool isOffset, int slotIndex, bool isLocked, std::function<void()> onClick);
    void UpdateArtifact(const Model::Camp::CampArtifactSlotModel& artifactSlot);
    void AnimateAlpha(MuseumFadeAnimation animation);
    void AnimateImageOffset(ImageOffsetAnimation animation);
    // Stops the fade and the offset move where they are.
    void StopAnimations();

    int SlotIndex() const { return _slotIndex; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetImageOffset(bool isOffset);
    void OnMuseumArtifactsChanged();

    int _slotIndex = -1;
    Engine::Tween _fade, _offset;
};

}  // namespace UI::Popups::MuseumPopup::Elements
