#pragma once
// Sizes of UI rectangles.
#include "engine/Math.h"

namespace Engine {
class RectTransform;
}

namespace Utils {

class UiRectExtensions {
public:
    // The size of the box around the rectangle's four local corners (z is 0); a null
    // rectangle has no size.
    static Engine::Vector3 GetSize(const Engine::RectTransform* rect);
};

}  // namespace Utils
