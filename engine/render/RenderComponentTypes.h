#pragma once
// Registration of the engine's own component types, so scene files can name them:
// "Engine.Renderer", "Engine.MeshRenderer", "Engine.SkinnedMeshRenderer" (field "materials"),
// "Engine.MeshFilter" (field "mesh"),
// "Engine.Camera", "Engine.BoxCollider", "Engine.SphereCollider", "Engine.Light",
// "Engine.ParticleSystem", "Engine.LineRenderer", and the UI types
// (engine/ui/UiComponentTypes.cpp): "Engine.RectTransform",
// "Engine.Selectable", "Engine.Button", "Engine.Toggle", "Engine.Slider", "Engine.InputField",
// "Engine.Canvas", "Engine.Graphic", "Engine.Image", "Engine.Text", "Engine.CanvasGroup",
// "Engine.LayoutGroup", "Engine.HorizontalOrVerticalLayoutGroup",
// "Engine.HorizontalLayoutGroup", "Engine.VerticalLayoutGroup", "Engine.GridLayoutGroup",
// "Engine.ContentSizeFitter", "Engine.ScrollRect", "Engine.UiView"; records "Engine.Rect"
// and "Engine.RectOffset".
// The engine library is linked normally, so registration is a call rather than a static
// initialiser the linker could drop. Calling it again does nothing.
namespace Engine {

void RegisterRenderComponentTypes();
void RegisterUiComponentTypes();
// Colliders, lights, particle systems and line renderers.
void RegisterSceneDataComponentTypes();
void RegisterEngineComponentTypes();

}  // namespace Engine
