#pragma once
// The engine's global shader lookup as the camp room look needs it: the shader a material gets
// for a name, empty when none is known. Until a lookup is installed every name is known as is.
#include <functional>
#include <string>
#include <string_view>

namespace Game::Look {

using ShaderLookup = std::function<std::string(std::string_view name)>;

// An empty function puts the default back.
void SetCampShaderLookup(ShaderLookup lookup);
std::string LookUpCampShader(std::string_view name);

}  // namespace Game::Look
