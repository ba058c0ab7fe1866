#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(positionCount()) + " points of '" + gameObject()->name() + "'");
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(positionCount()) + " points of '" + gameObject()->name() + "'");
        return {};
    }
    return _positions[static_cast<std::size_t>(index)];
}

}  // namespace Engine
