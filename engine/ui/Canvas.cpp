/*
 * Flattens the object tree under a root canvas into a list of UI elements, each with a rectangle
 * and a world matrix. A pass fits the canvas to the screen, collects elements with parents ahead
 * of their descendants, settles layout groups and fitters one axis at a time, then resolves
 * positions from the root down. The list lives in the root canvas and is rebuilt by each pass, so
 * the queries for graphics and screen rectangles ask for a pass before they read. Enabled canvases
 * keep themselves in one shared list, from which the root ones are picked and sorted topmost
 * first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiView.h"

namespace Engine {
namespace {

// The list is created on first use, so it exists whenever a canvas enables itself. It holds plain
// pointers, which is why both OnDisable and OnDestroy take the canvas out.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Walks depth first and appends an object before its children, so an element's parent index is
// smaller than its own; the loops in the layout pass depend on that. `blocks` and `inert` are
// passed by value, so a change reaches the descendants but not the siblings.
void Collect(GameObject& o, int parent, bool blocks, bool inert, std::vector<UiElement>& out) {
    if (!o.activeSelf() || o.IsMarkedForDestroy()) return;
    UiElement e;
    for (Component* c : o.Components()) {
        unsigned kind = UiKind::Of(*c);
        if (kind == 0) continue;
        if (kind & UiKind::RectBit) {
            if (e.rect == nullptr) e.rect = static_cast<RectTransform*>(c);
            continue;
        }
        // A view on its way out takes no more taps, so nothing in it acts twice.
        if ((kind & UiKind::ViewBit) && static_cast<UiView*>(c)->isHiding()) inert = true;
        // Tested after the rectangle and the hiding view, so those two count even when their
        // component is disabled.
        if (!c->isActiveAndEnabled()) continue;
        if (kind & UiKind::CanvasGroupBit) {
            // Can turn blocking off but not on again: a group that blocks, nested in one that does
            // not, stays non-blocking.
            if (!static_cast<CanvasGroup*>(c)->blocksRaycasts) blocks = false;
        } else if (kind & UiKind::GroupBit) {
            if (e.group == nullptr) e.group = static_cast<LayoutGroup*>(c);
        } else if (kind & UiKind::FitterBit) {
            if (e.fitter == nullptr) e.fitter = static_cast<ContentSizeFitter*>(c);
        } else if (kind & UiKind::GraphicBit) {
            if (static_cast<Graphic*>(c)->raycastTarget) e.hasRaycastTarget = true;
        }
    }
    // An object without a rectangle adds no element and hands its parent's index on, so its
    // children attach to the nearest ancestor that has one.
    int self = parent;
    if (e.rect) {
        e.object = &o;
        e.parent = parent;
        e.blocksRaycasts = blocks;
        e.inert = inert;
        out.push_back(e);
        self = static_cast<int>(out.size()) - 1;
    }
    for (Transform* child : o.transform()->Children()) Collect(*child->gameObject(), self, blocks, inert, out);
}

// Sizes a layout group or fitter reads from an element: its own group's totals and its
// graphics' wishes, the larger of each.
void GatherSizes(const UiElement& e, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0;
    if (e.group) {
        min = e.group->minSize(axis);
        preferred = e.group->preferredSize(axis);
        flexible = e.group->flexibleSize(axis);
    }
    // Graphics can raise the minimum and preferred sizes but leave the flexible one to the group.
    // A group preferring 80 with a graphic preferring 120 gives 120.
    for (Component* c : e.object->Components()) {
        if (!(UiKind::Of(*c) & UiKind::GraphicBit) || !c->isActiveAndEnabled()) continue;
        auto* graphic = static_cast<Graphic*>(c);
        float gMin = 0, gPreferred = 0;
        if (graphic->LayoutSizes(axis, gMin, gPreferred)) {
            min = std::max(min, gMin);
            preferred = std::max(preferred, gPreferred);
        }
    }
}

}  // namespace

// Returns a mask, as one type may match several bits. The answer is stored per dynamic type, zero
// included, so the casts are not repeated for components that have nothing to do with UI.
unsigned UiKind::Of(const Component& component) {
    // Few distinct types meet here; a short list keyed by type beats a hash of the name.
    static std::vector<std::pair<const std::type_info*, unsigned>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [t, kind] : known)
        if (t == type) return kind;
    unsigned kind = 0;
    if (dynamic_cast<const RectTransform*>(&component)) kind |= RectBit;
    if (dynamic_cast<const LayoutGroup*>(&component)) kind |= GroupBit;
    if (dynamic_cast<const ContentSizeFitter*>(&component)) kind |= FitterBit;
    if (dynamic_cast<const Graphic*>(&component)) kind |= GraphicBit;
    if (dynamic_cast<const CanvasGroup*>(&component)) kind |= CanvasGroupBit;
    if (dynamic_cast<const UiView*>(&component)) kind |= ViewBit;
    known.emplace_back(type, kind);
    return kind;
}

// Refreshes the group's size before both steps, because a parent's group or the element's own
// fitter may have resized the rectangle between measuring and arranging.
struct UiLayoutPassAccess {
    static void Calculate(LayoutGroup& g, const RectTransform& r, int axis, const std::vector<RectTransform*>& kids) {
        g._size = r.rect().size();
        g.CalculateLayoutInput(axis, kids);
    }
    static void Set(LayoutGroup& g, const RectTransform& r, int axis, const std::vector<RectTransform*>& kids) {
        g._size = r.rect().size();
        g.SetLayout(axis, kids);
    }
};

void UiLayoutPass::Run(Canvas& canvas, std::vector<UiElement>& elements) {
    elements.clear();
    GameObject& root = *canvas.gameObject();
    float scale = canvas.scaleFactor();
    Rect screen = canvas.rootRect();
    Transform* rootTransform = root.transform();
    // Puts the centred pivot at mid-screen so that world units are pixels. A 1920x1080 screen at
    // scale 1.5 has a 1280x720 root rectangle; its centre goes to (960, 540), and local x -640
    // lands on world x 0.
    rootTransform->SetPosition({screen.width * scale / 2, screen.height * scale / 2, 0});
    rootTransform->SetRotation(Quaternion::Identity());
    rootTransform->SetLocalScale({scale, scale, scale});
    if (auto* rect = root.GetComponent<RectTransform>()) {
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = screen.size();
    }
    Collect(root, -1, true, false, elements);
    const int n = static_cast<int>(elements.size());
    if (n == 0) return;

    // The children each layout group arranges.
    std::vector<int> slot(n, -1);
    std::vector<std::vector<RectTransform*>> children;
    // `slot` maps an element to its list in `children` and stays -1 where there is no group.
    for (int i = 0; i < n; ++i)
        if (elements[i].group) {
            slot[i] = static_cast<int>(children.size());
            children.emplace_back();
        }
    for (int i = 0; i < n; ++i) {
        int p = elements[i].parent;
        // Elements are visited in list order, so a group receives its children in sibling order.
        if (p >= 0 && slot[p] >= 0) children[slot[p]].push_back(elements[i].rect);
    }
    static const std::vector<RectTransform*> none;

    if (!children.empty() || std::any_of(elements.begin(), elements.end(), [](const UiElement& e) { return e.fitter; })) {
        // Widths are settled completely before heights, so a height that depends on a width sees
        // the final one.
        for (int axis = 0; axis < 2; ++axis) {
            // Backwards, so children are measured before the group that sums them up.
            for (int i = n - 1; i >= 0; --i) {
                UiElement& e = elements[i];
                if (e.group) UiLayoutPassAccess::Calculate(*e.group, *e.rect, axis, children[slot[i]]);
                // Sizes are gathered just where something reads them: the element's own fitter or
                // the group of its parent.
                bool wanted = e.fitter || (e.parent >= 0 && elements[e.parent].group);
                if (!wanted) continue;
                float min, preferred, flexible;
                GatherSizes(e, axis, min, preferred, flexible);
                e.rect->_layoutMin[axis] = min;
                e.rect->_layoutPreferred[axis] = preferred;
                e.rect->_layoutFlexible[axis] = flexible;
            }
            // Forwards, so a parent has sized its children before they arrange their own.
            for (int i = 0; i < n; ++i) {
                UiElement& e = elements[i];
                // Element 0 is the canvas itself, whose size comes from the screen and must not be
                // fitted to its content.
                if (e.fitter && i > 0) {
                    auto mode = axis == 0 ? e.fitter->horizontalFit : e.fitter->verticalFit;
                    if (mode != ContentSizeFitter::FitMode::Unconstrained) {
                        float size = mode == ContentSizeFitter::FitMode::MinSize ? e.rect->_layoutMin[axis]
                                                                                : e.rect->_layoutPreferred[axis];
                        // Has to come before the group's Set below, which arranges the children
                        // inside the fitted size.
                        e.rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
                    }
                }
                if (e.group) UiLayoutPassAccess::Set(*e.group, *e.rect, axis, slot[i] >= 0 ? children[slot[i]] : none);
            }
        }
    }

    // Rectangles and positions, from the root down.
    for (int i = 0; i < n; ++i) {
        UiElement& e = elements[i];
        RectTransform& r = *e.rect;
        Transform* t = e.object->transform();
        if (e.parent < 0) {
            e.localRect = Rect{-r.pivot.x * r.sizeDelta.x, -r.pivot.y * r.sizeDelta.y, r.sizeDelta.x, r.sizeDelta.y};
            e.localToWorld = t->localToWorldMatrix();
            continue;
        }
        const UiElement& p = elements[e.parent];
        const Rect& pr = p.localRect;
        Vector2 span = r.anchorMax - r.anchorMin;
        // The anchors take a share of the parent and sizeDelta is added to it: a parent 200 wide,
        // a span of 0.5 and a sizeDelta of 20 give 120.
        float width = pr.width * span.x + r.sizeDelta.x;
        float height = pr.height * span.y + r.sizeDelta.y;
        // The rectangle is relative to the element's own pivot, which is the origin of its
        // transform.
        e.localRect = Rect{-r.pivot.x * width, -r.pivot.y * height, width, height};

        // A move made through the Transform since the last pass becomes the anchored position.
        Vector3 local = t->localPosition();
        // On the first pass nothing has been written yet, so the transform's initial x and y are
        // replaced, not adopted. Later, a written x of 10 found at 13 adds 3 to the anchored
        // position.
        if (r._positionWritten && (local.x != r._writtenPosition.x || local.y != r._writtenPosition.y))
            r.anchoredPosition += Vector2{local.x - r._writtenPosition.x, local.y - r._writtenPosition.y};
        Vector2 position{pr.x + pr.width * (r.anchorMin.x + span.x * r.pivot.x) + r.anchoredPosition.x,
                         pr.y + pr.height * (r.anchorMin.y + span.y * r.pivot.y) + r.anchoredPosition.y};
        if (local.x != position.x || local.y != position.y) t->SetLocalPosition({position.x, position.y, local.z});
        // Must match what the transform was given, or the next pass would take the difference for
        // a move and the element would drift.
        r._writtenPosition = position;
        r._positionWritten = true;

        // An object without a rectangle stands between the two, so the parent element's matrix
        // lacks that object's transform; the full chain is used instead.
        if (t->parent() != p.object->transform()) {
            e.localToWorld = t->localToWorldMatrix();
        } else if (t->localRotation() == Quaternion::Identity() && t->localScale() == Vector3::One()) {
            // Most elements are neither turned nor scaled: only the origin moves.
            e.localToWorld = p.localToWorld;
            Vector3 origin = p.localToWorld.MultiplyPoint({position.x, position.y, local.z});
            // Elements 12 to 14 are the translation; the parent's rotation and scale are kept as
            // copied.
            e.localToWorld.m[12] = origin.x;
            e.localToWorld.m[13] = origin.y;
            e.localToWorld.m[14] = origin.z;
        } else {
            e.localToWorld = p.localToWorld * Matrix4::TRS({position.x, position.y, local.z}, t->localRotation(), t->localScale());
        }
    }
}

// Blends the two ratios as logarithms, so doubling and halving cancel out. With twice the
// reference width, half the height and a match of 0.5, the logs 1 and -1 average to 0 and the
// scale is 1; a plain average would give 1.25. A match of 0 follows the width, 1 the height. Sizes
// that are zero or negative have no usable logarithm and give 1.
float Canvas::scaleFactor() const {
    float width = static_cast<float>(Device::ScreenWidth());
    float height = static_cast<float>(Device::ScreenHeight());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1.0f;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(width / referenceResolution.x);
    float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// The screen in canvas units. The division is sound because scaleFactor returns a power of two or
// 1, not zero.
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

void Canvas::Awake() {
    // The layout pass needs an element for the canvas itself; without a rectangle its children
    // would become roots of their own.
    if (GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { enabledCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(enabledCanvases(), this); }
void Canvas::OnDestroy() {
    std::erase(enabledCanvases(), this);
    // The elements point at objects and components, so they are dropped along with the canvas.
    _elements.clear();
}

void Canvas::UpdateLayout() {
    // A nested canvas does nothing here: its objects are already collected by the pass of the root
    // canvas above it.
    if (isRootCanvas()) UiLayoutPass::Run(*this, _elements);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : RootCanvasesTopMostFirst()) canvas->UpdateLayout();
}

namespace {

// Where a canvas stands in the scene list: its scene, then its place among siblings at every
// level from the root down.
std::vector<int> ScenePlace(const Canvas& canvas, const std::vector<Scene*>& scenes) {
    // Filled from the canvas upwards and reversed at the end. Sibling 1 under root object 3 of
    // scene 0 is pushed as 1, 3, 0 and returned as {0, 3, 1}. A root found in no loaded scene
    // counts as scene 0, place 0.
    std::vector<int> place;
    const Transform* t = canvas.transform();
    for (; t->parent(); t = t->parent()) place.push_back(t->GetSiblingIndex());
    const GameObject* root = t->gameObject();
    int sceneIndex = 0, rootIndex = 0;
    for (int s = 0; s < static_cast<int>(scenes.size()); ++s) {
        auto roots = scenes[s]->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), root);
        if (it != roots.end()) {
            sceneIndex = s;
            rootIndex = static_cast<int>(it - roots.begin());
            break;
        }
    }
    place.push_back(rootIndex);
    place.push_back(sceneIndex);
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

std::vector<Canvas*> Canvas::RootCanvasesTopMostFirst() {
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    for (Canvas* canvas : enabledCanvases())
        if (canvas->isActiveAndEnabled() && !canvas->IsMarkedForDestroy() && canvas->isRootCanvas())
            keyed.emplace_back(canvas, ScenePlace(*canvas, scenes));
    // A higher sorting order comes first. On a tie the later place in the scene list wins,
    // compared level by level: {0, 3, 1} comes before {0, 2, 5}.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder > b.first->sortingOrder;
        return a.second > b.second;
    });
    std::vector<Canvas*> out;
    for (auto& [canvas, place] : keyed) out.push_back(canvas);
    return out;
}

// Element order is draw order: parents before children, earlier siblings before later ones. Call
// it on a root canvas, as the pass it starts does nothing on a nested one.
std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    UpdateLayout();
    std::vector<Graphic*> out;
    for (const UiElement& e : _elements)
        for (Graphic* g : e.object->GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) out.push_back(g);
    return out;
}

// The layout pass's formula in the parent's own coordinates, without touching any transform. In a
// parent from 0 to 200, with anchors and pivot at 0.5, a sizeDelta of 100 and an anchored position
// of 10, the pivot is at 110 and the rectangle runs from 60 to 160.
Rect LayoutInParent(const RectTransform& child, const Rect& parent) {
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
    Canvas* root = nullptr;
    for (const Transform* t = rect.transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) root = canvas;
    if (root == nullptr) return std::nullopt;
    // Brings the transforms up to date first, since the corners are read from them. The root
    // canvas is placed so that world units are pixels, so the corners need no further conversion.
    root->UpdateLayout();
    auto corners = rect.GetWorldCorners();
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    // All four corners are compared because a rotated element may have any of them outermost; the
    // result is the upright box around it.
    for (const Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Rect{xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace Engine
