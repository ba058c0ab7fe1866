/*
 * Computes the sizes that layout groups ask for and places their children, one axis at a time (0
 * horizontal, 1 vertical). For each axis the calculating step stores minimum, preferred and
 * flexible totals through SetTotals; the row and column groups read them back when placing, so
 * calculation must come first. Grids work from the cell size instead and need the width settled
 * before their vertical step. Placement goes through SetChildAlongAxis, which measures from the
 * left or top edge, so vertical positions grow downwards.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/detail/UiLayoutPass.h"

namespace Engine {
namespace {

float Axis2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

int Padding(const RectOffset& p, int axis) { return axis == 0 ? p.horizontal() : p.vertical(); }

}  // namespace

float LayoutGroup::minSize(int axis) const { return _totalMin[axis]; }
float LayoutGroup::preferredSize(int axis) const { return _totalPreferred[axis]; }
float LayoutGroup::flexibleSize(int axis) const { return _totalFlexible[axis]; }

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Turns the alignment into a fraction, 0 for left or top and 1 for right or bottom. Value 5 gives
// 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Columns run left, centre, right; rows run upper, middle, lower (from the top).
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Where a block of the given size, padding not included, starts. In a size of 100 with 10 of
// padding on both sides, a block of 60 leaves 20 over; centred, it starts at 10 + 10 = 20. A block
// that is too large makes the surplus negative, so a centred one sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + static_cast<float>(Padding(padding, axis));
    float available = Axis2(_size, axis);
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // A negative size means the child keeps its own; only its position is set.
    if (size < 0) size = Axis2(child.sizeDelta, axis);
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

namespace {

struct Sizes {
    float min, preferred, flexible;
};

// The sizes a group reckons with for one child. A child whose size the group does not control
// counts with its sizeDelta as both minimum and preferred size.
Sizes ChildSizes(float min, float preferred, float flexible, const RectTransform& child, int axis, bool controlSize,
                 bool forceExpand) {
    Sizes s{};
    if (!controlSize) {
        s.min = Axis2(child.sizeDelta, axis);
        s.preferred = s.min;
        s.flexible = 0;
    } else {
        s.min = min;
        // Preferred is never below minimum, which the interpolation in SetChildrenAlongAxis relies
        // on.
        s.preferred = std::max(min, preferred);
        s.flexible = flexible;
    }
    // Applies to uncontrolled children too: their slot grows while they keep their size and are
    // aligned inside it.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

Sizes Of(const RectTransform& child, int axis, bool control, bool expand) {
    return ChildSizes(UiLayoutPass::Min(child, axis), UiLayoutPass::Preferred(child, axis),
                      UiLayoutPass::Flexible(child, axis), child, axis, control, expand);
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical, const std::vector<RectTransform*>& children) {
    float combinedPadding = static_cast<float>(Padding(padding, axis));
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group's direction: the x axis of a vertical group or the
    // y axis of a horizontal one.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : children) {
        Sizes s = Of(*child, axis, control, expand);
        if (alongOtherAxis) {
            // Across the direction the children lie side by side in the same space, so the largest
            // one decides, not the sum.
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds a gap after each child, one too many. Children of 10, 20 and 30 with spacing 5
    // add up to 75, and 70 is right. With no children there is no gap to take back.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical,
                                                          const std::vector<RectTransform*>& children) {
    float size = Axis2(_size, axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(Padding(padding, axis));
        for (RectTransform* child : children) {
            Sizes s = Of(*child, axis, control, expand);
            // The slot is the inner size, held between the child's minimum and its preferred size,
            // or the group's size if flexible. With size 100 and padding 20, a child preferring 50
            // gets 50, a flexible one 80. The inner max keeps the clamp's upper bound from falling
            // below its lower one.
            float required = std::clamp(innerSize, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size, so the spare room in its slot is split by the
                // alignment.
                float offsetInCell = (required - Axis2(child->sizeDelta, axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    // Room beyond the preferred total either shifts the whole block by the alignment, when no
    // child is flexible, or is shared out by flexible weight. A surplus of 60 over a total weight
    // of 3 gives 20 per unit.
    float surplus = size - _totalPreferred[axis];
    if (surplus > 0) {
        if (_totalFlexible[axis] == 0)
            position = StartOffset(axis, _totalPreferred[axis] - static_cast<float>(Padding(padding, axis)));
        else
            flexibleMultiplier = surplus / _totalFlexible[axis];
    }
    float minMaxLerp = 0;
    // How far between minimum and preferred the children can grow. A size of 80 between totals of
    // 60 and 100 gives 0.5 for every child. Equal totals are skipped to avoid dividing by zero;
    // below the minimum the result is 0 and the children overflow.
    if (_totalMin[axis] != _totalPreferred[axis])
        minMaxLerp = Mathf::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (RectTransform* child : children) {
        Sizes s = Of(*child, axis, control, expand);
        float childSize = Mathf::LerpUnclamped(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float offsetInCell = (childSize - Axis2(child->sizeDelta, axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, which may differ when it is not
        // controlled.
        position += childSize + spacing;
    }
}

namespace {

// Division rounded up: 7 children in rows of 3 need 3 rows. A divisor of zero or less gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) {
    int count = static_cast<int>(children.size());
    // At least 1, so a zero or negative constraint cannot reach the divisions.
    int n = std::max(constraintCount, 1);
    if (axis == 0) {
        int minColumns = 0, preferredColumns = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = n;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, n);
        } else {
            minColumns = 1;
            // Prefers a roughly square grid: 10 children ask for 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        }
        float pad = static_cast<float>(padding.horizontal());
        // Each column brings a gap and the last one is taken off again: 3 columns of 100 with
        // spacing 10 give 330 - 10 = 320, plus padding.
        SetTotals(0, pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                  pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, 0);
        return;
    }
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, n);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = n;
    } else {
        // The row count depends on how many columns fit the width, so the horizontal layout must
        // already have set it.
        float width = _size.x;
        int columns = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                              (cellSize.x + spacing.x))));
        rows = CeilDiv(count, columns);
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetTotals(1, minSpace, minSpace, 0);
}

void GridLayoutGroup::SetLayout(int axis, const std::vector<RectTransform*>& children) {
    // Sizes are set along x; positions need both sizes, so everything is placed along y.
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, cellSize.x);
        }
        return;
    }
    int count = static_cast<int>(children.size());
    Vector2 size = _size;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(constraintCount, 1);
        cellCountY = std::max(1, CeilDiv(count, cellCountX));
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(constraintCount, 1);
        cellCountX = std::max(1, CeilDiv(count, cellCountY));
    } else {
        // Cells with no positive extent would fit without limit, so the child count is used
        // instead. Otherwise one gap is added to the width because the last column needs none: 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding
        // from losing a column that just fits.
        if (cellSize.x + spacing.x <= 0) cellCountX = std::max(count, 1);
        else cellCountX = std::max(1, static_cast<int>(std::floor((size.x - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        if (cellSize.y + spacing.y <= 0) cellCountY = std::max(count, 1);
        else cellCountY = std::max(1, static_cast<int>(std::floor((size.y - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // Splits the corner into a right-hand flag (remainder) and a bottom flag (quotient); value 3
    // sets both.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    // The actual counts cover only the cells in use, so the alignment moves the filled block. With
    // room for 5 columns and 3 children, filled by rows, the block is 3 wide and 1 high.
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, std::max(count, 1));
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(count, 1));
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    Vector2 required{static_cast<float>(actualCellCountX) * cellSize.x + static_cast<float>(actualCellCountX - 1) * spacing.x,
                     static_cast<float>(actualCellCountY) * cellSize.y + static_cast<float>(actualCellCountY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used block: with 3 columns, column 0 becomes 2, so filling
        // starts at the right.
        if (cornerX == 1) x = actualCellCountX - 1 - x;
        if (cornerY == 1) y = actualCellCountY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace Engine
