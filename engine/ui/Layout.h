#pragma once
// Layout groups place and size their active children; a content size fitter sizes its own
// rectangle from what its layout group or graphic prefers. Both act in the canvas layout
// pass: first along x, then along y (so a text's height can follow its width), each axis
// gathering sizes from the leaves up and then setting rectangles from the root down.
//
// A child's sizes along an axis: when the group controls that size, its minimum, preferred
// and flexible sizes (from a nested layout group, else a Text or Image on it, else 0);
// when not, its current sizeDelta with no flexibility. Force-expand makes each child at
// least 1 flexible, so the group's spare room is shared out.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The sizes this group gathered in the last layout pass.
    float minSize(int axis) const;
    float preferredSize(int axis) const;
    float flexibleSize(int axis) const;

protected:
    LayoutGroup() = default;

    friend struct UiLayoutPassAccess;
    // Gathers the group's own min, preferred and flexible size along the axis.
    virtual void CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) = 0;
    // Places and sizes the children along the axis inside the group's rectangle.
    virtual void SetLayout(int axis, const std::vector<RectTransform*>& children) = 0;

    // Where along the axis a block of `requiredSpace` (padding excluded) starts, given the
    // alignment: 0 at the left or top edge.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    // Places the child `position` from the left (axis 0) or top (axis 1) edge; with a size,
    // sizes it too.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1.0f);
    void SetTotals(int axis, float min, float preferred, float flexible);

    float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
    // The group's own rectangle size, as the pass found it before asking the group.
    Vector2 _size;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical, const std::vector<RectTransform*>& children);
    void SetChildrenAlongAxis(int axis, bool isVertical, const std::vector<RectTransform*>& children);
};

// Children side by side, left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }

protected:
    void CalculateLayoutInput(int axis, const std::vector<RectTransform*>& c) override { CalcAlongAxis(axis, false, c); }
    void SetLayout(int axis, const std::vector<RectTransform*>& c) override { SetChildrenAlongAxis(axis, false, c); }
};

// Children stacked top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    std::string TypeName() const override { return "VerticalLayoutGroup"; }

protected:
    void CalculateLayoutInput(int axis, const std::vector<RectTransform*>& c) override { CalcAlongAxis(axis, true, c); }
    void SetLayout(int axis, const std::vector<RectTransform*>& c) override { SetChildrenAlongAxis(axis, true, c); }
};

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    std::string TypeName() const override { return "GridLayoutGroup"; }

protected:
    void CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) override;
    void SetLayout(int axis, const std::vector<RectTransform*>& children) override;
};

// Sizes its own rectangle along each axis to the minimum or preferred size of the layout
// group (else graphic) on the same object, anchors unchanged.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    std::string TypeName() const override { return "ContentSizeFitter"; }
};

}  // namespace Engine
