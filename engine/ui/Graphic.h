#pragma once
// Visible UI elements. Only what the pointer queries need lives here: the tint and whether
// the element catches the pointer. Drawing comes later.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer stops at this element (false lets it through to what lies below).
    bool raycastTarget = true;

protected:
    Graphic() = default;
};

class Image final : public Graphic {
public:
    std::string TypeName() const override { return "Image"; }
};

// Settings shared by a subtree. A group that does not block raycasts hides its whole subtree
// from pointer queries.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    std::string TypeName() const override { return "CanvasGroup"; }
};

}  // namespace Engine
