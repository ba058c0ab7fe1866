/*
 * Drives the look of one chest: its scale and tint when it is selected or deselected, its frozen
 * or playing animation, and its count text. Start puts it at rest, and Init sets the click action
 * and the starting colour. Select and Deselect both go through TweenTo, which starts from whatever
 * state an interrupted tween left behind. The parts are optional, and a missing one is skipped.
 */
#include "ui/Popups/TreasureHouse/TreasureChestElementBehaviour.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Utils/SceneObjectHelper.h"

namespace UI::Popups::ThreasureHousePopup::Elements {

void TreasureChestElementBehaviour::Start() {
    if (ScalableContent) ScalableContent->transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
    // Holds the chest still until Open releases it.
    if (ChestAnimatedGraphic) ChestAnimatedGraphic->freeze = true;
}

void TreasureChestElementBehaviour::Init(std::function<void()> onClick, bool isTreasureHouse) {
    Utils::SceneObjectHelper::SetOnClickListener(MainButton.Get(), std::move(onClick));
    // In the treasure house a chest starts out deselected and waits for Select. Elsewhere it takes
    // the selected colour at once, with no tween.
    if (ChestAnimatedGraphic) ChestAnimatedGraphic->color = isTreasureHouse ? DeselectedColor : SelectedColor;
}

void TreasureChestElementBehaviour::Select() { TweenTo(SelectedScale, SelectedColor); }

// A scale of 1 is also what Start sets, so deselecting returns to the resting size.
void TreasureChestElementBehaviour::Deselect() { TweenTo(1.0f, DeselectedColor); }

void TreasureChestElementBehaviour::TweenTo(float scale, Engine::Color color) {
    // A quick reselect must not leave an older tween finishing over the newer one.
    if (ScalableContent) {
        Engine::Transform* content = ScalableContent->transform();
        Engine::Tweens::Kill(content);
        // Only x and y grow: with a SelectedScale of 2 the target is (2, 2, 1).
        Engine::Tweens::LocalScale(content, Engine::Vector3{scale, scale, 1}, SelectionScaleSpeed).SetEase(Engine::Ease::InOutSine);
    }
    if (Engine::SkeletonGraphic* graphic = ChestAnimatedGraphic.Get()) {
        // Scale and tint have separate targets, the transform and the graphic, so each is stopped
        // on its own.
        Engine::Tweens::Kill(static_cast<Engine::Graphic*>(graphic));
        Engine::Tweens::Tint(graphic, color, SelectionScaleSpeed).SetEase(Engine::Ease::InOutSine);
    }
}

void TreasureChestElementBehaviour::Open() {
    if (Engine::SkeletonGraphic* graphic = ChestAnimatedGraphic.Get()) {
        // The reset comes before the release, so that the animation does not move on from an
        // earlier pose.
        graphic->Initialize(true);
        graphic->freeze = false;
    }
}

void TreasureChestElementBehaviour::SetCount(int count) {
    if (CountText) CountText->text = count >= 2 ? std::to_string(count) + "x" : std::string();
}

void TreasureChestElementBehaviour::SetCountTextActive(bool active) {
    // Hides the object and leaves its text alone, so the last count reappears when it is shown
    // again.
    if (CountText) CountText->gameObject()->SetActive(active);
}

void TreasureChestElementBehaviour::RegisterType() {
    using Self = TreasureChestElementBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.ThreasureHousePopup.Elements.TreasureChestElementBehaviour",
                              field("ScalableContent", &Self::ScalableContent),
                              field("ChestAnimatedGraphic", &Self::ChestAnimatedGraphic),
                              field("MainButton", &Self::MainButton), field("CountText", &Self::CountText),
                              field("SelectedScale", &Self::SelectedScale),
                              field("SelectionScaleSpeed", &Self::SelectionScaleSpeed),
                              field("SelectedColor", &Self::SelectedColor), field("DeselectedColor", &Self::DeselectedColor));
}

}  // namespace UI::Popups::ThreasureHousePopup::Elements
