/*
 * Checks one loaded scene and gathers each problem as a line of text instead of stopping at the
 * first. The level helper comes first, since its width and height set the bounds for the later
 * test of where components stand. The components are then walked once, for their records, UIDs,
 * positions and entrance targets. The puzzle check adds its lines last, through the same report
 * callback, so they carry the scene's name too.
 */
#include "level/tools/LevelSceneValidation.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <typeindex>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/core/LevelHelper.h"
#include "level/tools/PuzzleSceneValidation.h"
#include "level/tools/SceneComponents.h"

namespace Game::Level::Tools {

namespace {

// True for empty text as well, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which plain char can give for bytes above
// 127.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Looks the component up by its dynamic type, so a derived piece is judged by its own registered
// fields. A type the registry does not know counts as taking no record.
bool TakesContent(const Engine::Component& component) {
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find(std::type_index(typeid(component)));
    return type != nullptr && type->FindField("Content") != nullptr;
}

}  // namespace

std::vector<std::string> ValidateLevelScene(const Engine::Scene& scene,
                                            const std::function<bool(const std::string&)>& isLevelName) {
    std::vector<std::string> problems;
    const std::string prefix = scene.name() + ": ";
    auto report = [&](const std::string& text) { problems.push_back(prefix + text); };

    const auto helpers = AllOf<LevelHelper>(scene);
    // Both stay -1 unless there is exactly one helper. The off-grid test below needs positive
    // values, so a scene without a helper gets one line about that and not another for each
    // component.
    int width = -1;
    int height = -1;
    if (helpers.size() != 1) {
        report("has " + std::to_string(helpers.size()) + " level helpers, needs exactly one");
    } else {
        const LevelHelper& helper = *helpers.front();
        width = helper.LevelWidth;
        height = helper.LevelHeight;
        if (width <= 0 || height <= 0)
            report("level size " + std::to_string(width) + " x " + std::to_string(height) + " is empty");
        Engine::Transform* grid = helper.transform()->Find(Constants::LEVEL_MANAGER_GRID_GO_NAME);
        if (grid == nullptr) {
            report("has no \"" + Constants::LEVEL_MANAGER_GRID_GO_NAME + "\" under '" + helper.name() + "'");
        } else {
            // A child without a grid point is reported by name and left out of the count. A 4 x 3
            // level with 12 children, one of them bare, therefore gives two lines: the child, and
            // 11 points for 12 tiles.
            int points = 0;
            for (Engine::Transform* child : grid->Children()) {
                if (child->gameObject()->GetComponent<Components::LevelGridPointBehaviour>() != nullptr)
                    ++points;
                else
                    report("grid child '" + child->gameObject()->name() + "' has no grid point");
            }
            if (width > 0 && height > 0 && points != width * height)
                report("grid has " + std::to_string(points) + " points for " + std::to_string(width * height) + " tiles");
        }
    }

    // Maps each UID to the first component seen with it. A failed emplace leaves that entry alone,
    // so a third holder of a UID is also reported against the first.
    std::map<std::string, std::string> owners;
    for (Components::LevelBaseComponentBehaviour* component : AllOf<Components::LevelBaseComponentBehaviour>(scene)) {
        const std::string who = component->ToString();
        // Such a piece never works (it registers no record) yet still counts on its tile.
        if (component->GetContent() == nullptr && TakesContent(*component)) report("no Content record on " + who);
        if (component->GetContent() != nullptr) {
            if (Blank(component->UID)) {
                report("blank UID on " + who);
            } else if (auto [at, fresh] = owners.emplace(component->UID, who); !fresh) {
                report("UID '" + component->UID + "' of " + who + " is also on " + at->second);
            }
        }
        if (width > 0 && height > 0) {
            const Engine::Vector3 p = component->transform()->position();
            // The level lies in the world's x and z, so z becomes the tile's y. Tiles count from
            // 0: with a width of 10, a rounded x of 9 is on the grid and 10 is off.
            const int x = Utils::RoundToInt(p.x);
            const int y = Utils::RoundToInt(p.z);
            if (x < 0 || y < 0 || x >= width || y >= height)
                report(who + " stands off the grid at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
        if (auto* entrance = dynamic_cast<Components::LevelEntranceBehaviour*>(component)) {
            const std::string target = entrance->Content->EntranceToLevel.value_or("");
            const std::string id = entrance->Content->EntranceId.value_or("");
            if (Blank(target)) report("empty EntranceToLevel on " + who);
            if (Blank(id)) report("empty EntranceId on " + who);
            // A blank target already has its own line above, so it is not looked up as a level
            // name.
            if (!Blank(target) && !isLevelName(target))
                report("entrance " + who + " leads to '" + target + "', which is no level of the game data");
        }
    }
    ValidatePuzzlePieces(scene, report);
    return problems;
}

}  // namespace Game::Level::Tools
