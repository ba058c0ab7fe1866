/*
 * Makes the stateful and timed level actions known to scenes by calling each type's RegisterType
 * in turn; a new action of this kind needs its own line here.
 */
#include "level/levelactions/StatefulLevelActionTypes.h"

#include "level/levelactions/CharacterMoveLevelActions.h"
#include "level/levelactions/LevelActionNpcDragging.h"
#include "level/levelactions/LevelActionSequence.h"
#include "level/levelactions/LevelActionShowSpeech.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/npcs/NpcSetScale.h"

namespace Game::Level {

void RegisterStatefulLevelActionTypes() {
    using namespace LevelActions;

    Camera::LevelActionSequenceData::RegisterType();
    Camera::LevelActionSequence::RegisterType();
    Npc::LevelActionShowSpeech::RegisterType();
    Npc::LevelActionNPCMove::RegisterType();
    LevelActionPlayerMove::RegisterType();
    LevelActionStopPlayerActions::RegisterType();
    Npc::LevelActionNpcDragging::RegisterType();
    // Components is found in Game::Level itself; the using directive serves the Camera, Npc and
    // unqualified names.
    Components::NpcSetScale::RegisterType();
}

}  // namespace Game::Level
