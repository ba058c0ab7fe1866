#pragma once
// Small builders for UI trees and a pointer that presses, moves and releases over frames.
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace UiTest {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

struct Layout {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta, anchoredPosition;
};

// A fixed-size rectangle with its lower-left corner at (x, y) of its parent.
inline Layout At(float x, float y, float width, float height) { return {{0, 0}, {0, 0}, {0, 0}, {width, height}, {x, y}}; }
// Stretched over the whole parent.
inline Layout Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}; }

inline GameObject* MakeCanvas(const char* name, int sortingOrder = 0, Vector2 reference = {800, 600}, float match = 0) {
    auto* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->referenceResolution = reference;
    canvas->matchWidthOrHeight = match;
    canvas->sortingOrder = sortingOrder;
    return o;
}

inline RectTransform* Place(GameObject* o, const Layout& l) {
    auto* rect = o->GetComponent<RectTransform>();
    if (rect == nullptr) rect = o->AddComponent<RectTransform>();
    rect->anchorMin = l.anchorMin;
    rect->anchorMax = l.anchorMax;
    rect->pivot = l.pivot;
    rect->sizeDelta = l.sizeDelta;
    rect->anchoredPosition = l.anchoredPosition;
    return rect;
}

// An element without a graphic.
inline GameObject* MakeRect(const char* name, GameObject* parent, const Layout& l) {
    auto* o = GameObject::Create(name, parent->transform());
    Place(o, l);
    return o;
}

// An element with an Image (a raycast target).
inline GameObject* MakeImage(const char* name, GameObject* parent, const Layout& l) {
    GameObject* o = MakeRect(name, parent, l);
    o->AddComponent<Engine::Image>();
    return o;
}

// The mouse pointer, one frame per call.
struct Pointer {
    static void Press(Vector2 p) {
        Engine::Input::FeedPointerPress(p);
        Engine::Runtime::Step();
    }
    static void Move(Vector2 p) {
        Engine::Input::FeedPointerMove(p);
        Engine::Runtime::Step();
    }
    static void Release(Vector2 p) {
        Engine::Input::FeedPointerRelease(p);
        Engine::Runtime::Step();
    }
};

class UiFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Device::SetScreen(800, 600, 160);
    }
};

}  // namespace UiTest
