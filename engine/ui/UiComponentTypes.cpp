#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

void RegisterUiComponentTypes() {
    RegisterComponent<RectTransform>("Engine.RectTransform", std::nullopt, field("anchorMin", &RectTransform::anchorMin),
                                     field("anchorMax", &RectTransform::anchorMax), field("pivot", &RectTransform::pivot),
                                     field("sizeDelta", &RectTransform::sizeDelta),
                                     field("anchoredPosition", &RectTransform::anchoredPosition));
    RegisterComponent<Selectable>("Engine.Selectable", std::nullopt, field("interactable", &Selectable::interactable));
    RegisterDerivedComponent<Button, Selectable>("Engine.Button");
    RegisterDerivedComponent<Toggle, Selectable>("Engine.Toggle", field("isOn", &Toggle::_isOn));
    RegisterComponent<Canvas>("Engine.Canvas", std::nullopt, field("sortingOrder", &Canvas::sortingOrder),
                              field("referenceResolution", &Canvas::referenceResolution),
                              field("matchWidthOrHeight", &Canvas::matchWidthOrHeight));
    RegisterComponent<Graphic>("Engine.Graphic", std::nullopt, field("color", &Graphic::color),
                               field("raycastTarget", &Graphic::raycastTarget));
    RegisterDerivedComponent<Image, Graphic>("Engine.Image");
    RegisterComponent<CanvasGroup>("Engine.CanvasGroup", std::nullopt, field("alpha", &CanvasGroup::alpha),
                                   field("interactable", &CanvasGroup::interactable),
                                   field("blocksRaycasts", &CanvasGroup::blocksRaycasts));
}

}  // namespace Engine
