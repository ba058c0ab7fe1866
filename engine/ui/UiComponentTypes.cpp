/*
 * Ties the names used in scene data to the C++ types and members of the UI. Value records and
 * enums are registered first, then the components, with each base ahead of the types derived from
 * it. Fields are given as pointers to members rather than as setters, so the registration involves
 * neither the change events nor the comparisons that setters make. Controls such as Toggle and
 * Slider bring their visuals in line with the stored state when they are enabled.
 */
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"

namespace Engine {

// Toggle, Slider and InputField declare this function a friend, which is what lets it name private
// members such as _isOn; its name and signature must match those declarations. A new UI component
// needs a call here, its header included above and, if a registered member is private, the same
// friend line.
void RegisterUiComponentTypes() {
    // The strings are the names seen in the data and the pointers are the members behind them. A
    // member can be renamed in C++ without touching the string, but changing a string leaves
    // existing data with the old name.
    RegisterRecord<Rect>("Engine.Rect", field("x", &Rect::x), field("y", &Rect::y), field("width", &Rect::width),
                         field("height", &Rect::height));
    RegisterRecord<RectOffset>("Engine.RectOffset", field("left", &RectOffset::left), field("right", &RectOffset::right),
                               field("top", &RectOffset::top), field("bottom", &RectOffset::bottom));
    // The names are written out because C++ offers no names of enumerators at run time. An
    // enumerator added to TextAnchor needs its own pair here, or it has no name in the data.
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    // "Overflow" occurs in this enum and the next. Each call is made for its own enum type, so the
    // two stay apart.
    RegisterEnum<HorizontalWrapMode>({{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnum<VerticalWrapMode>({{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    // Slider derives both the axis and the mirroring from this one value: RightToLeft and
    // TopToBottom are the mirrored pair, measured from the right and top edges.
    RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                     {"RightToLeft", Slider::Direction::RightToLeft},
                                     {"BottomToTop", Slider::Direction::BottomToTop},
                                     {"TopToBottom", Slider::Direction::TopToBottom}});
    RegisterEnum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                           {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                           {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                           {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    RegisterEnum<GridLayoutGroup::Axis>(
        {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
    RegisterEnum<GridLayoutGroup::Constraint>({{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                               {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                               {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    RegisterEnum<ContentSizeFitter::FitMode>({{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                              {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                              {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    // The names match ScrollRect's enumerators one for one; a view whose movementType is not set
    // otherwise starts as Elastic, the member's initial value.
    RegisterEnum<ScrollRect::MovementType>({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                            {"Elastic", ScrollRect::MovementType::Elastic},
                                            {"Clamped", ScrollRect::MovementType::Clamped}});
    RegisterEnum<UiView::Animation>(
        {{"None", UiView::Animation::None}, {"Fade", UiView::Animation::Fade}, {"Scale", UiView::Animation::Scale}});

    // For a rectangle used as a slider's fill or handle, the anchors stored here do not last:
    // Slider::UpdateVisuals overwrites both when the slider is enabled and on later value changes.
    RegisterComponent<RectTransform>("Engine.RectTransform", std::nullopt, field("anchorMin", &RectTransform::anchorMin),
                                     field("anchorMax", &RectTransform::anchorMax), field("pivot", &RectTransform::pivot),
                                     field("sizeDelta", &RectTransform::sizeDelta),
                                     field("anchoredPosition", &RectTransform::anchoredPosition));
    // Selectable's constructor is protected, so it serves as a base rather than as a control of
    // its own. Its entry holds the one field the four controls below have in common.
    RegisterComponent<Selectable>("Engine.Selectable", std::nullopt, field("interactable", &Selectable::interactable));
    // Button has no stored fields beyond its base. onClick is not listed, so its listeners have to
    // be added by code.
    RegisterDerivedComponent<Button, Selectable>("Engine.Button");
    // isOn is bound to the private _isOn and not to SetIsOn, so filling it in does not pass
    // through onValueChanged. OnEnable then switches the graphic to match.
    RegisterDerivedComponent<Toggle, Selectable>("Engine.Toggle", field("isOn", &Toggle::_isOn),
                                                 field("graphic", &Toggle::graphic));
    // value is bound to _value in the same way; the fill and knob anchors are derived from it in
    // OnEnable and need no fields here.
    RegisterDerivedComponent<Slider, Selectable>("Engine.Slider", field("direction", &Slider::direction),
                                                 field("value", &Slider::_value), field("fillRect", &Slider::fillRect),
                                                 field("handleRect", &Slider::handleRect));
    // The focus flag is run-time state and is left out. characterLimit is checked just while the
    // player types, so a stored text longer than the limit is kept whole: with a limit of 5, a
    // stored text of 8 characters stays at 8 but accepts no more typing until it has been
    // shortened below 5.
    RegisterDerivedComponent<InputField, Selectable>(
        "Engine.InputField", field("text", &InputField::_text), field("characterLimit", &InputField::characterLimit),
        field("textComponent", &InputField::textComponent), field("placeholder", &InputField::placeholder));
    RegisterComponent<Canvas>("Engine.Canvas", std::nullopt, field("sortingOrder", &Canvas::sortingOrder),
                              field("referenceResolution", &Canvas::referenceResolution),
                              field("matchWidthOrHeight", &Canvas::matchWidthOrHeight));
    // color and raycastTarget are listed once here, and Image and Text name Graphic as their base
    // instead of repeating them.
    RegisterComponent<Graphic>("Engine.Graphic", std::nullopt, field("color", &Graphic::color),
                               field("raycastTarget", &Graphic::raycastTarget));
    // The sprite is stored as its key, such as {"asset": "Materials/wood"}, or as null for none. A
    // key without a packaged file makes the read throw.
    RegisterDerivedComponent<Image, Graphic>("Engine.Image", field("sprite", &Image::sprite),
                                             field("fillAmount", &Image::_fillAmount));
    // These are the inputs of the size calculation together with alignment and vertical overflow.
    // The measurer is static and installed by a backend, so it is no part of a label's data.
    RegisterDerivedComponent<Text, Graphic>(
        "Engine.Text", field("text", &Text::text), field("font", &Text::font), field("fontSize", &Text::fontSize),
        field("lineSpacing", &Text::lineSpacing), field("alignment", &Text::alignment),
        field("horizontalOverflow", &Text::horizontalOverflow), field("verticalOverflow", &Text::verticalOverflow),
        field("richText", &Text::richText));
    // interactable is the flag that Selectable::IsInteractable looks for on the way up the
    // hierarchy: false here blocks the controls on this object and below it while the group is
    // active and enabled.
    RegisterComponent<CanvasGroup>("Engine.CanvasGroup", std::nullopt, field("alpha", &CanvasGroup::alpha),
                                   field("interactable", &CanvasGroup::interactable),
                                   field("blocksRaycasts", &CanvasGroup::blocksRaycasts));
    // The layout groups form a chain of up to three levels, and each level lists just the members
    // it adds. A new member belongs in the entry of the class that declares it, so that derived
    // groups share it.
    RegisterComponent<LayoutGroup>("Engine.LayoutGroup", std::nullopt, field("padding", &LayoutGroup::padding),
                                   field("childAlignment", &LayoutGroup::childAlignment));
    RegisterDerivedComponent<HorizontalOrVerticalLayoutGroup, LayoutGroup>(
        "Engine.HorizontalOrVerticalLayoutGroup", field("spacing", &HorizontalOrVerticalLayoutGroup::spacing),
        field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth),
        field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight),
        field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth),
        field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight));
    // The two concrete groups add no fields, yet each needs its own entry so that the data can
    // tell a row from a column by type name.
    RegisterDerivedComponent<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.HorizontalLayoutGroup");
    RegisterDerivedComponent<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.VerticalLayoutGroup");
    // The grid derives straight from LayoutGroup, so it lists a spacing of its own and has none of
    // the childControl or childForceExpand fields.
    RegisterDerivedComponent<GridLayoutGroup, LayoutGroup>(
        "Engine.GridLayoutGroup", field("cellSize", &GridLayoutGroup::cellSize), field("spacing", &GridLayoutGroup::spacing),
        field("startCorner", &GridLayoutGroup::startCorner), field("startAxis", &GridLayoutGroup::startAxis),
        field("constraint", &GridLayoutGroup::constraint), field("constraintCount", &GridLayoutGroup::constraintCount));
    RegisterComponent<ContentSizeFitter>("Engine.ContentSizeFitter", std::nullopt,
                                         field("horizontalFit", &ContentSizeFitter::horizontalFit),
                                         field("verticalFit", &ContentSizeFitter::verticalFit));
    // Only settings are listed. Velocity, the dragging flag and the positions remembered during a
    // drag belong to a running view and are not stored, and onValueChanged listeners are added by
    // code.
    RegisterComponent<ScrollRect>("Engine.ScrollRect", std::nullopt, field("content", &ScrollRect::content),
                                  field("viewport", &ScrollRect::viewport), field("horizontal", &ScrollRect::horizontal),
                                  field("vertical", &ScrollRect::vertical), field("movementType", &ScrollRect::movementType),
                                  field("elasticity", &ScrollRect::elasticity), field("inertia", &ScrollRect::inertia),
                                  field("decelerationRate", &ScrollRect::decelerationRate));
    RegisterComponent<UiView>("Engine.UiView", std::nullopt, field("animation", &UiView::animation),
                              field("duration", &UiView::duration), field("isPopup", &UiView::isPopup));
}

}  // namespace Engine
