/*
 * Walks the puzzle components of a scene and hands the caller's callback one message for each
 * problem found. The valve pass must come before the fluid pass, because it fills the set of
 * holder transforms in which the fluids' ancestors are then looked up. Laser pieces and
 * decorations are checked independently of these two.
 */
#include "level/tools/PuzzleSceneValidation.h"

#include <cmath>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelFluidBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/lasers/LevelLaserPieceBehaviour.h"
#include "level/tools/SceneComponents.h"

namespace Game::Level::Tools {

namespace {

bool Unturned(const Engine::Transform* t) {
    const Engine::Vector3 e = t->localEulerAngles();
    // The remainder is taken to the nearest multiple of 360, so 359.995 gives about -0.005 and
    // passes just as 0.005 does, while 90 stays 90 and fails.
    auto zero = [](float a) { return std::fabs(std::remainder(a, 360.0f)) < 0.01f; };
    return zero(e.x) && zero(e.y) && zero(e.z);
}

}  // namespace

void ValidatePuzzlePieces(const Engine::Scene& scene, const std::function<void(const std::string&)>& report) {
    using namespace Components;
    for (LevelLaserPieceBehaviour* piece : AllOf<LevelLaserPieceBehaviour>(scene)) {
        Engine::Transform* holder = piece->GetBeamHolderTransform();
        if (holder == nullptr)
            report("laser piece " + piece->ToString() + " has no BeamHolder");
        else if (holder->parent() != piece->transform() || !Unturned(holder))
            report("BeamHolder of " + piece->ToString() + " must be an unturned child of the piece");
    }

    std::set<const Engine::Transform*> holders;
    for (LevelFluidValveBehaviour* valve : AllOf<LevelFluidValveBehaviour>(scene)) {
        if (auto* holder = valve->FluidHolder.Get())
            holders.insert(holder->transform());
        else
            report("fluid valve " + valve->ToString() + " has no FluidHolder");
        const auto& content = valve->Content;
        // A missing record or list counts as zero entries, so every index fails; with 3 states the
        // indices 0 to 2 pass.
        const int count = content && content->FluidStates ? static_cast<int>(content->FluidStates->size()) : 0;
        if (!content || content->CurrentStateIndex < 0 || content->CurrentStateIndex >= count)
            report("fluid valve " + valve->ToString() + " has no fluid state " +
                   std::to_string(content ? content->CurrentStateIndex : 0) + " among its " + std::to_string(count));
    }
    for (LevelFluidBehaviour* fluid : AllOf<LevelFluidBehaviour>(scene)) {
        bool under = false;
        // The climb starts at the parent, so a fluid on the holder object itself does not count,
        // while one at any depth below it does.
        for (const Engine::Transform* t = fluid->transform()->parent(); t != nullptr && !under; t = t->parent())
            under = holders.count(t) != 0;
        if (!under) report("fluid " + fluid->ToString() + " is under no valve's FluidHolder");
    }

    // A state with no path set is accepted; only a set path with no waypoints is reported, by its
    // zero-based state index.
    for (LevelDecorationBehaviour* decoration : AllOf<LevelDecorationBehaviour>(scene))
        for (std::size_t i = 0; i < decoration->DecorationStates.size(); ++i)
            if (auto* path = decoration->DecorationStates[i].LevelDecorationPath.Get(); path && path->Waypoints().empty())
                report("decoration " + decoration->ToString() + " state " + std::to_string(i) + " follows a path without waypoints");
}

}  // namespace Game::Level::Tools
