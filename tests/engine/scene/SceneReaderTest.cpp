// The fast scene reader against the whole-tree one: the same document for every text it
// takes, the same error for every text it hands over.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "tests/engine/scene/SceneReaderCheck.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace SceneTests {
namespace {

std::string one(const std::string& object) { return R"({"objects": [)" + object + "]}"; }
std::string fields(const std::string& json) {
    return one(R"({"id": 1, "components": [{"type": "Tests.Probe", "fields": )" + json + "}]}");
}

TEST_F(SceneTest, BothReadersAgreeOnEveryKindOfText) {
    const std::string cases[] = {
        // Taken: every header field, transforms of integers and floats, nested fields, the
        // kinds of numbers (unsigned, signed, beyond int64, floats, -0.0), texts holding "-0".
        one(R"({"id": 7, "name": "Door", "parent": null, "active": false, "tag": "Player", "layer": 31, "static": true,
                "transform": {"position": [1, -2, 3.5], "rotation": [0, 90.25, 0], "scale": [2, 2, 2]},
                "components": [{"type": "Tests.Marker", "enabled": false, "fields": {"UID": "tile-0-0"}}]})"),
        R"({"objects": [{"id": 2, "parent": 1}, {"id": 1, "name": "-0"}, {"id": 3, "parent": 1}]})",
        fields(R"({"Count": 5, "Big": -5, "Other": 18446744073709551615, "F": [0.1, -0.0, 1e2, 1E-3], "N": null,
                   "Deep": {"b": [true, false, {"z": "\u00e9\n"}], "a": {}}})"),
        R"({"objects": []})",
        // Handed over (each for its own reason): "-0" as a number, repeated keys at each level,
        // a byte order mark, numbers simdjson refuses, and every structural fault.
        fields(R"({"Count": -0})"),
        fields(R"([-0, 1])"),
        fields(R"({"Count": 1, "Count": 2})"),
        one(R"({"id": 1, "name": "a", "name": "b"})"),
        one(R"({"id": 1, "transform": {"position": [0, 0, 0], "position": [1, 1, 1]}})"),
        R"({"objects": [], "objects": []})",
        "\xEF\xBB\xBF" + one(R"({"id": 1})"),
        fields(R"({"Count": -9223372036854775809})"),
        fields(R"({"Count": 1e999})"),
        one(R"({"id": 9223372036854775808})"),
        one(R"({"id": 1.0})"),
        one(R"({"name": "no id"})"),
        one(R"({"id": 1, "colour": "red"})"),
        one(R"({"id": 1, "layer": 32})"),
        one(R"({"id": 1, "transform": {"position": [0, 0]}})"),
        one(R"({"id": 1, "transform": {"skew": [0, 0, 0]}})"),
        one(R"({"id": 1, "components": [{"type": "Tests.Nothing"}]})"),
        one(R"({"id": 1, "components": [{"fields": {}}]})"),
        one(R"({"id": 1, "components": [{"type": "Tests.Probe", "fields": []}]})"),
        one(R"({"id": 1, "components": [{"type": "Tests.Probe", "colour": 1}]})"),
        R"({"objects": [{"id": 1}, {"id": 1}]})",
        R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})",
        R"({"objects": [{"id": 1, "parent": 5}]})",
        R"({"objects": {}})",
        R"({"things": []})",
        R"([])",
        R"({"objects": [}")",
        "",
    };
    for (const std::string& text : cases) EXPECT_EQ(CompareReaders(text), "") << text;
}

TEST_F(SceneTest, BothReadersAgreeOnTheFixturesAndTheFuzzCorpus) {
    int files = 0;
    for (const auto& root : {std::filesystem::path(STRATA_FIXTURES_DIR), std::filesystem::path(STRATA_FIXTURES_DIR) / ".." / ".." / "fuzz" / "corpus" / "scene"}) {
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            auto text = Engine::Files::ReadText(entry.path());
            ASSERT_TRUE(text) << entry.path();
            EXPECT_EQ(CompareReaders(*text), "") << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace SceneTests
