// Every animation clip and animator state in the packaged data poses something, and every
// curve finds its target: a clip without curves would play and change no pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
namespace PackagedClips {

using Json = nlohmann::json;

// The names below `id` down a '/'-separated path, as the clip players look them up.
bool HasPath(const std::multimap<long, const Json*>& children, long id, const std::string& path) {
    // An empty rest means the whole path has been walked, so a curve with no path targets the
    // animated object itself and passes.
    if (path.empty()) return true;
    std::size_t slash = path.find('/');
    // Only the first name is split off; the recursion takes the rest. "Body/Arm" gives "Body" and
    // "Arm"; with no slash, find returns npos and substr keeps the whole string.
    std::string head = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto [from, to] = children.equal_range(id);
    // Siblings may share a name, so a dead end under one of them does not settle it; the next one
    // is still tried.
    for (auto it = from; it != to; ++it)
        if ((*it->second).value("name", "") == head && HasPath(children, (*it->second)["id"].get<long>(), rest)) return true;
    return false;
}

TEST(PackagedClips, EveryClipAndStateHasCurvesThatFindTheirTargets) {
    int clips = 0;
    std::vector<std::string> faults;
    for (const char* folder : {"Scenes", "Resources"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(STRATA_DATA_DIR) + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions turned off, a malformed file parses to a discarded value, which
            // fails is_object() and is skipped.
            Json doc = Json::parse(in, nullptr, false);
            if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) continue;
            // Keyed by parent id and built afresh for each file, so ids of different files never
            // mix. The pointers point into doc, which must stay unchanged while they are used.
            std::multimap<long, const Json*> children;
            for (const Json& o : doc["objects"])
                if (o.contains("parent") && o["parent"].is_number()) children.emplace(o["parent"].get<long>(), &o);
            const std::string file = entry.path().filename().string();
            for (const Json& o : doc["objects"]) {
                for (const Json& c : o.value("components", Json::array())) {
                    const std::string type = c.value("type", "");
                    // The component type decides which field lists its clips; a null list skips
                    // other components.
                    const char* list = type == "Engine.Animation" ? "clips" : type == "Engine.Animator" ? "states" : nullptr;
                    if (!list || !c.contains("fields")) continue;
                    for (const Json& clip : c["fields"].value(list, Json::array())) {
                        ++clips;
                        const std::string where = file + " " + o.value("name", "") + " '" + clip.value("name", "") + "'";
                        const Json curves = clip.value("curves", Json::array());
                        if (curves.empty()) faults.push_back(where + ": no curves");
                        for (const Json& curve : curves) {
                            const std::string path = curve.value("path", "");
                            if (!HasPath(children, o["id"].get<long>(), path)) faults.push_back(where + ": nothing at '" + path + "'");
                            if (curve.value("keys", Json::array()).empty()) faults.push_back(where + ": a curve without keys");
                        }
                    }
                }
            }
        }
    }
    // Without this floor, a wrong data folder or renamed fields would leave the fault list empty
    // and the test would pass having checked nothing.
    EXPECT_GT(clips, 50) << "the packaged levels and the HUD were found";
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace PackagedClips
}  // namespace
