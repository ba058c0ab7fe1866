/*
 * Pins down the JSON form of the session records: the keys and their order, the look of each kind
 * of value, what missing, null and unknown keys do on reading, and which inputs raise FormatError.
 * Records are built from an empty object by Make, changed by RecordFiller where a full one is
 * needed, and carried to text and back by ToText and FromText. One test works on DateTime's ISO
 * text directly, without a record around it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gamestate/records/SessionJson.h"
#include "tests/gamestate/records/RecordFiller.h"

namespace {

using RecordJson::FromText;
using RecordJson::Json;
using RecordJson::ToText;

// A new RecordFiller starts its counter at zero, so two calls for the same type give equal
// records.
template <class T>
T filled() {
    T record = RecordJson::Make<T>::Value(Json::object());
    RecordFiller().Fill(record);
    return record;
}

// Lists only the top-level keys, joined by commas, in the order the written object holds them.
// Nested records need a case of their own.
template <class T>
std::string keysOf(const T& record) {
    std::string keys;
    const Json json = RecordJson::Write(record);
    for (const auto& [key, value] : json.items()) keys += (keys.empty() ? "" : ",") + key;
    return keys;
}

// Write, read into a fresh record, write again: the texts must match field for field.
template <class T>
void expectRoundTrip(const char* name) {
    T original = filled<T>();
    std::string first = ToText(original);
    T copy = RecordJson::Make<T>::Value(Json::object());
    FromText(first, copy);
    // Texts are compared because they cover all written fields at once, nested ones included, and
    // a mismatch prints both sides.
    EXPECT_EQ(ToText(copy), first) << name;
    // Guards the check above: if the filler left the record at its defaults, the fresh copy would
    // match even when reading did nothing.
    EXPECT_NE(first, ToText(RecordJson::Make<T>::Value(Json::object()))) << name << ": filler changed nothing";
}

TEST(RecordJson, EveryRecordSurvivesWriteAndRead) {
    expectRoundTrip<PlayerSession>("PlayerSession");
    expectRoundTrip<CampSession>("CampSession");
    expectRoundTrip<QuestsSession>("QuestsSession");
    expectRoundTrip<DailyPuzzleChallangesSession>("DailyPuzzleChallangesSession");
    expectRoundTrip<ShopSession>("ShopSession");
    expectRoundTrip<LevelsSession>("LevelsSession");
    // Every one of the 25 content kinds, with nested settings, filters, sources and socket data.
    expectRoundTrip<LevelSession>("LevelSession");
}

// The spellings here are the stored key names. After a rename, an older text would hold an unknown
// key, which is ignored, and lack the new one, so the field would silently fall back to its
// default.
TEST(RecordJson, KeysAreTheFieldNamesInDeclaredOrder) {
    struct Case {
        std::string actual;
        const char* expected;
    } cases[] = {
        {keysOf(PlayerSession()),
         "InventoryMaterials,SeenInventoryMaterials,TutorialIdsFinished,QuestSeen,DailyPuzzleSeen,LocationSeen,"
         "HappenedIds,Chests,StatisticsDigTileCounter,StatisticsChestOpenedCounter,StatisticsSummonSpiritCounter,"
         "Level,TutorialStep,NextFreeEnergyAvailableFrom,NextRateBoxAt"},
        {keysOf(CampSession()),
         "Level,VisualLevel,EnergySpiritChargeTimestamp,Spirits,Trailers,Museum,Sign,InventoryDecorations,"
         "InventorySpirits,InventorySpiritSlots"},
        {keysOf(LevelSession()),
         "LevelName,LevelWidth,LevelHeight,HeightMap,LootedMaterials,ContentDecorations,ContentDecorationWaters,"
         "ContentDoors,ContentSupporters,ContentConditions,ContentDraggables,ContentEntrances,ContentFluids,"
         "ContentFluidValves,ContentLadders,ContentLaserFilters,ContentLaserMirrors,ContentLaserSenzors,"
         "ContentLaserSources,ContentNPCs,ContentPickups,ContentPlayers,ContentRooms,ContentSocketPuzzles,"
         "ContentTeleports,ContentSigns,ContentTiles,ContentTileBlockers,ContentTriggerFloors,ContentTriggerLevers"},
        {keysOf(LevelsSession()), "Levels,LevelLocationPairs,LastLevelId,CurrentLevelName,LastVisitedLevelName"},
        {keysOf(ContentLaserFilter("f")),
         "UID,Description,TileX,TileY,IsDraggable,IsRotateable,IsUsedAtLeastOnce,Rotation,LaserFilterData"},
        {keysOf(LaserFilterData()), "CanBeFromAnyType,laserBeamTypeFrom,laserBeamTypeTo"},
        {keysOf(QuestStepSession()), "DefId,IsRewardClaimed,IsFinished,QuestlineQuestStepObjectiveSession"},
        {keysOf(ShopOfferSession()), "DefinitionId,GeneratedAt,ExpireAt,Reward,BoughtCount,Seen"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(RecordJson, ValueForms) {
    // Enumerations as numbers, absent lists and texts as null, dates with their kind's mark,
    // floats in their shortest form, no indentation.
    ContentTile tile("t1");
    EXPECT_EQ(ToText(tile),
              R"({"UID":"t1","Description":"","TileX":0,"TileY":0,"IsRemoved":false,"IsPermanent":false,)"
              R"("LootAreaId":0,"LootMaterials":null,"ChestId":0})");
    LaserSourceData source;
    source.SourceSide = RotationSide::LEFT;
    source.LaserBeamType = LaserBeamType::YELLOW;
    // LEFT is stored as 3 and YELLOW as 5, so renumbering either enumeration would change the
    // meaning of texts already written.
    EXPECT_EQ(ToText(source), R"({"IsActive":false,"SourceSide":3,"LaserBeamType":5})");
    DailyPuzzleChallangeSession challange;
    // The last number counts ticks of 100 ns: 1,230,000 ticks are 0.123 s, and the text drops the
    // trailing zeros. The day is 29 February of a leap year.
    challange.CreatedTime = *DateTime::FromParts(2024, 2, 29, 23, 5, 9, 1'230'000, DateTimeKind::Utc);
    EXPECT_EQ(ToText(challange), R"({"Id":0,"IsFinished":false,"CreatedTime":"2024-02-29T23:05:09.123Z"})");
    LevelSession level;
    // 2.0 keeps its decimal point, and 0.1f must not show the digits a widening to double would
    // add. JSON has no literal for NaN, so it is written as a quoted text.
    level.HeightMap = {0.1f, 2.0f, -0.5f, std::nanf("")};
    EXPECT_NE(ToText(level).find(R"("HeightMap":[0.1,2.0,-0.5,"NaN"])"), std::string::npos) << ToText(level);
}

TEST(RecordJson, DatesKeepTicksAndKind) {
    // One tick is the seventh decimal of a second, so the epoch plus one tick ends in .0000001,
    // while a whole second has no fraction at all. The end of the text carries the kind: Z for
    // Utc, nothing for Unspecified.
    struct Case {
        DateTime value;
        const char* text;
    } cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
        {DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc), "1970-01-01T00:00:00Z"},
        {DateTime(DateTime::UnixEpochTicks + 1, DateTimeKind::Unspecified), "1970-01-01T00:00:00.0000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        auto back = DateTime::ParseIso(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->Ticks, c.value.Ticks) << c.text;
        EXPECT_EQ(back->Kind, c.value.Kind) << c.text;
    }
    // 86,400 s times 10,000,000 ticks times 1000 puts this 1000 days after the epoch; the LL
    // suffix keeps the product in 64 bits. For a local time only the way there and back is
    // checked, with no fixed text to compare.
    DateTime local(DateTime::UnixEpochTicks + 86'400LL * 10'000'000 * 1000, DateTimeKind::Local);
    auto back = DateTime::ParseIso(local.ToIsoString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks, local.Ticks);
    EXPECT_EQ(back->Kind, DateTimeKind::Local);
    // In order: no text, month 13, 29 February outside a leap year, a space in place of the T, an
    // unknown end mark, a point without digits, and year 0, which lies before MinValue.
    for (const char* bad : {"", "2024-13-01T00:00:00", "2023-02-29T00:00:00", "2024-01-01 00:00:00",
                            "2024-01-01T00:00:00X", "2024-01-01T00:00:00.", "0000-01-01T00:00:00"})
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(RecordJson, MissingKeysKeepConstructorDefaults) {
    LevelSession level;
    FromText(R"({"LevelName":"L","ContentNPCs":[{"UID":"n"}],"ContentDoors":[{"UID":"d"}],)"
             R"("ContentLaserFilters":[{"UID":"f","LaserFilterData":[{"laserBeamTypeFrom":3}]}],)"
             R"("ContentTiles":[{"UID":"t"}],"ContentTriggerLevers":[{}]})",
             level);
    // The defaults checked here are mostly not zero (-1, 1, true), so a reader that cleared a
    // record before filling it would fail.
    EXPECT_EQ(level.ContentNPCs.at(0)->StatesLastIndex, -1);
    EXPECT_EQ(level.ContentNPCs.at(0)->DefinitionId, 1);
    EXPECT_TRUE(level.ContentDoors.at(0)->IsOneWay);
    const auto& rule = level.ContentLaserFilters.at(0)->LaserFilterData->at(0);
    // The one key given is stored as 3, which is GREEN; its missing partner stays at WHITE, so
    // defaults also hold for records inside lists inside other records.
    EXPECT_EQ(rule.laserBeamTypeFrom, LaserBeamType::GREEN);
    EXPECT_EQ(rule.laserBeamTypeTo, LaserBeamType::WHITE);
    EXPECT_FALSE(level.ContentTiles.at(0)->LootMaterials.has_value()) << "absent, not empty";
    EXPECT_EQ(level.ContentTiles.at(0)->UID, std::optional<std::string>("t"));
    EXPECT_TRUE(level.ContentTriggerLevers.at(0)->IsOneWay);
    EXPECT_TRUE(level.ContentDecorations.empty());
    EXPECT_EQ(level.LevelWidth, 0);

    CampSession camp;
    // 7 differs from what a newly built museum would hold, so the check below can tell a record
    // left alone from one that null replaced by a fresh one.
    camp.Museum.Level = 7;
    FromText(R"({"Level":3,"Museum":null,"Sign":{"ChargeCount":2}})", camp);
    EXPECT_EQ(camp.Level, 3);
    EXPECT_EQ(camp.VisualLevel, 1);
    EXPECT_EQ(camp.Museum.Level, 7) << "a null record keeps the constructed one";
    EXPECT_EQ(camp.Sign.ChargeCount, 2);
    EXPECT_EQ(camp.Sign.Level, 1);
}

TEST(RecordJson, UnknownKeysIgnoredAndListsFilled) {
    PlayerSession player;
    FromText(R"({"Version":9,"Level":4,"Chests":[7,7],"HappenedIds":[2001],"Extra":{"a":[1]},)"
             R"("QuestSeen":[{"QuestId":5,"SeenState":2,"Other":true},null]})",
             player);
    EXPECT_EQ(player.Level, 4);
    EXPECT_EQ(player.Chests, (std::vector<std::int32_t>{7, 7}));
    EXPECT_EQ(player.HappenedIds, (std::vector<HappenedEventId>{HappenedEventId::FIRST_LEVEL_UP}));
    // This must stop the test on failure, because the next lines index the first entry. The input
    // has two entries, one of them null, so a size of 2 would mean the null was kept.
    ASSERT_EQ(player.QuestSeen.size(), 1u) << "an empty entry is dropped";
    EXPECT_EQ(player.QuestSeen[0]->QuestId, 5);
    EXPECT_EQ(player.QuestSeen[0]->SeenState, Model::Quests::QuestSeenData::State::Visited);
    // An unknown key is not carried along: reading a text and writing it back loses it.
    EXPECT_EQ(ToText(player).find("Version"), std::string::npos);
}

TEST(RecordJson, ValuesThatDoNotFitAreErrorsNamingTheKey) {
    // The brackets balance, so this is well-formed JSON and is refused for its depth alone.
    const std::string deep = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + R"(,"b":1})";
    // The second member is a part the message must contain. For a list entry it gives the list's
    // key, the index and then the inner field, as in InventoryMaterials[0]: Count. 4294967296 is
    // 2^32, which would turn into 0 if cut to 32 bits, and 1e39 is a valid double but exceeds the
    // largest float, about 3.4e38.
    struct Case {
        std::string text;
        const char* where;
    } cases[] = {
        {R"({"Level":"three"})", "Level"},
        // Nesting that would overflow the stack inside the parser is a damaged file.
        {deep, "not JSON: nested deeper than 256 levels"},
        {R"({"Level":4294967296})", "Level"},
        {R"({"Level":1.5})", "Level"},
        {R"({"Chests":{"a":1}})", "Chests"},
        {R"({"InventoryMaterials":[{"Id":1,"Count":"x"}]})", "InventoryMaterials[0]: Count"},
        // A count out of the float range would load as infinity and be written back so.
        {R"({"InventoryMaterials":[{"Id":1,"Count":1e39}]})", "InventoryMaterials[0]: Count: not a finite amount"},
        {R"({"SeenInventoryMaterials":[{"Id":1,"Count":-1e308}]})", "SeenInventoryMaterials[0]: Count"},
        {R"({"InventoryMaterials":[{"Id":2,"Count":"Infinity"}]})", "InventoryMaterials[0]: Count"},
        {R"({"InventoryMaterials":[{"Id":2,"Count":"NaN"}]})", "InventoryMaterials[0]: Count"},
        {R"({"NextRateBoxAt":"tomorrow"})", "NextRateBoxAt"},
        {R"({"Level":1)", "not JSON"},
        {R"([1,2])", "expected a record"},
        {"null", "expected a record"},
    };
    for (const auto& c : cases) {
        // Each case gets its own record, so whatever a failed read has already stored cannot reach
        // the next one.
        PlayerSession player;
        try {
            FromText(c.text, player);
            // Reached only when the read did not throw; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const RecordJson::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
