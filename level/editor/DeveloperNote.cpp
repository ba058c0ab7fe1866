/*
 * Registers the note's text and target as scene fields; the component has no behaviour of its own.
 */
#include "level/editor/DeveloperNote.h"

#include "engine/scene/ComponentRegistration.h"

void DeveloperNote::RegisterType() {
    ENGINE_REGISTER_COMPONENT(DeveloperNote, "DeveloperNote", field("Text", &DeveloperNote::Text),
                              field("Target", &DeveloperNote::Target));
}
