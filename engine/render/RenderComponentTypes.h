#pragma once
// Registration of the engine's own component types, so scene files can name them:
// "Engine.Renderer", "Engine.MeshRenderer", "Engine.SkinnedMeshRenderer" (field "materials"),
// "Engine.Camera", "Engine.RectTransform", "Engine.Selectable", "Engine.Button",
// "Engine.Toggle" (fields "interactable", "isOn"), "Engine.Canvas", "Engine.Graphic",
// "Engine.Image" and "Engine.CanvasGroup"; "Engine.BoxCollider", "Engine.SphereCollider",
// "Engine.Light", "Engine.ParticleSystem" and "Engine.LineRenderer".
// The engine library is linked normally, so registration is a call rather than a static
// initialiser the linker could drop. Calling it again does nothing.
namespace Engine {

void RegisterRenderComponentTypes();
void RegisterUiComponentTypes();
// Colliders, lights, particle systems and line renderers.
void RegisterSceneDataComponentTypes();
void RegisterEngineComponentTypes();

}  // namespace Engine
