#include "gamestate/definitions/Definitions.h"

#include <algorithm>
#include <memory>

#include "engine/Resources.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/DeveloperReclaimCode.h"
#include "gamestate/definitions/ValueParsers.h"

namespace Definition {
namespace {

// Comments and processing instructions must be seen so that one inside a table fails the
// load; white space between elements is dropped (pugixml's default). As a fragment, text
// outside the root element is kept, so the well-formedness check below can refuse it.
constexpr unsigned int kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration | pugi::parse_fragment;

const char* nodeKind(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_pcdata: return "text";
        case pugi::node_cdata: return "a CDATA section";
        case pugi::node_comment: return "a comment";
        case pugi::node_pi: return "a processing instruction";
        case pugi::node_declaration: return "a declaration";
        case pugi::node_doctype: return "a document type declaration";
        default: return "not an element";
    }
}

// Attributes of one element must be unique; pugixml itself does not check.
void checkUniqueAttributes(const pugi::xml_node& element) {
    std::vector<std::string_view> names;
    for (const auto& attribute : element.attributes()) names.emplace_back(attribute.name());
    if (names.size() < 2) return;
    std::sort(names.begin(), names.end());
    auto duplicate = std::adjacent_find(names.begin(), names.end());
    if (duplicate != names.end())
        throw DefinitionsLoadError("", 0, "", std::string(*duplicate),
                                   "the document is not well-formed XML: element '" + std::string(element.name()) +
                                       "' repeats the attribute");
}

// Pre-order walk without recursion: fuzzed or hostile documents can nest very deeply.
template <class Visit>
void forEachElement(const pugi::xml_node& root, Visit&& visit) {
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element) visit(node);
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node == root) return;
        }
        if (node) node = node.next_sibling();
    }
}

void checkWellFormed(const pugi::xml_document& document) {
    int elements = 0;
    for (const auto& child : document.children()) {
        switch (child.type()) {
            case pugi::node_element: ++elements; break;
            case pugi::node_comment:
            case pugi::node_pi:
            case pugi::node_declaration:
            case pugi::node_doctype: break;
            default:
                throw DefinitionsLoadError("", 0, "", "",
                                           std::string("the document is not well-formed XML: ") +
                                               nodeKind(child.type()) + " outside the root element");
        }
    }
    if (elements != 1)
        throw DefinitionsLoadError("", 0, "", "",
                                   "the document is not well-formed XML: it has " + std::to_string(elements) +
                                       " root elements instead of one");
    forEachElement(document, checkUniqueAttributes);
}

std::string keyText(const pugi::xml_node& node, const char* keyAttribute) {
    if (node.type() != pugi::node_element) return "";
    return node.attribute(keyAttribute).value();
}

std::int32_t keyOf(const Level::LocationDefinition& r) { return r.Id; }
std::int32_t keyOf(const Level::PlayerLevelDefinition& r) { return r.Level; }
std::int32_t keyOf(const MaterialDefinition& r) { return r.Id; }
std::int32_t keyOf(const Level::NpcDefinition& r) { return r.Id; }
std::int32_t keyOf(const Level::TileEnergyDefinition& r) { return r.Id; }
std::int32_t keyOf(const Level::LootAreaDefinition& r) { return r.Id; }
std::int32_t keyOf(const LocalizationDefinition& r) { return r.Id; }
std::int32_t keyOf(const LoadingTextDefinition& r) { return r.Id; }
std::int32_t keyOf(const Level::DailyPuzzleChallangeDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampArtifactDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampLevelDefinition& r) { return r.Level; }
std::int32_t keyOf(const Camp::CampMuseumDefinition& r) { return r.Level; }
std::int32_t keyOf(const Camp::CampSpiritDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampTrailerDecorationDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampTreasureDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampTrailerLevelDefinition& r) { return r.Level; }
std::int32_t keyOf(const Camp::CampTrailerDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampSignDefinition& r) { return r.Level; }
std::int32_t keyOf(const Camp::CampSpiritSlotDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampSpiritSummoningCardsDefinition& r) { return r.ChapterId; }
std::int32_t keyOf(const Quest::QuestlineChapterDefinition& r) { return r.Id; }
std::int32_t keyOf(const Quest::QuestStepObjectiveDefinition& r) { return r.Id; }
std::int32_t keyOf(const Quest::QuestStepDefinition& r) { return r.Id; }
std::int32_t keyOf(const Quest::QuestDefinition& r) { return r.Id; }
std::int32_t keyOf(const Quest::QuestlineDefinition& r) { return r.Id; }
std::int32_t keyOf(const Shop::OfferCategoryDefinition& r) { return r.Id; }
std::int32_t keyOf(const Shop::OfferDefinition& r) { return r.Id; }
std::int32_t keyOf(const Shop::OfferRewardDefinition& r) { return r.Id; }
std::int32_t keyOf(const Shop::OfferGraphicsDefinition& r) { return r.Id; }
std::int32_t keyOf(const Camp::CampChestDefinition& r) { return r.Id; }
std::int32_t keyOf(const ReclaimCodeDefinition& r) { return r.Id; }
const std::string& keyOf(const AbstractConfigDefinition& r) { return r.Id; }

// One loader step: every record of the table's elements, built, filtered and added.
template <class Key, class Record, class Build, class Keep>
void loadTable(const pugi::xml_document& document, Table<Key, Record>& table, const char* keyAttribute, Build build,
               Keep keep) {
    int position = 0;
    for (const pugi::xml_node& node : Definitions::GetNodes(document, table.Tag())) {
        ++position;
        try {
            if (node.type() != pugi::node_element)
                throw AttributeError("", std::string("the record is ") + nodeKind(node.type()) + ", not an element");
            auto record = build(node);
            if (!keep(*record)) continue;
            Key key = keyOf(*record);
            if (!table.Add(key, std::move(record)))
                throw AttributeError(keyAttribute, "the key is already in the table");
        } catch (const AttributeError& e) {
            throw DefinitionsLoadError(table.Tag(), position, keyText(node, keyAttribute), e.Attribute, e.what());
        }
    }
}

template <class Key, class Record>
void loadTable(const pugi::xml_document& document, Table<Key, Record>& table, const char* keyAttribute) {
    loadTable(
        document, table, keyAttribute, [](const pugi::xml_node& node) { return std::make_unique<Record>(node); },
        [](const Record&) { return true; });
}

}  // namespace

Definitions::Definitions()
    : _config("config"),
      _themeConfig("config_" + Constants::GetAppVersionStringId()),
      _locations("locations"),
      _playerLevels("player_level"),
      _materials("materials"),
      _npcs("npc"),
      _tileEnergies("tile_energy"),
      _lootAreas("loot_area"),
      _localization("localization"),
      _loadingTexts("loading_texts"),
      _dailyPuzzles("daily_puzzle_challange"),
      _campArtifacts("camp_artifacts"),
      _campLevels("camp_level"),
      _campMuseum("camp_museum"),
      _campSpirits("camp_spirits"),
      _campTrailerDecorations("camp_trailer_decorations"),
      _campTreasures("camp_treasures"),
      _campTrailerLevels("camp_trailer_levels"),
      _campTrailers("camp_trailers"),
      _campSign("camp_sign"),
      _campSpiritSlots("camp_spirit_slots"),
      _campSummoningCards("camp_summoning_cards"),
      _chapters("questline_chapters"),
      _objectives("quest_step_objective"),
      _questSteps("quest_step"),
      _quests("quest"),
      _questlines("questline"),
      _offerCategories("offer_category"),
      _offers("offer"),
      _offerRewards("offer_reward"),
      _offerGraphics("offer_graphics"),
      _chests("chest"),
      _reclaimCodes("reclaim_codes") {}

std::string Definitions::GetResourceName() {
    std::string name = "Definitions/kq7_definitions";
    if (Constants::USE_TEST_DEFINITIONS) name += "_test";
    return name;
}

void Definitions::Parse() {
    std::string resource = GetResourceName();
    auto text = Engine::Resources::LoadText(resource);
    if (!text) throw DefinitionsLoadError("", 0, "", "", "the resource '" + resource + "' is missing");
    ParseText(*text);
    _developerReclaimCode.reset();
    if (auto code = DeveloperReclaimCode::Read())
        _developerReclaimCode.emplace(0, *code, ReclaimCodeDefinition::ACTION_DEV_MODE, false,
                                      std::vector<MaterialPair>{});
}

void Definitions::ParseText(std::string_view xmlText) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xmlText.data(), xmlText.size(), kParseOptions);
    if (!result)
        throw DefinitionsLoadError("", 0, "", "",
                                   std::string("the document is not well-formed XML: ") + result.description() +
                                       " at offset " + std::to_string(result.offset));
    checkWellFormed(document);
    parseDocument(document);
    DebugLog::Log("Definitions initialized.");
}

void Definitions::parseDocument(const pugi::xml_document& document) {
    loadTable(document, _config, "id");
    loadTable(document, _themeConfig, "id");
    loadTable(document, _locations, "id");
    loadTable(document, _playerLevels, "level");
    loadTable(document, _materials, "id");
    loadTable(document, _npcs, "id");
    loadTable(document, _tileEnergies, "id");
    loadTable(document, _lootAreas, "id");
    loadTable(document, _localization, "id");
    loadTable(document, _loadingTexts, "id");
    loadTable(document, _dailyPuzzles, "id");
    loadTable(document, _campArtifacts, "id");
    loadTable(document, _campLevels, "level");
    loadTable(document, _campMuseum, "level");
    loadTable(document, _campSpirits, "id");
    loadTable(document, _campTrailerDecorations, "id");
    loadTable(document, _campTreasures, "id");
    loadTable(document, _campTrailerLevels, "level");
    loadTable(document, _campTrailers, "id");
    loadTable(document, _campSign, "level");
    loadTable(document, _campSpiritSlots, "id");
    loadTable(
        document, _campSummoningCards, "chapter_id",
        [this](const pugi::xml_node& node) {
            return std::make_unique<Camp::CampSpiritSummoningCardsDefinition>(node, this);
        },
        [](const Camp::CampSpiritSummoningCardsDefinition&) { return true; });
    loadTable(document, _chapters, "id");
    loadTable(document, _objectives, "id");
    loadTable(document, _questSteps, "id");
    loadTable(document, _quests, "id");
    // Questlines of other themes are read in full (so their faults still show) and dropped.
    loadTable(
        document, _questlines, "id",
        [](const pugi::xml_node& node) { return std::make_unique<Quest::QuestlineDefinition>(node); },
        [](const Quest::QuestlineDefinition& questline) { return Constants::IsAppVersionValid(questline.AppVersion); });
    loadTable(document, _offerCategories, "id");
    loadTable(document, _offers, "id");
    loadTable(document, _offerRewards, "id");
    loadTable(document, _offerGraphics, "id");
    loadTable(document, _chests, "id");
    // A developer-mode code in shipped data would be a password anyone can read; such
    // records are ignored and the code comes from the deployment setting instead.
    loadTable(
        document, _reclaimCodes, "id",
        [](const pugi::xml_node& node) { return std::make_unique<ReclaimCodeDefinition>(node); },
        [](const ReclaimCodeDefinition& code) {
            if (code.Action != ReclaimCodeDefinition::ACTION_DEV_MODE) return true;
            DebugLog::Log("DEBUG - DEFINITIONS - reclaim code record " + std::to_string(code.Id) +
                              " switches developer mode and is ignored: that code is a deployment setting",
                          true);
            return false;
        });
}

std::vector<pugi::xml_node> Definitions::GetNodes(const pugi::xml_document& xmlDoc, std::string_view rootName) {
    std::vector<pugi::xml_node> nodes;
    forEachElement(xmlDoc, [&](const pugi::xml_node& element) {
        if (rootName != element.name()) return;
        for (const auto& child : element.children()) nodes.push_back(child);
    });
    return nodes;
}

std::vector<std::int32_t> Definitions::ParseIntegersFromString(std::string_view text) {
    return Values::ParseIntList(text);
}

std::vector<float> Definitions::ParseFloatsFromString(std::string_view text) { return Values::ParseRealList(text); }

std::vector<std::string> Definitions::ParseStringsFromString(std::string_view text) {
    return Values::ParseTextList(text);
}

std::vector<MaterialPair> Definitions::ParseMaterialRewardPairs(std::string_view idString,
                                                                std::string_view amountString) {
    return Values::ParsePairList(idString, amountString);
}

MaterialPair Definitions::ParseMaterialRewardPair(std::string_view idString, std::string_view amountString) {
    return Values::ParsePair(idString, amountString);
}

std::vector<std::pair<std::string, std::size_t>> Definitions::TableSizes() const {
    return {
        {_config.Tag(), _config.Count()},
        {_themeConfig.Tag(), _themeConfig.Count()},
        {_locations.Tag(), _locations.Count()},
        {_playerLevels.Tag(), _playerLevels.Count()},
        {_materials.Tag(), _materials.Count()},
        {_npcs.Tag(), _npcs.Count()},
        {_tileEnergies.Tag(), _tileEnergies.Count()},
        {_lootAreas.Tag(), _lootAreas.Count()},
        {_localization.Tag(), _localization.Count()},
        {_loadingTexts.Tag(), _loadingTexts.Count()},
        {_dailyPuzzles.Tag(), _dailyPuzzles.Count()},
        {_campArtifacts.Tag(), _campArtifacts.Count()},
        {_campLevels.Tag(), _campLevels.Count()},
        {_campMuseum.Tag(), _campMuseum.Count()},
        {_campSpirits.Tag(), _campSpirits.Count()},
        {_campTrailerDecorations.Tag(), _campTrailerDecorations.Count()},
        {_campTreasures.Tag(), _campTreasures.Count()},
        {_campTrailerLevels.Tag(), _campTrailerLevels.Count()},
        {_campTrailers.Tag(), _campTrailers.Count()},
        {_campSign.Tag(), _campSign.Count()},
        {_campSpiritSlots.Tag(), _campSpiritSlots.Count()},
        {_campSummoningCards.Tag(), _campSummoningCards.Count()},
        {_chapters.Tag(), _chapters.Count()},
        {_objectives.Tag(), _objectives.Count()},
        {_questSteps.Tag(), _questSteps.Count()},
        {_quests.Tag(), _quests.Count()},
        {_questlines.Tag(), _questlines.Count()},
        {_offerCategories.Tag(), _offerCategories.Count()},
        {_offers.Tag(), _offers.Count()},
        {_offerRewards.Tag(), _offerRewards.Count()},
        {_offerGraphics.Tag(), _offerGraphics.Count()},
        {_chests.Tag(), _chests.Count()},
        {_reclaimCodes.Tag(), _reclaimCodes.Count()},
    };
}

}  // namespace Definition
