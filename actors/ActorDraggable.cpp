/*
 * Places and removes the marker tiles of a drag path, and reads from the block's record whether it
 * can be dragged. The two free functions keep no state: the caller passes in its own marker list
 * and material slot. A list that holds a value means a path is showing, even with no markers in
 * it, and hiding destroys the markers and empties the optional.
 */
#include "actors/ActorDraggable.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/records/ContentRecords.h"
#include "level/components/LevelPathMarkers.h"

namespace Game::Level::Actors {

std::vector<Engine::Handle<Engine::GameObject>> ShowDragPathMarkers(
    const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX, int centerY, bool isHorizontal,
    const std::optional<Engine::Vector3>& pointPosition, std::shared_ptr<Engine::Material>& material) {
    std::vector<Engine::Handle<Engine::GameObject>> markers;
    for (const auto* node : path) {
        if (!node) continue;
        // The node's Y becomes world Z, and its Z is the height.
        const Engine::Vector3 at{static_cast<float>(node->GetX()), node->GetZ(), static_cast<float>(node->GetY())};
        Engine::GameObject* marker =
            Engine::Instantiate(Engine::TemplateRef{Constants::PREFAB_DRAGGABLE_PATH}, nullptr, at);
        if (!marker) continue;
        const float dx = static_cast<float>(node->GetX() - centerX);
        const float dy = static_cast<float>(node->GetY() - centerY);
        // Straight-line distance in tiles, rounded: a node 3 across and 4 along from the centre
        // gets 5.
        const int delayIndex = Utils::RoundToInt(std::sqrt(dx * dx + dy * dy));
        // The marker pops in by its distance and faces away along the axis.
        if (auto* pathMarker = marker->GetComponent<Components::DraggablePathBehaviour>())
            pathMarker->Init(delayIndex, centerX, centerY, isHorizontal);
        markers.emplace_back(marker);
        if (auto* renderer = marker->GetComponentInChildren<Engine::Renderer>()) {
            // Each marker with a renderer overwrites the slot, so the caller is left with the last
            // one's material.
            material = renderer->sharedMaterial();
            if (material && pointPosition) {
                material->SetVector("_PointPosition", {pointPosition->x, pointPosition->y, pointPosition->z, 0.0f});
            }
        }
    }
    return markers;
}

void HideDragPathMarkers(std::optional<std::vector<Engine::Handle<Engine::GameObject>>>& markers) {
    if (!markers) return;
    for (auto& marker : *markers) {
        if (!marker) continue;
        marker->SetActive(false);
        Engine::Destroy(marker.Get());
    }
    markers.reset();
}

void ActorDraggable::ShowDragPath(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX,
                                  int centerY, bool isHorizontal) {
    // Expects no path on show: the assignment only replaces the handles, and it is
    // HideDraggablePath that destroys markers.
    _pathShowingObjects =
        ShowDragPathMarkers(path, centerX, centerY, isHorizontal, transform()->position(), _draggbaleMaterial);
}

void ActorDraggable::HideDraggablePath() { HideDragPathMarkers(_pathShowingObjects); }

bool ActorDraggable::IsDraggable() const {
    // The local shared pointer keeps the record alive while the raw pointer is read; without a
    // record the cast gives null and the answer is false.
    const std::shared_ptr<ContentBase> content = GetContent();
    auto* draggable = dynamic_cast<const ContentDraggable*>(content.get());
    return draggable && draggable->IsDraggable;
}

}  // namespace Game::Level::Actors
