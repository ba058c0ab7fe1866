/*
 * Fills the quest records from their XML elements through ReadFields; the objective also reads its
 * object pair itself, since its Fields list leaves that out.
 */
#include "gamestate/definitions/quest/QuestDefinitions.h"

#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Quest {

QuestlineChapterDefinition::QuestlineChapterDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

QuestStepObjectiveDefinition::QuestStepObjectiveDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
    RecordElement e(element);
    // Read as a whole list so that every token is checked; only the first pair counts.
    auto pairs = e.Pairs("object_id", "object_amount");
    // front() needs a non-empty list, so an empty one is refused here and no objective is built
    // without an object. With object ids 5 and 7, only the pair of 5 is kept.
    if (pairs.empty()) throw AttributeError("object_id", "an objective needs an object, the text is empty");
    Object = pairs.front();
}

QuestStepDefinition::QuestStepDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

QuestDefinition::QuestDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

QuestlineDefinition::QuestlineDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

}  // namespace Definition::Quest
