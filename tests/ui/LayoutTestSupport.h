#pragma once
// What the layout tests say of a UI element: where it sits in the tree, and whether two
// on-screen rectangles overlap.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace LayoutTest {

inline std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->name();
    for (const Engine::Transform* t = object->transform()->parent(); t != nullptr; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    constexpr float SLACK = 0.5f;  // px: edges that touch do not overlap
    return a.xMin() + SLACK < b.xMax() && b.xMin() + SLACK < a.xMax() && a.yMin() + SLACK < b.yMax() &&
           b.yMin() + SLACK < a.yMax();
}

}  // namespace LayoutTest
