#include "level/levelactions/catalogue/LaserActions.h"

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

void LaserSenzors::LevelActionLaserSenzorSetRotationable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, LaserSenzors, "You have empty LaserSenzor in ", true, [this](LevelLaserBeamFilterBehaviour& filter) {
        Commands::Level::LaserFilterSetRotationableCommand{*filter.Content, IsRotationable};
    });
}

void LaserSources::LevelActionLaserSourceSetBeamActivation::Execute() {
    LevelActionBase::Execute();
    auto* source = LaserSource.Get();
    if (!Catalogue::IsPresent(source)) {
        Catalogue::LogMissing(*this, "You have empty LaserSource in ");
        return;
    }
    Engine::Handle<LevelLaserSourceBehaviour> alive(source);
    const auto entries = Data;
    for (const auto& entry : entries) {
        if (!alive) return;
        Commands::Level::LaserSourceBeamActivateCommand{*source->Content, entry.Rotation, entry.IsActivate};
    }
    if (alive) source->ForceRefreshAll();
}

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

}  // namespace Game::Level::LevelActions
