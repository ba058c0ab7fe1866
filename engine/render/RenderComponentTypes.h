#pragma once
// Registration of the engine's own component types, so scene files can name them:
// "Engine.MeshRenderer", "Engine.SkinnedMeshRenderer" (field "materials"),
// "Engine.RectTransform", "Engine.Button", "Engine.Toggle" (fields "interactable", "isOn").
// The engine library is linked normally, so registration is a call rather than a static
// initialiser the linker could drop. Calling it again does nothing.
namespace Engine {

void RegisterRenderComponentTypes();
void RegisterUiComponentTypes();
void RegisterEngineComponentTypes();

}  // namespace Engine
