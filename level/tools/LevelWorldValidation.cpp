/*
 * Treats the levels as a graph whose edges are their entrances. Loading reduces each scene to
 * plain strings, one scene at a time, so the check itself needs no engine state and can run on
 * links built by hand. The check first tests each entrance for an existing target and a matching
 * way back, then walks outward from the first level to find levels that cannot be reached.
 */
#include "level/tools/LevelWorldValidation.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/tools/LevelSceneFile.h"
#include "level/tools/SceneComponents.h"

namespace Game::Level::Tools {

// An entrance without a record is skipped, and an unset target or id becomes empty text, which the
// world check can compare without further tests.
LevelLinks LinksOf(const Engine::Scene& scene) {
    LevelLinks links{scene.name(), {}};
    for (Components::LevelEntranceBehaviour* entrance : AllOf<Components::LevelEntranceBehaviour>(scene)) {
        if (!entrance->Content) continue;
        links.Entrances.push_back({entrance->ToString(), entrance->Content->EntranceToLevel.value_or(""),
                                   entrance->Content->EntranceId.value_or("")});
    }
    return links;
}

std::vector<LevelLinks> LoadLevelLinks(const std::filesystem::path& dataDir) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty range instead of
    // an exception, and so an empty list of levels.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "Scenes" / "Levels", error)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || name.ends_with("__graphics")) continue;
        try {
            // Called only for its checks; the resolved path is dropped. A name it refuses is
            // skipped like a file of another kind.
            ResolveInside(dataDir, "Scenes/Levels/" + name + ".json");  // no link leads out
        } catch (const std::exception&) {
            continue;
        }
        names.push_back(name);
    }
    // Directory order is unspecified, so sorting keeps the order of the reported problems the same
    // from run to run.
    std::sort(names.begin(), names.end());
    std::vector<LevelLinks> levels;
    for (const std::string& name : names) {
        // LinksOf copies the texts out of the scene, so the links outlive the resets that follow.
        // Those run after a failed load too, which keeps leftovers away from the next scene.
        if (Engine::Scene* scene = Engine::SceneManager::LoadScene("Levels/" + name)) levels.push_back(LinksOf(*scene));
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
    }
    return levels;
}

std::vector<std::string> ValidateLevelWorld(const std::vector<LevelLinks>& levels, const std::string& firstLevel) {
    std::vector<std::string> problems;
    // Points into the caller's vector, which stays unchanged throughout. If two entries share a
    // name, the first is the one looked up.
    std::map<std::string, const LevelLinks*> byName;
    for (const LevelLinks& level : levels) byName.emplace(level.Level, &level);

    for (const LevelLinks& level : levels) {
        for (const LevelEntranceLink& entrance : level.Entrances) {
            if (entrance.ToLevel.empty()) continue;  // the scene check names it
            const auto target = byName.find(entrance.ToLevel);
            if (target == byName.end()) {
                problems.push_back(level.Level + ": entrance " + entrance.Entrance + " leads to '" + entrance.ToLevel +
                                   "', which has no level scene");
                continue;
            }
            const auto& back = target->second->Entrances;
            // Both parts must match: an entrance in A to B with id "north" needs one in B that
            // leads to A with id "north". One in B with that id leading to C does not count.
            const bool paired = std::any_of(back.begin(), back.end(), [&](const LevelEntranceLink& other) {
                return other.ToLevel == level.Level && other.EntranceId == entrance.EntranceId;
            });
            if (!paired)
                problems.push_back(level.Level + ": entrance " + entrance.Entrance + " leads to '" + entrance.ToLevel +
                                   "', which has no entrance '" + entrance.EntranceId + "' back to '" + level.Level +
                                   "' to arrive on");
        }
    }

    if (firstLevel.empty()) return problems;
    if (byName.find(firstLevel) == byName.end()) {
        problems.push_back(firstLevel + ": the first level has no level scene");
        return problems;
    }
    // A breadth-first walk. A level is queued only when it is newly inserted, so loops between
    // levels end, and only when it has a scene, so the lookup by name below cannot fail.
    std::set<std::string> reached{firstLevel};
    std::deque<std::string> next{firstLevel};
    while (!next.empty()) {
        const LevelLinks& level = *byName.at(next.front());
        next.pop_front();
        for (const LevelEntranceLink& entrance : level.Entrances)
            if (byName.count(entrance.ToLevel) != 0 && reached.insert(entrance.ToLevel).second)
                next.push_back(entrance.ToLevel);
    }
    for (const LevelLinks& level : levels)
        if (reached.count(level.Level) == 0)
            problems.push_back(level.Level + ": no entrance leads here from the first level '" + firstLevel + "'");
    return problems;
}

}  // namespace Game::Level::Tools
