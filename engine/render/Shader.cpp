/*
 * Forwards the static Shader calls to one process-wide Material, so global parameters and keywords
 * follow the same storage and lookup rules as a material's own. Shader names live apart, in a set
 * that Declare() fills and Find() checks. Beyond the two names the set starts with, a shader has
 * to be declared before Find() returns a reference to it.
 */
#include "engine/render/Shader.h"

#include <set>

namespace Engine {

namespace {
// Kept across resets: the declared shaders are packaged assets, not per-run state.
std::set<std::string, std::less<>>& declaredShaders() {
    // The transparent comparator lets Find() search with a string_view without building a
    // std::string first.
    static std::set<std::string, std::less<>> names{"Strata/Lit", "Strata/Unlit"};
    return names;
}
}  // namespace

// The table has exactly a material's shape, so it reuses one.
Material& Shader::Globals() {
    static Material globals("<globals>");
    return globals;
}

void Shader::SetGlobalFloat(std::string_view property, float value) { Globals().SetFloat(property, value); }
void Shader::SetGlobalInt(std::string_view property, int value) { Globals().SetInt(property, value); }
void Shader::SetGlobalColor(std::string_view property, Color value) { Globals().SetColor(property, value); }
void Shader::SetGlobalVector(std::string_view property, Vector4 value) { Globals().SetVector(property, value); }
void Shader::SetGlobalTexture(std::string_view property, std::shared_ptr<Texture> value) {
    Globals().SetTexture(property, std::move(value));
}

float Shader::GetGlobalFloat(std::string_view property) { return Globals().GetFloat(property); }
int Shader::GetGlobalInt(std::string_view property) { return Globals().GetInt(property); }
Color Shader::GetGlobalColor(std::string_view property) { return Globals().GetColor(property); }
Vector4 Shader::GetGlobalVector(std::string_view property) { return Globals().GetVector(property); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view property) { return Globals().GetTexture(property); }
bool Shader::HasGlobal(std::string_view property) { return Globals().HasProperty(property); }

void Shader::EnableKeyword(std::string_view keyword) { Globals().EnableKeyword(keyword); }
void Shader::DisableKeyword(std::string_view keyword) { Globals().DisableKeyword(keyword); }
bool Shader::IsKeywordEnabled(std::string_view keyword) { return Globals().IsKeywordEnabled(keyword); }

ShaderRef Shader::Find(std::string_view name) {
    const auto& names = declaredShaders();
    if (names.find(name) == names.end()) return {};
    return ShaderRef{std::string(name)};
}

// Declaring a name twice changes nothing, since the set holds it once.
void Shader::Declare(std::string_view name) { declaredShaders().emplace(name); }

// Assigns over the same static object, so a reference obtained from Globals() stays valid while
// values and keywords go back to those of a new Material.
void Shader::ResetGlobals() { Globals() = Material("<globals>"); }

}  // namespace Engine
