/*
 * Applies scripted changes to laser pieces by building a command on each piece's record, its
 * Content. The flag actions share one shape: ForEachPresent walks the list of handles, reports
 * empty entries and calls a lambda that passes the action's flag to the command. Switching the
 * beams of a source works differently: it takes a single source, sends one command per entry and
 * then refreshes the source, checking between steps that it still exists. The RegisterType
 * functions tie the fields to their scene names.
 */
#include "level/levelactions/catalogue/LaserActions.h"

#include "engine/scene/ComponentRegistration.h"
#include "gamestate/commands/level/LaserCommands.h"
#include "level/lasers/LevelLaserBeamFilterBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"
#include "level/lasers/LevelLaserMirrorBehaviour.h"
#include "level/lasers/LevelLaserSourceBehaviour.h"
#include "level/levelactions/catalogue/CatalogueSupport.h"

namespace Game::Level::LevelActions {

using Catalogue::ForEachPresent;
using Components::LevelLaserBeamFilterBehaviour;
using Components::LevelLaserBeamSenzorBehaviour;
using Components::LevelLaserMirrorBehaviour;
using Components::LevelLaserSourceBehaviour;

// Inside the member function the plain name LaserFilters finds the vector of handles, not the
// namespace of the same name. The lambda runs once per present filter, and the command is a
// temporary that lives for that one statement, so all its work on the record happens there.
void LaserFilters::LevelActionLaserFilterSetDraggable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserFilters, "You have empty LaserFilter in ", true, [this](LevelLaserBeamFilterBehaviour& filter) {
        Commands::Level::LaserFilterSetDraggableCommand{*filter.Content, IsDraggable};
    });
}

void LaserFilters::LevelActionLaserFilterSetRotationable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserFilters, "You have empty LaserFilter in ", true, [this](LevelLaserBeamFilterBehaviour& filter) {
        Commands::Level::LaserFilterSetRotationableCommand{*filter.Content, IsRotationable};
    });
}

// The flag is handed over as a value and not flipped. Locking mirrors and freeing them again
// therefore takes two actions, one with IsDraggable false and one with it true.
void LaserMirrors::LevelActionLaserMirrorSetDraggable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserMirrors, "You have empty LaserMirror in ", true, [this](LevelLaserMirrorBehaviour& mirror) {
        Commands::Level::LaserMirrorSetDraggableCommand{*mirror.Content, IsDraggable};
    });
}

void LaserMirrors::LevelActionLaserMirrorSetRotationable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserMirrors, "You have empty LaserMirror in ", true, [this](LevelLaserMirrorBehaviour& mirror) {
        Commands::Level::LaserMirrorSetRotationableCommand{*mirror.Content, IsRotationable};
    });
}

void LaserSenzors::LevelActionLaserSenzorSetActive::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserSenzors, "You have empty LaserSenzor in ", true, [this](LevelLaserBeamSenzorBehaviour& senzor) {
        Commands::Level::LaserSenzorSetActiveCommand{*senzor.Content, IsActive};
    });
}

void LaserSenzors::LevelActionLaserSenzorSetDraggable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserSenzors, "You have empty LaserSenzor in ", true, [this](LevelLaserBeamSenzorBehaviour& senzor) {
        Commands::Level::LaserSenzorSetDraggableCommand{*senzor.Content, IsDraggable};
    });
}

// The lambda's parameter has to match the handles in the list, which are filters here, hence the
// filter command. An empty entry is still reported as LaserSenzor, which is close to the name of
// the field to look for in the scene.
void LaserSenzors::LevelActionLaserSenzorSetRotationable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserSenzors, "You have empty LaserSenzor in ", true, [this](LevelLaserBeamFilterBehaviour& filter) {
        Commands::Level::LaserFilterSetRotationableCommand{*filter.Content, IsRotationable};
    });
}

void LaserSources::LevelActionLaserSourceSetBeamActivation::Execute() {
    LevelActionBase::Execute();
    auto* source = LaserSource.Get();
    // A missing source ends the action before Data is looked at, so no entry is applied.
    if (!Catalogue::IsPresent(source)) {
        Catalogue::LogMissing(*this, "You have empty LaserSource in ");
        return;
    }
    // A command may set off work that removes the source, which would leave the raw pointer
    // dangling. The handle is what tells whether the pointer may still be used.
    Engine::Handle<LevelLaserSourceBehaviour> alive(source);
    // The entries are copied so that the loop does not read the action's own list while commands
    // run. From here on only locals are used, and the action itself may go away without harm to
    // the loop.
    const auto entries = Data;
    for (const auto& entry : entries) {
        // Leaves the whole action, not just this entry. With three entries and a source that
        // disappears during the first command, the second and third are not sent and no refresh
        // follows.
        if (!alive) return;
        // Entries are sent in list order and are not merged: FRONT with true followed by FRONT
        // with false gives two commands, the false one last.
        Commands::Level::LaserSourceBeamActivateCommand{*source->Content, entry.Rotation, entry.IsActivate};
    }
    // Tested once more because the last command may have removed the source. The refresh stands
    // outside the loop, so five entries cost one rebuild; an empty Data sends no command but still
    // refreshes.
    if (alive) source->ForceRefreshAll();
}

// Unlike the beam switch above, this changes no beam, so no ForceRefreshAll follows the commands.
void LaserSources::LevelActionLaserSourceSetDraggable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserSources, "You have empty LaserSource in ", true, [this](LevelLaserSourceBehaviour& source) {
        Commands::Level::LaserSourceSetDraggableCommand{*source.Content, IsDraggable};
    });
}

void LaserSources::LevelActionLaserSourceSetRotationable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserSources, "You have empty LaserSource in ", true, [this](LevelLaserSourceBehaviour& source) {
        Commands::Level::LaserSourceSetRotationableCommand{*source.Content, IsRotationable};
    });
}

// A plain record used as the element type of Data, not an action, so its full type name is written
// out by hand. Renaming the struct does not change that string.
void LaserSources::LaserSourceActivationData::RegisterType() {
    ENGINE_REGISTER_RECORD(LaserSources::LaserSourceActivationData, "Game.Level.LevelActions.LaserSources.LaserSourceActivationData",
                           field("Rotation", &LaserSources::LaserSourceActivationData::Rotation),
                           field("IsActivate", &LaserSources::LaserSourceActivationData::IsActivate));
}

// Each quoted name is the key for the member beside it. The two are separate: renaming the member
// leaves the key as it was, while changing the key breaks the match with scenes that use it.
// Before a double colon LaserFilters means the namespace, at the end it means the vector.
void LaserFilters::LevelActionLaserFilterSetDraggable::RegisterType() {
    CATALOGUE_ACTION(LaserFilters, LevelActionLaserFilterSetDraggable,
                     field("LaserFilters", &LaserFilters::LevelActionLaserFilterSetDraggable::LaserFilters),
                     field("IsDraggable", &LaserFilters::LevelActionLaserFilterSetDraggable::IsDraggable));
}

void LaserFilters::LevelActionLaserFilterSetRotationable::RegisterType() {
    CATALOGUE_ACTION(LaserFilters, LevelActionLaserFilterSetRotationable,
                     field("LaserFilters", &LaserFilters::LevelActionLaserFilterSetRotationable::LaserFilters),
                     field("IsRotationable", &LaserFilters::LevelActionLaserFilterSetRotationable::IsRotationable));
}

void LaserMirrors::LevelActionLaserMirrorSetDraggable::RegisterType() {
    CATALOGUE_ACTION(LaserMirrors, LevelActionLaserMirrorSetDraggable,
                     field("LaserMirrors", &LaserMirrors::LevelActionLaserMirrorSetDraggable::LaserMirrors),
                     field("IsDraggable", &LaserMirrors::LevelActionLaserMirrorSetDraggable::IsDraggable));
}

void LaserMirrors::LevelActionLaserMirrorSetRotationable::RegisterType() {
    CATALOGUE_ACTION(LaserMirrors, LevelActionLaserMirrorSetRotationable,
                     field("LaserMirrors", &LaserMirrors::LevelActionLaserMirrorSetRotationable::LaserMirrors),
                     field("IsRotationable", &LaserMirrors::LevelActionLaserMirrorSetRotationable::IsRotationable));
}

void LaserSenzors::LevelActionLaserSenzorSetActive::RegisterType() {
    CATALOGUE_ACTION(LaserSenzors, LevelActionLaserSenzorSetActive,
                     field("LaserSenzors", &LaserSenzors::LevelActionLaserSenzorSetActive::LaserSenzors),
                     field("IsActive", &LaserSenzors::LevelActionLaserSenzorSetActive::IsActive));
}

void LaserSenzors::LevelActionLaserSenzorSetDraggable::RegisterType() {
    CATALOGUE_ACTION(LaserSenzors, LevelActionLaserSenzorSetDraggable,
                     field("LaserSenzors", &LaserSenzors::LevelActionLaserSenzorSetDraggable::LaserSenzors),
                     field("IsDraggable", &LaserSenzors::LevelActionLaserSenzorSetDraggable::IsDraggable));
}

void LaserSenzors::LevelActionLaserSenzorSetRotationable::RegisterType() {
    CATALOGUE_ACTION(LaserSenzors, LevelActionLaserSenzorSetRotationable,
                     field("LaserSenzors", &LaserSenzors::LevelActionLaserSenzorSetRotationable::LaserSenzors),
                     field("IsRotationable", &LaserSenzors::LevelActionLaserSenzorSetRotationable::IsRotationable));
}

// Here the piece is a single handle and the list holds the beam entries, the reverse of the flag
// actions, which pair a list of pieces with one flag.
void LaserSources::LevelActionLaserSourceSetBeamActivation::RegisterType() {
    CATALOGUE_ACTION(LaserSources, LevelActionLaserSourceSetBeamActivation,
                     field("LaserSource", &LaserSources::LevelActionLaserSourceSetBeamActivation::LaserSource),
                     field("Data", &LaserSources::LevelActionLaserSourceSetBeamActivation::Data));
}

void LaserSources::LevelActionLaserSourceSetDraggable::RegisterType() {
    CATALOGUE_ACTION(LaserSources, LevelActionLaserSourceSetDraggable,
                     field("LaserSources", &LaserSources::LevelActionLaserSourceSetDraggable::LaserSources),
                     field("IsDraggable", &LaserSources::LevelActionLaserSourceSetDraggable::IsDraggable));
}

void LaserSources::LevelActionLaserSourceSetRotationable::RegisterType() {
    CATALOGUE_ACTION(LaserSources, LevelActionLaserSourceSetRotationable,
                     field("LaserSources", &LaserSources::LevelActionLaserSourceSetRotationable::LaserSources),
                     field("IsRotationable", &LaserSources::LevelActionLaserSourceSetRotationable::IsRotationable));
}

}  // namespace Game::Level::LevelActions
