#pragma once
// The HUD over a playing level: buttons to the shop, inventory, camp and map, and two
// level-wide switches other parts drive through static operations: the cinematic covering
// (stripes, a click blocker and a hidden HUD while a sequence or speech runs; nested) and
// the drag mode (parts of the HUD hidden while the player steers a piece).
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/tween/Tween.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Animation;
class Button;
class Image;
}  // namespace Engine

namespace UI::Components {
class AnimateAlphaBehaviour;
}

namespace UI::Screens {

class IngameScreenConfig : public Popups::PopupConfig {};

class IngameScreen : public Popups::PopupBase {
public:
    IngameScreen() { _isPopup = false; }

    Engine::Handle<Engine::Button> ShopButton, InventoryButton, CampButton, MapButton;
    std::vector<Engine::Handle<Engine::GameObject>> HoldersToHideOnPossessDraggable;
    std::vector<Engine::Handle<Engine::GameObject>> HoldersToHideUI;
    std::vector<Engine::Handle<Components::AnimateAlphaBehaviour>> AlphaAnimatorsToHideUI;
    Engine::Handle<Engine::Animation> SequenceAnimation;
    std::string SequenceAnimOpen, SequenceAnimClose;
    Engine::Handle<Engine::GameObject> SequenceStripesHolder;
    Engine::Handle<Engine::Image> SequenceClickBlocker;

    // Each does nothing while no in-level screen is open.
    static void Close();
    static void SequenceCoveringOpen(bool showCinematicStripes);
    static void SequenceCoveringClose();
    static void ShowUI(bool isShown);
    static void DragMode(bool enable);
    static void ShakeInventoryButton();

    static bool IsOpened() { return static_cast<bool>(_instance); }
    static IngameScreen* Opened() { return _instance.Get(); }
    int CoveringCount() const { return _cinematicsCoveringCounterCounter; }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    void CoveringOpen(bool showCinematicStripes);
    void CoveringClose();
    void Show(bool isShown);

    static inline Engine::Handle<IngameScreen> _instance;
    std::shared_ptr<IngameScreenConfig> _config;
    int _cinematicsCoveringCounterCounter = 0;
};

}  // namespace UI::Screens
