/*
 * Builds small XML documents, loads them through Definitions and checks which records survive or
 * what the load error says. The string helpers write records with the attributes their table
 * needs, so a test has to spell out only the part it is about. Documents that should load go
 * through Load or LoadBody; those that should fail go through loadError, which hands back the
 * exception for its table, record number, key and attribute to be compared. Tests about log lines
 * create the Definitions first and parse under a LogCapture. The last ones read a directory of bad
 * fixtures and a very deep document.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/Resources.h"
#include "frame/Constants.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "tests/gamestate/definitions/DefinitionsTestSupport.h"

using Definition::DefinitionsLoadError;
using namespace DefinitionsTest;

namespace {

// Starts with a space because it is appended straight after the id attribute. The values are
// empty, which the loader accepts for these attributes.
const char* kQuestAttrs =
    R"( title_text="" condition_finished_quests_id="" rewards_id="" rewards_amount="" quest_steps_id="")";

std::string quest(int id, int location) {
    return "<q id=\"" + std::to_string(id) + "\"" + kQuestAttrs + " location_id=\"" + std::to_string(location) + "\"/>";
}

// The theme test below searches this output for the exact text chapter_id="1", so that attribute's
// spelling and value matter.
std::string questline(const std::string& id, const std::string& appVersion, const std::string& title) {
    return "<ql id=\"" + id + "\" app_version=\"" + appVersion + "\" chapter_id=\"1\" title_text=\"" + title +
           "\" description_text=\"\" condition_npc_in_camp_id=\"\" sprite_id=\"\" rewards_id=\"\" rewards_amount=\"\" "
           "quests_id=\"\" map_sprite_color=\"\" map_npc_id=\"1\"/>";
}

// Takes the whole available_from attribute, not just its value, so that a test can leave it out
// altogether.
std::string offer(int id, const std::string& availableFromAttribute) {
    return "<o id=\"" + std::to_string(id) +
           "\" category_id=\"1\" shop_element=\"\" title_loca=\"\" custom_sprite=\"\" background_sprite=\"\" "
           "badge_color=\"\" badge_loca=\"\" graphics_ids=\"\" price_ids=\"\" price_amounts=\"\" offer_reward_type=\"\" " +
           availableFromAttribute + " repeat_period=\"0\" duration=\"0\" purchasable_count=\"0\"/>";
}

// The load error of a document, failing the test when it loads.
DefinitionsLoadError loadError(const std::string& xml) {
    try {
        Load(xml);
    } catch (const DefinitionsLoadError& e) {
        return e;
    }
    // ADD_FAILURE records the failure without leaving the function, so a placeholder error is
    // returned and the caller's own checks go on.
    ADD_FAILURE() << "the document loaded";
    return DefinitionsLoadError("", 0, "", "", "");
}

}  // namespace

TEST(DefinitionsLoader, TablesAtAnyDepthMergeInDocumentOrder) {
    auto defs = LoadBody("<quest>" + quest(2, 20) + "</quest><a><b><quest>" + quest(1, 10) + "</quest></b></a>" +
                         "<quest>" + quest(3, 30) + "</quest>");
    // The ids 2, 1, 3 show that the table nested two levels down takes its place between its
    // neighbours, and that records are not sorted by key.
    const auto& table = defs->QuestTable();
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.At(0).Id, 2);
    EXPECT_EQ(table.At(1).Id, 1);
    EXPECT_EQ(table.At(2).Id, 3);
    // Searches run in table order, so the first match is the first in the document.
    EXPECT_EQ(defs->GetQuestDefinitionByLocationId(10)->Id, 1);
}

TEST(DefinitionsLoader, TheRootElementCanBeATable) {
    // Uses Load, since LoadBody would wrap the table in another root element.
    auto defs = Load("<quest>" + quest(4, 1) + "</quest>");
    EXPECT_EQ(defs->GetQuestDefinition(4).LocationId, 1);
}

TEST(DefinitionsLoader, ARecordNamedLikeATableIsStillOneRecord) {
    // A direct child of a table is a record whatever its name. Were the inner quest taken for a
    // table, record 5 would be lost from the count of 2.
    auto defs = LoadBody("<quest><quest id=\"5\"" + std::string(kQuestAttrs) + " location_id=\"1\"/>" + quest(6, 1) +
                         "</quest>");
    EXPECT_EQ(defs->QuestTable().Count(), 2u);
}

TEST(DefinitionsLoader, DuplicateKeysFailEvenAcrossMergedTables) {
    auto e = loadError("<root><quest>" + quest(1, 1) + "</quest><x><quest>" + quest(1, 2) + "</quest></x></root>");
    EXPECT_EQ(e.Table, "quest");
    // Record numbers run on across merged tables: the clash is the first record of its own element
    // but the second of the quest table.
    EXPECT_EQ(e.Record, 2);
    EXPECT_EQ(e.RecordKey, "1");
    EXPECT_EQ(e.Attribute, "id");
    EXPECT_NE(std::string(e.what()).find("'quest'"), std::string::npos);
}

TEST(DefinitionsLoader, NodesInsideATableThatAreNotElementsFail) {
    struct Case {
        const char* inside;
    } cases[] = {{"<!-- a note -->"}, {"stray text"}, {"<![CDATA[raw]]>"}, {"<?pi data?>"}};
    for (const auto& c : cases) {
        auto e = loadError(std::string("<root><quest>") + quest(1, 1) + c.inside + "</quest></root>");
        EXPECT_EQ(e.Table, "quest") << c.inside;
        // The stray node is counted as the record after the valid one, hence 2. It fails the load
        // instead of being skipped as it would be outside a table.
        EXPECT_EQ(e.Record, 2) << c.inside;
    }
}

TEST(DefinitionsLoader, CommentsAndWhiteSpaceOutsideTablesAreIgnored) {
    auto defs = LoadBody("<!-- before -->\n  <quest>\n    " + quest(1, 1) + "\n  </quest>\n  <!-- after --><?pi x?>");
    EXPECT_EQ(defs->QuestTable().Count(), 1u);
}

TEST(DefinitionsLoader, AMissingAttributeNamesTableRecordAndAttribute) {
    // The first record is complete, so the error has to point at the second by both its position
    // and its key.
    auto e = loadError("<root><npc><n id=\"1\" sprite_id=\"\" speed_walk=\"1\" speed_climb=\"1\"/>"
                       "<n id=\"2\" sprite_id=\"\" speed_walk=\"1\"/></npc></root>");
    EXPECT_EQ(e.Table, "npc");
    EXPECT_EQ(e.Record, 2);
    EXPECT_EQ(e.RecordKey, "2");
    EXPECT_EQ(e.Attribute, "speed_climb");
    std::string message = e.what();
    for (const char* part : {"'npc'", "record 2", "'speed_climb'"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

TEST(DefinitionsLoader, ThePairAttributeAtFaultIsNamed) {
    // Two ids stand against one amount, so the shorter amounts list is blamed.
    auto e = loadError(R"(<root><loot_area><a id="1" materials_id="3;5" materials_amount="7"/></loot_area></root>)");
    EXPECT_EQ(e.Attribute, "materials_amount");
    // Here the amounts are complete and the second id is empty, so the blame moves to the ids.
    e = loadError(R"(<root><loot_area><a id="1" materials_id="3;" materials_amount="7;8"/></loot_area></root>)");
    EXPECT_EQ(e.Attribute, "materials_id");
}

TEST(DefinitionsLoader, QuestlinesOfOtherThemesAreReadAndDropped) {
    // Five questlines go in and three stay: those with no version, version 0 and version 3. The
    // second record with id 1 belongs to version 1 and is dropped, so it neither clashes with the
    // first nor replaces it.
    auto defs = LoadBody("<questline>" + questline("1", "", "all themes") + questline("2", "0", "default") +
                         questline("3", "3", "spooky") + questline("1", "1", "egypt, same id") +
                         questline("4", "4", "detective") + "</questline>");
    EXPECT_EQ(defs->GetQuestlineDefinitions().size(), 3u);
    EXPECT_EQ(defs->GetQuestlineDefinition(1).TitleText, "all themes");
    EXPECT_EQ(defs->GetQuestlineDefinition(3).AppVersion, 3);
    EXPECT_THROW(defs->GetQuestlineDefinition(4), Definition::DefinitionNotFoundError);

    // A dropped questline is still checked.
    std::string broken = questline("9", "1", "x");
    // The 14 is the length of chapter_id="1": ten letters and signs for the name, one equals sign
    // and three for the quoted digit.
    broken.replace(broken.find("chapter_id=\"1\""), 14, "chapter_id=\"x\"");
    auto e = loadError("<root><questline>" + broken + "</questline></root>");
    EXPECT_EQ(e.Table, "questline");
    EXPECT_EQ(e.Attribute, "chapter_id");
}

TEST(DefinitionsLoader, AnUnreadableOfferDateIsLoggedOnceAndMeansAtOnce) {
    auto defs = std::make_unique<Definition::Definitions>();
    LogCapture log;
    // The three dates are one with month 13, an empty one and a valid one. The first two cannot be
    // read.
    defs->ParseText("<root><offer>" + offer(1, R"(available_from="2021-13-01 00:00:00")") +
                    offer(2, R"(available_from="")") + offer(3, R"(available_from="2030-06-01 12:00:00")") +
                    "</offer></root>");
    int dateLines = 0;
    for (const auto& line : log.lines) {
        // rfind with position 0 can only match at the start, so this keeps the lines that begin
        // with the text.
        if (line.text.rfind("Cannot parse date and time from XML value '", 0) != 0) continue;
        ++dateLines;
        EXPECT_EQ(line.type, Engine::LogType::Error);
    }
    // One line each for the bad and the empty date; the valid one adds none.
    EXPECT_EQ(dateLines, 2);
    EXPECT_NE(log.lines.front().text.find("'2021-13-01 00:00:00', exception: "), std::string::npos);

    const auto& broken = defs->GetOfferDefinition(1);
    // Offers compare with the game clock on the game's own date type, down to its first day.
    EXPECT_TRUE(broken.IsAvailable(DateTime::MinValue()));
    EXPECT_EQ(broken.AvailableFrom, DateTime::MinValue());
    EXPECT_TRUE(defs->GetOfferDefinition(2).IsAvailable(DateTime::MinValue()));

    const auto& later = defs->GetOfferDefinition(3);
    // The offer opens exactly at its start: one tick earlier it is closed, at the start tick it is
    // open.
    auto start = *DateTime::FromParts(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_FALSE(later.IsAvailable(DateTime(start.Ticks - 1, DateTimeKind::Utc)));
    EXPECT_TRUE(later.IsAvailable(start));

    // An attribute that is absent fails the load, unlike one that is empty or unreadable.
    auto e = loadError("<root><offer>" + offer(4, "") + "</offer></root>");
    EXPECT_EQ(e.Attribute, "available_from");
}

TEST(DefinitionsLoader, ObjectivesKeepTheFirstPairOfAFullyCheckedList) {
    // Builds a document with one objective, leaving only the two lists to vary.
    auto objective = [](const char* ids, const char* amounts) {
        return std::string("<root><quest_step_objective><o id=\"1\" title_text=\"\" condition_type=\"talkto\" "
                           "object_id=\"") +
               ids + "\" object_amount=\"" + amounts + "\"/></quest_step_objective></root>";
    };
    // One id with no amounts is allowed and counts as amount 0; with two of each, just the first
    // pair, 4 and 10, is kept.
    EXPECT_EQ(Load(objective("7", ""))->GetQuestStepObjectiveDefinition(1).Object, Definition::MaterialPair(7, 0));
    EXPECT_EQ(Load(objective("4;5", "10;20"))->GetQuestStepObjectiveDefinition(1).Object,
              Definition::MaterialPair(4, 10));
    EXPECT_EQ(loadError(objective("", "3")).Attribute, "object_id");
    // The second id has no amount. It would never be kept, yet it still fails the load, because
    // the lists are checked before they are cut to one pair.
    EXPECT_EQ(loadError(objective("4;5", "10")).Attribute, "object_amount");
}

TEST(DefinitionsLoader, NotWellFormedDocumentsFail) {
    // In order: nothing at all, an unclosed root, crossed tags, two roots, text before the root, a
    // repeated attribute and an unquoted value. The faults lie in the document itself, so the
    // error names no table.
    for (const char* xml : {"", "<root>", "<a></b>", "<a/><b/>", "text<a/>", "<a x=\"1\" x=\"2\"/>", "<a x=1/>"}) {
        auto e = loadError(xml);
        EXPECT_EQ(e.Table, "") << xml;
        EXPECT_NE(std::string(e.what()).find("well-formed"), std::string::npos) << xml << ": " << e.what();
    }
}

TEST(DefinitionsLoader, DeveloperModeCodesInTheDocumentAreIgnored) {
    auto defs = std::make_unique<Definition::Definitions>();
    LogCapture log;
    // The table is the root here. Its first record asks for developer mode and must vanish from
    // both the lookup and the list of preference names, while the second stays usable.
    defs->ParseText(R"(<reclaim_codes>
        <r id="1" code="OPEN" action="dev_mode" use_once="0" rewards_id="" rewards_amount=""/>
        <r id="2" code="GIFT" action="reward" use_once="1" rewards_id="2" rewards_amount="5"/>
      </reclaim_codes>)");
    EXPECT_EQ(defs->GetReclaimCodeDefinition("OPEN"), nullptr);
    ASSERT_NE(defs->GetReclaimCodeDefinition("GIFT"), nullptr);
    EXPECT_EQ(defs->GetReclaimCodeAllPrefNames(), std::vector<std::string>{"reclaim__GIFT"});
    bool warned = false;
    // The warning may stand anywhere among the lines, so the flag stays true once it has been
    // found.
    for (const auto& line : log.lines) warned = warned || line.text.find("record 1 switches developer mode") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(DefinitionsLoader, ParseLogsInitializedLast) {
    auto defs = std::make_unique<Definition::Definitions>();
    LogCapture log;
    defs->ParseText(ReadFixture("full.xml"));
    ASSERT_FALSE(log.lines.empty());
    // The closing line has to be the last one logged, so anything the parse reports comes before
    // it.
    EXPECT_EQ(log.lines.back().text, "Definitions initialized.");
    EXPECT_EQ(log.lines.back().type, Engine::LogType::Info);
}

TEST(DefinitionsLoader, TheResourceNameFollowsTheTestFlag) {
    EXPECT_EQ(Definition::Definitions::GetResourceName(), "Definitions/kq7_definitions");
    Constants::USE_TEST_DEFINITIONS = true;
    EXPECT_EQ(Definition::Definitions::GetResourceName(), "Definitions/kq7_definitions_test");
    // The flag is global, so it goes back to false or later loads in this process would ask for
    // the test resource.
    Constants::USE_TEST_DEFINITIONS = false;
}

TEST(DefinitionsLoader, AMissingResourceIsALoadError) {
    // The resource root is shared by the whole process; it is kept here and put back at the end.
    auto previous = Engine::Resources::Root();
    // This directory is meant not to exist, so reading the resource fails before there is any XML
    // to parse.
    Engine::Resources::SetRoot(std::filesystem::path(STRATA_FIXTURES_DIR) / "definitions" / "no-such-root");
    Definition::Definitions defs;
    try {
        defs.Parse();
        ADD_FAILURE() << "loaded";
    } catch (const DefinitionsLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Definitions/kq7_definitions"), std::string::npos);
    }
    Engine::Resources::SetRoot(previous);
}

// Each bad document is named "<table>__<fault>.xml" ("document" for faults outside tables).
TEST(DefinitionsLoader, EveryBadDocumentFailsNamingItsTable) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath("bad"))) {
        std::string name = entry.path().filename().string();
        // A name such as "quest__x.xml" gives "quest"; the part after the two underscores only
        // tells people what is wrong.
        std::string table = name.substr(0, name.find("__"));
        if (table == "document") table.clear();
        SCOPED_TRACE(name);
        auto e = loadError(ReadFixture("bad/" + name));
        EXPECT_EQ(e.Table, table) << e.what();
        // Faults outside tables have no record number or table name to check.
        if (!table.empty()) {
            EXPECT_GE(e.Record, 1);
            EXPECT_NE(std::string(e.what()).find("'" + table + "'"), std::string::npos);
        }
        ++checked;
    }
    // Guards against passing on an empty or shrunken directory, where the loop would check too
    // little.
    EXPECT_GE(checked, 34);
}

// Tables are searched without recursion, so depth alone cannot exhaust the stack.
TEST(DefinitionsLoader, DeeplyNestedDocumentsLoad) {
    const int depth = 100000;
    std::string xml;
    // One level needs three characters to open and four to close, so 100000 levels take 700000;
    // the extra 200 leave room for the quest table in the middle.
    xml.reserve(depth * 7 + 200);
    for (int i = 0; i < depth; ++i) xml += "<g>";
    xml += "<quest>" + quest(1, 1) + "</quest>";
    for (int i = 0; i < depth; ++i) xml += "</g>";
    EXPECT_EQ(Load(xml)->QuestTable().Count(), 1u);
}
