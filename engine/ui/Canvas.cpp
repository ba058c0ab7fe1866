#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

float Canvas::scaleFactor() const {
    float width = static_cast<float>(Device::ScreenWidth());
    float height = static_cast<float>(Device::ScreenHeight());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1.0f;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(width / referenceResolution.x);
    float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect Canvas::rootRect() const {
    float scale = scaleFactor();
    float width = static_cast<float>(std::max(Device::ScreenWidth(), 0));
    float height = static_cast<float>(std::max(Device::ScreenHeight(), 0));
    return Rect{0, 0, width / scale, height / scale};
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Rect LayoutInParent(const RectTransform& child, const Rect& parent) {
    // The anchors pick a box in the parent; sizeDelta grows it; the pivot sits at its
    // pivot-weighted point plus anchoredPosition.
    float anchorXMin = parent.x + parent.width * child.anchorMin.x;
    float anchorXMax = parent.x + parent.width * child.anchorMax.x;
    float anchorYMin = parent.y + parent.height * child.anchorMin.y;
    float anchorYMax = parent.y + parent.height * child.anchorMax.y;
    float width = anchorXMax - anchorXMin + child.sizeDelta.x;
    float height = anchorYMax - anchorYMin + child.sizeDelta.y;
    float pivotX = anchorXMin + (anchorXMax - anchorXMin) * child.pivot.x + child.anchoredPosition.x;
    float pivotY = anchorYMin + (anchorYMax - anchorYMin) * child.pivot.y + child.anchoredPosition.y;
    return Rect{pivotX - child.pivot.x * width, pivotY - child.pivot.y * height, width, height};
}

std::optional<Rect> ScreenRectOf(const RectTransform& rect) {
    // The objects from the rectangle up to, not including, the root canvas's object.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    for (const Transform* t = rect.transform(); t && !root; t = t->parent()) {
        const Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
        if (canvas && canvas->isRootCanvas())
            root = canvas;
        else
            chain.push_back(t->gameObject());
    }
    if (root == nullptr) return std::nullopt;

    Rect r = root->rootRect();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const RectTransform* own = (*it)->GetComponent<RectTransform>()) r = LayoutInParent(*own, r);
    float scale = root->scaleFactor();
    return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace Engine
