/*
 * Holds one lookup function for the whole program; while it is empty, LookUpCampShader returns the
 * name it was given.
 */
#include "look/camp/CampShaderLookup.h"

#include <utility>

namespace Game::Look {
namespace {

// Built on first use, so it can be called during static initialisation.
ShaderLookup& InstalledCampShaderLookup() {
    static ShaderLookup lookup;
    return lookup;
}

}  // namespace

void SetCampShaderLookup(ShaderLookup lookup) { InstalledCampShaderLookup() = std::move(lookup); }

std::string LookUpCampShader(std::string_view name) {
    const ShaderLookup& lookup = InstalledCampShaderLookup();
    return lookup ? lookup(name) : std::string(name);
}

}  // namespace Game::Look
