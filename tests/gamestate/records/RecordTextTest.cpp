// The file form (written straight into text, read through the fast parser) against the tree
// form it replaced: the same bytes out, the same records and the same errors in.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/Files.h"
#include "gamestate/records/SessionJson.h"
#include "tests/gamestate/records/RecordFiller.h"

namespace {
namespace RecordTexts {


using RecordJson::FromText;
using RecordJson::FromTextByTree;
using RecordJson::Json;
using RecordJson::ToText;
using RecordJson::ToTextByTree;

// The counter starts afresh in each call, so two calls give equal records. The comparisons of both
// writers and the stored player_filled file depend on that: a change to the values RecordFiller
// produces, or to their order, also changes what that file must contain.
template <class T>
T filled() {
    T record = RecordJson::Make<T>::Value(Json::object());
    RecordFiller().Fill(record);
    return record;
}

// Texts that take every branch of the string and number forms, invalid UTF-8 included.
const std::string awkwardTexts[] = {
    "",
    "plain words",
    "quote \" back \\ slash / tab \t nl \n cr \r bs \b ff \f",
    std::string("nul \0 inside", 12),
    "\x01\x1f\x7f",
    "\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80",
    "lone \x80 continuation",
    "overlong \xC0\xAF",
    "surrogate \xED\xA0\x80",
    "cut \xE2\x82",
    "beyond \xF4\x90\x80\x80 and \xF5\x80",
    "tail \xFF",
};
// These include the largest float, the smallest subnormal one (1e-45f), negative zero, whose sign
// must survive, and 16777216, which is 2^24, the point from which a float no longer holds every
// whole number. NaN and the infinities have no JSON number form.
const float awkwardFloats[] = {0.1f,     -0.0f,   1e-10f,       3.4028235e38f, 1e-45f,
                               16777216, 1e20f,   123456.789f,  1.0f / 3,      100,
                               -2.5e-7f, std::nanf(""), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};

// A level holding every awkward text and float, and integers at their limits.
LevelSession awkwardLevel() {
    // The stored level_awkward file must equal what this level gives, so any change here, or to
    // the two tables above, needs that file written anew.
    LevelSession level;
    level.LevelName = "awkward";
    level.LevelWidth = INT_MAX;
    level.LevelHeight = INT_MIN;
    level.HeightMap.assign(std::begin(awkwardFloats), std::end(awkwardFloats));
    level.LootedMaterials = {{-1, 0}, {7, INT_MAX}};
    int n = 0;
    for (const auto& text : awkwardTexts) {
        // n goes up inside the name, so the lines below see the new value: the first sign is
        // sign_0 with TileX -1 and unread, the second sign_1 with TileX -2 and read.
        auto sign = std::make_shared<ContentSign>("sign_" + std::to_string(n++));
        sign->Description = text;
        sign->TileX = -n;
        sign->IsReadByPlayer = n % 2 == 0;
        level.ContentSigns.push_back(sign);
    }
    // The last sign has no UID at all, which differs from an empty one.
    level.ContentSigns.push_back(std::make_shared<ContentSign>(std::nullopt));
    return level;
}

std::string fixture(const char* name) {
    auto text = Engine::Files::ReadText(std::string(STRATA_FIXTURES_DIR) + "/savetext/" + name);
    // An ASSERT cannot be used in a function that returns a value, so a missing file is reported
    // here and the caller goes on with an empty text.
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

TEST(RecordText, WritesTheBytesOfTheTreeForm) {
    // Each writer gets a record built for it alone, so neither can depend on something the other
    // did to a shared one.
    struct Case {
        const char* name;
        std::string direct;
        std::string tree;
    } cases[] = {
        {"PlayerSession", ToText(filled<PlayerSession>()), ToTextByTree(filled<PlayerSession>())},
        {"CampSession", ToText(filled<CampSession>()), ToTextByTree(filled<CampSession>())},
        {"QuestsSession", ToText(filled<QuestsSession>()), ToTextByTree(filled<QuestsSession>())},
        {"DailyPuzzleChallangesSession", ToText(filled<DailyPuzzleChallangesSession>()),
         ToTextByTree(filled<DailyPuzzleChallangesSession>())},
        {"ShopSession", ToText(filled<ShopSession>()), ToTextByTree(filled<ShopSession>())},
        {"LevelsSession", ToText(filled<LevelsSession>()), ToTextByTree(filled<LevelsSession>())},
        {"LevelSession", ToText(filled<LevelSession>()), ToTextByTree(filled<LevelSession>())},
        {"empty LevelSession", ToText(LevelSession()), ToTextByTree(LevelSession())},
        {"awkward level", ToText(awkwardLevel()), ToTextByTree(awkwardLevel())},
    };
    for (const auto& c : cases) EXPECT_EQ(c.direct, c.tree) << c.name;
}

// The stored files were written by the tree form before the file form existed: they read
// into records that write the same bytes back, in both forms.
TEST(RecordText, StoredFilesReadAndWriteBackByteForByte) {
    struct Case {
        const char* file;
        std::string expected;
    } cases[] = {
        {"level_awkward", ToTextByTree(awkwardLevel())},
        {"player_filled", ToTextByTree(filled<PlayerSession>())},
    };
    for (const auto& c : cases) {
        const std::string stored = fixture(c.file);
        // Checked before reading, so a stored file that no longer fits the records is told apart
        // from a fault in the reader or the direct writer.
        EXPECT_EQ(stored, c.expected) << c.file << ": the fixture is what the tree form writes";
        // The record type is chosen by file name, and every other name is read as a PlayerSession.
        // A stored file of another type needs a branch of its own.
        if (std::string(c.file) == "level_awkward") {
            LevelSession level;
            FromText(stored, level);
            EXPECT_EQ(ToText(level), stored) << c.file;
        } else {
            PlayerSession player;
            FromText(stored, player);
            EXPECT_EQ(ToText(player), stored) << c.file;
        }
    }
}

// What the reader makes of a text, or the error it gives.
template <class T, class ReadFn>
std::string outcome(const std::string& text, ReadFn read) {
    T record = RecordJson::Make<T>::Value(Json::object());
    // The prefixes keep a record and an error from ever comparing equal. Both readers' records are
    // written by the tree form, so a difference in outcome comes from reading and not from the
    // direct writer. Another kind of exception is not caught and fails the test.
    try {
        read(text, record);
        return "read " + ToTextByTree(record);
    } catch (const RecordJson::FormatError& e) {
        return std::string("error ") + e.what();
    }
}

TEST(RecordText, ReadsAsTheTreeFormDoes) {
    // With the object around them, the three cases at the end of the list reach 255, 256 and 257
    // levels: just under, at and just over the limit of 256 that the error message names.
    const std::string nested = [] {
        std::string open, close;
        for (int i = 0; i < 254; ++i) open += '[', close += ']';
        return open + close;
    }();
    // The test only demands that both readers agree, error text included; it does not say which
    // outcome is right. The numbers sit at the edges of types: 2147483648 is one past the 32-bit
    // range, 9223372036854775808 one past the signed 64-bit range, 18446744073709551615 is the
    // largest unsigned 64-bit value, and 1e400 is beyond a double.
    const std::string levelCases[] = {
        // Stored order, other orders, repeated keys (the last one wins), unknown and missing keys.
        ToText(awkwardLevel()),
        R"({"LevelHeight":3,"LevelName":"b","LevelWidth":2})",
        R"({"LevelName":"a","LevelName":"b","LevelWidth":1,"LevelWidth":2})",
        R"({"ContentSigns":[{"UID":"x","UID":"y","TileX":1,"TileX":"bad"}]})",
        R"({"ContentSigns":[{"UID":"x","Extra":[1,{"a":null}],"TileX":1}]})",
        R"({"ContentSigns":[null,{"UID":null},{"TileX":2},null,{"UID":5}]})",
        R"({"ContentSigns":[null,{"UID":"a","TileY":1.5}]})",
        R"({"HeightMap":[1,1.0,-0,1e2,"NaN","Infinity","-Infinity",18446744073709551615,1e400]})",
        R"({"HeightMap":[100000000000000000000000]})",
        R"({"LevelWidth":2147483648})",
        R"({"LevelWidth":-2147483649})",
        R"({"LevelWidth":9223372036854775808})",
        R"({"LevelWidth":-3.0,"LevelHeight":2e9})",
        R"({"LevelWidth":true})",
        R"({"LootedMaterials":[{"Id":1,"Id":2,"Amount":3},{"Amount":"x"}]})",
        R"({"LootedMaterials":null,"HeightMap":null,"LevelName":null})",
        R"({"LootedMaterials":{}})",
        R"({"LevelName":"\u00e9\ud83d\ude00\n"})",
        R"({"LevelName":"\ud800"})",
        R"({"LevelName":"\udc00x"})",
        "{\"LevelName\":\"raw\x01\"}",
        "{\"LevelName\":\"bad \xC0\xAF\"}",
        "\xEF\xBB\xBF{\"LevelWidth\":4}",
        " \n{\"LevelWidth\":4}\t ",
        R"({"LevelWidth":4} x)",
        R"({"LevelWidth":01})",
        "",
        "[]",
        "null",
        "{\"x\":" + nested + "}",
        "{\"x\":[" + nested + "]}",
        "{\"x\":[[" + nested + "]]}",
    };
    // Only the start of the text is printed on a failure, since the filled and deeply nested ones
    // are long.
    for (const auto& text : levelCases)
        EXPECT_EQ(outcome<LevelSession>(text, FromText<LevelSession>),
                  outcome<LevelSession>(text, FromTextByTree<LevelSession>))
            << text.substr(0, 120);

    // These add what the level texts above do not have: amounts that must be finite and dates,
    // both good and bad.
    const std::string playerCases[] = {
        ToText(filled<PlayerSession>()),
        R"({"InventoryMaterials":[{"Id":1,"Count":1e39}]})",
        R"({"InventoryMaterials":[{"Id":1,"Count":"NaN"}]})",
        R"({"QuestSeen":[{"QuestId":5,"SeenState":2,"Other":true},null]})",
        R"({"NextRateBoxAt":"tomorrow"})",
        R"({"NextRateBoxAt":"2024-02-29T23:05:09.123Z","Level":4,"Level":5})",
    };
    for (const auto& text : playerCases)
        EXPECT_EQ(outcome<PlayerSession>(text, FromText<PlayerSession>),
                  outcome<PlayerSession>(text, FromTextByTree<PlayerSession>))
            << text.substr(0, 120);
}

}  // namespace RecordTexts
}  // namespace
