/*
 * Collects the renderers below a room's root objects, gives them the room's materials and marks
 * them static; it also snaps pieces to whole positions, converts materials and links master and
 * slave rooms. InitRoom empties the lists, refills them by a three-level scan or a breadth-first
 * walk, merges in the slaves' lists, and only then assigns materials and static flags. Object
 * names and the KeepMaterial tag steer many of these choices, so renaming a scene object can
 * change its treatment. Each room has a single walk queue, DynamicGoList, so its walks must run
 * one after another.
 */
#include "look/room/LevelRoomModule.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"

namespace Game::Level {

namespace {

// Matches the word anywhere in the name and is case-sensitive: "OuterWall_2" counts as "Wall",
// "wall_2" does not.
bool roomNameHas(const Engine::GameObject& object, const char* word) {
    return object.name().find(word) != std::string::npos;
}

void addRenderer(MeshRendererList& list, Engine::GameObject& object) {
    if (auto* renderer = object.GetComponent<Engine::MeshRenderer>()) list.push_back(renderer);
}

void appendRenderers(MeshRendererList& to, const MeshRendererList& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

LevelRoomModule::LevelRoomModule() { NeedSetMaterials = true; }

// Rebuilds everything from the scene and can be repeated after the hierarchy changes. Without a
// RoomRoot it returns at once and leaves the old lists untouched.
void LevelRoomModule::InitRoom() {
    Engine::GameObject* root = RoomRoot.Get();
    if (root == nullptr) return;
    // The scans below only append, so without this a second call would list each renderer twice.
    for (MeshRendererList* list : {&RoomMeshRenderers, &RoomMeshRenderers_Room, &RoomMeshRenderers_Floors,
                                   &RoomMeshRenderers_Walls, &RoomAssetsMeshRenderers, &RoomTilesMeshRenderers})
        list->clear();
    WallHideAble.clear();
    RoomGos.clear();
    RoomAssetsGos.clear();

    if (!UseDynamicMaterialSolution) {
        // Looks exactly three levels deep: children, grandchildren and great-grandchildren. Only
        // the first level enters RoomGos, the list that ConsolidateGosToGrid moves, and the root's
        // own renderer is not collected.
        for (Engine::Transform* c : root->transform()->Children()) {
            addRenderer(RoomMeshRenderers, *c->gameObject());
            RoomGos.push_back(c->gameObject());
            for (Engine::Transform* g : c->Children()) {
                addRenderer(RoomMeshRenderers, *g->gameObject());
                for (Engine::Transform* k : g->Children()) addRenderer(RoomMeshRenderers, *k->gameObject());
            }
        }
    } else if (UserMaterialFloorWallSorting) {
        // When sorting, the walk fills only the three sorted lists and adds nothing to
        // RoomMeshRenderers.
        BreadthFirstWalk(root, 3000, true, RoomMeshRenderers, &RoomMeshRenderers_Room, &RoomMeshRenderers_Floors,
                         &RoomMeshRenderers_Walls);
    } else {
        BreadthFirstWalk(root, 3000, true, RoomMeshRenderers, nullptr, nullptr, nullptr);
    }
    if (RoomAssetRoot) BreadthFirstWalk(RoomAssetRoot.Get(), 1000, true, RoomAssetsMeshRenderers, nullptr, nullptr, nullptr);
    if (RoomTilesRoot) BreadthFirstWalk(RoomTilesRoot.Get(), 1000, true, RoomTilesMeshRenderers, nullptr, nullptr, nullptr);

    if (UseSlaveModules) {
        for (const auto& handle : SlaveRoomModules) {
            LevelRoomModule* slave = handle.Get();
            if (slave == nullptr) continue;
            // The slave finishes its own setup first, so its lists are fresh when they are
            // appended here. Its renderers then also pass through this room's material and static
            // steps, whose results replace the slave's.
            slave->InitRoom();
            appendRenderers(RoomMeshRenderers, slave->RoomMeshRenderers);
            appendRenderers(RoomMeshRenderers_Floors, slave->RoomMeshRenderers_Floors);
            appendRenderers(RoomMeshRenderers_Room, slave->RoomMeshRenderers_Room);
            appendRenderers(RoomMeshRenderers_Walls, slave->RoomMeshRenderers_Walls);
            appendRenderers(RoomAssetsMeshRenderers, slave->RoomAssetsMeshRenderers);
            appendRenderers(RoomTilesMeshRenderers, slave->RoomTilesMeshRenderers);
        }
    }

    // Runs after the merge, so "Hide" objects from slave rooms are included as well.
    for (const auto& handle : RoomMeshRenderers)
        if (Engine::MeshRenderer* renderer = handle.Get(); renderer && roomNameHas(*renderer->gameObject(), "Hide"))
            WallHideAble.push_back(HideAble{renderer->gameObject(), renderer, false});

    // All three main materials must be present before anything is overridden, so a half-configured
    // room keeps the materials it has.
    if (UpdateMaterials && RoomMaterial && RoomFloorMaterial && RoomWallMaterial && !DontOverrideMaterialsOnAssets) {
        for (const auto& handle : RoomMeshRenderers) {
            Engine::MeshRenderer* renderer = handle.Get();
            if (renderer == nullptr) continue;
            Engine::GameObject& object = *renderer->gameObject();
            if (object.CompareTag("KeepMaterial") || roomNameHas(object, "CustomMat")) continue;
            // The checks run from general to specific and the last match wins: "Floor_Wall" gets
            // the wall material, and "Wall_ShadowCaster" gets the caster material if there is one.
            // Without a shadow material the earlier choice stands.
            MaterialPtr given = RoomMaterial;
            if (roomNameHas(object, "Floor")) given = RoomFloorMaterial;
            if (roomNameHas(object, "Wall")) given = RoomWallMaterial;
            if (roomNameHas(object, "ShadowCaster") && ShadowCasterMaterial) given = ShadowCasterMaterial;
            if (roomNameHas(object, "StaticShadow") && FakeShadowMaterial) given = FakeShadowMaterial;
            if (roomNameHas(object, "DynamicShadow") && FakeShadowMaterial) {
                given = FakeShadowMaterial;
                if (Engine::Light* light = MainLightGo.Get()) {
                    Engine::Vector3 f = light->transform()->forward();
                    // Turns the object along the light's horizontal direction. Dropping y keeps
                    // the target level with the object: at (2, 1, 3) with forward (0.6, -0.8, 0)
                    // it looks at (2.6, 1, 3).
                    object.transform()->LookAt(object.transform()->position() + Engine::Vector3{f.x, 0, f.z});
                }
            }
            renderer->SetSharedMaterial(given);
        }
        if (UseDynamicMaterialSolution) {
            UpdateMaterials_DynamicSolution();
        } else {
            // Both parameter steps follow a material override; without an override and without the
            // dynamic solution, only the second one runs.
            UpdateMaterialParameters();
            UpdateMaterialParameters_DontOverride();
        }
    } else if (UseDynamicMaterialSolution) {
        UpdateMaterials_DynamicSolution();
    } else {
        UpdateMaterialParameters_DontOverride();
    }

    if (SetAllStatic) {
        // KeepMaterial objects are explicitly made non-static. Tiles come last and are always set
        // non-static, so a renderer that is also in one of the earlier lists ends up movable.
        for (MeshRendererList* list : {&RoomMeshRenderers, &RoomMeshRenderers_Floors, &RoomMeshRenderers_Room,
                                       &RoomMeshRenderers_Walls, &RoomAssetsMeshRenderers})
            for (const auto& handle : *list)
                if (Engine::MeshRenderer* renderer = handle.Get())
                    renderer->gameObject()->SetStatic(!renderer->gameObject()->CompareTag("KeepMaterial"));
        for (const auto& handle : RoomTilesMeshRenderers)
            if (Engine::MeshRenderer* renderer = handle.Get()) renderer->gameObject()->SetStatic(false);
    }
}

// Visits the tree level by level, with DynamicGoList as the queue. The root is only expanded: its
// own renderer is not added to a list.
void LevelRoomModule::BreadthFirstWalk(Engine::GameObject* root, int cap, bool logCap, MeshRendererList& list,
                                       MeshRendererList* room, MeshRendererList* floors, MeshRendererList* walls) {
    DynamicGoList.clear();
    DynamicGoList.push_back(root);
    // GetHierarchyObjects appends to this same list, so the size is read again on each pass and an
    // index is used, since growth would invalidate iterators.
    for (std::size_t i = 0; i < DynamicGoList.size(); ++i) {
        GetHierarchyObjects(DynamicGoList[i].Get(), list, room, floors, walls);
        // The limit is tested after the object is expanded, so with a cap of 1000 the entry at
        // index 1001 is the last one processed. Renderers found up to then stay in the lists.
        if (i == std::size_t(cap) + 1) {
            if (logCap) Engine::Log::Error("too much interation");
            break;
        }
    }
}

// Handles one level: queues the children of Go for the walk and files their renderers. A null Go,
// such as an expired handle in the queue, is ignored.
void LevelRoomModule::GetHierarchyObjects(Engine::GameObject* Go, MeshRendererList& MeshRenderList,
                                          MeshRendererList* MeshRenderRoomList, MeshRendererList* MeshRenderFloorList,
                                          MeshRendererList* MeshRenderWallList) {
    if (Go == nullptr) return;
    const bool sorting = MeshRenderRoomList || MeshRenderFloorList || MeshRenderWallList;
    for (Engine::Transform* t : Go->transform()->Children()) {
        Engine::GameObject& child = *t->gameObject();
        // A skipped child is not queued either, so its whole subtree stays out of the walk.
        if (roomNameHas(child, "Destroyed") || roomNameHas(child, "Shadow")) continue;
        // Queued before the renderer check, so that plain grouping objects are still searched for
        // renderers further down.
        DynamicGoList.push_back(&child);
        auto* renderer = child.GetComponent<Engine::MeshRenderer>();
        if (renderer == nullptr) continue;
        if (!sorting) {
            MeshRenderList.push_back(renderer);
            continue;
        }
        // Wall and floor are tested separately, so a name with both words goes into both lists;
        // the room list takes only names with neither.
        const bool wall = roomNameHas(child, "Wall"), floor = roomNameHas(child, "Floor");
        if (MeshRenderRoomList && !wall && !floor) MeshRenderRoomList->push_back(renderer);
        if (MeshRenderFloorList && floor) MeshRenderFloorList->push_back(renderer);
        if (MeshRenderWallList && wall) MeshRenderWallList->push_back(renderer);
    }
}

void LevelRoomModule::SetShadowStates() {
    for (const auto& handle : RoomMeshRenderers)
        if (Engine::MeshRenderer* renderer = handle.Get())
            renderer->shadowCastingMode = UseShadows ? Engine::ShadowCastingMode::On : Engine::ShadowCastingMode::Off;
    // Must follow the first pass, which would otherwise overwrite it. Shadow casters stay at
    // ShadowsOnly even when UseShadows is off.
    for (const auto& handle : RoomMeshRenderers)
        if (Engine::MeshRenderer* renderer = handle.Get(); renderer && roomNameHas(*renderer->gameObject(), "ShadowCaster"))
            renderer->shadowCastingMode = Engine::ShadowCastingMode::ShadowsOnly;
}

void LevelRoomModule::ConsolidateGosToGrid() {
    if (!ConsolidateToGrid) return;
    // Snapping happens about once a second: the time is added at the end of each call, so the
    // first call that finds at least 1 does the work and restarts the count. Calls made while
    // ConsolidateToGrid is off add no time.
    if (NormalizationTimer >= 1) {
        for (const auto& handle : RoomGos) {
            Engine::GameObject* object = handle.Get();
            if (object == nullptr || roomNameHas(*object, "Dynamic") || object->CompareTag("KeepMaterial")) continue;
            Engine::Vector3 p = object->transform()->localPosition();
            // Halves go to the even neighbour, so 0.5 becomes 0 and both 1.5 and 2.5 become 2. The
            // position is local, so the grid follows the parent.
            object->transform()->SetLocalPosition(
                {Engine::Mathf::RoundHalfEven(p.x), Engine::Mathf::RoundHalfEven(p.y), Engine::Mathf::RoundHalfEven(p.z)});
        }
        NormalizationTimer = 0;
    }
    NormalizationTimer += Engine::Time::deltaTime;
}

// Fills DynamicMaterial from SourceMaterial according to the handle's Have flags. Only Type 0 is
// converted, yet the shader names are reset to their constants on each call, even with a null
// handle.
void LevelRoomModule::ConvertMaterial(AssetMaterialHandle* CurrentAssetHandle, int Type) {
    ConvertShaderName = kConvertShaderName;
    ConvertShaderName_Tree = kConvertShaderNameTree;
    ConvertShaderName_Transparent = kConvertShaderNameTransparent;
    ConvertShaderName_Mirror = kConvertShaderNameMirror;
    if (CurrentAssetHandle == nullptr || Type != 0 || CurrentAssetHandle->IgnoreConversion) return;
    AssetMaterialHandle& h = *CurrentAssetHandle;
    if (!h.SourceMaterial || !h.DynamicMaterial) return;
    const Engine::Material& source = *h.SourceMaterial;
    Engine::Material& target = *h.DynamicMaterial;
    // A texture slot holding anything but a texture ends the conversion there.
    auto texture = [&](const char* name) {
        const Engine::Material::Value* v = source.Find(name);
        // A property that is absent passes the check; only one that holds another kind of value is
        // reported and refused.
        if (v != nullptr && !std::holds_alternative<TexturePtr>(*v)) {
            Engine::Log::Error(std::string("Material '") + source.name() + "' property " + name + " is not a texture");
            return false;
        }
        return true;
    };
    // Shared by the three cloud cases, which differ only in shader, offset and extra tints. The
    // shader is set before the textures are checked, so after a refusal the target already has the
    // new shader.
    auto cloud = [&](const std::string& shader, bool offset, bool vca) {
        target.SetShaderName(shader);
        if (!texture("Texture2D_1C2E31C7")) return false;
        target.SetTexture("_MainTex", source.GetTexture("Texture2D_1C2E31C7"));
        if (!texture("_OccTex")) return false;
        target.SetTexture("_OccTex", source.GetTexture("_OccTex"));
        target.SetColor("_BaseTint", source.GetColor("_TintColor"));
        if (vca) {
            target.SetColor("_GTint", Engine::Color::White());
            target.SetColor("_BTint", Engine::Color::White());
        }
        if (offset) target.SetFloat("_OffsetMultiply", source.GetFloat("_OffsetMultiply"));
        h.HaveProperCorrectShader = true;
        return true;
    };
    // A flag is cleared only after its conversion succeeds, so a refused handle is tried again on
    // the next call. The flags are tested in turn, so if several are set the later conversion
    // overwrites what it shares with the earlier one.
    if (h.Have_CloudMaterial) {
        if (!cloud(ConvertShaderName, false, false)) return;
        h.Have_CloudMaterial = false;
    }
    if (h.Have_CloudMaterial_VC) {
        if (!cloud(ConvertShaderName_Tree, true, false)) return;
        h.Have_CloudMaterial_VC = false;
    }
    if (h.Have_CloudMaterial_VC_VCA) {
        if (!cloud(ConvertShaderName_Tree, true, true)) return;
        h.Have_CloudMaterial_VC_VCA = false;
    }
    if (h.Have_UnknownShader) {
        target.SetShaderName(ConvertShaderName);
        if (!texture("_MainTex")) return;
        target.SetTexture("_MainTex", source.GetTexture("_MainTex"));
        target.SetTexture("_OccTex", nullptr);
        target.SetColor("_BaseTint", Engine::Color::White());
        h.HaveProperCorrectShader = true;
        h.Have_UnknownShader = false;
    }
}

void LevelRoomModule::Switch_ToDynamicMaterials() {
    for (AssetMaterialHandleList* list : {&RoomMaterialHandleList, &RoomAssetMaterialHandleList, &RoomTileMaterialHandleList})
        for (AssetMaterialHandle& handle : *list) Switch_UpdateToDynamic_RoomMaterials_DynamicHandle(handle);
}

void LevelRoomModule::Switch_UpdateToDynamic_RoomMaterials_DynamicHandle(AssetMaterialHandle& CurrentAssetHandle) {
    // Both materials must exist, otherwise the renderers keep what they have and IsSwitched is not
    // set.
    if (!CurrentAssetHandle.SourceMaterial || !CurrentAssetHandle.DynamicMaterial) return;
    for (const auto& handle : CurrentAssetHandle.MeshRendererList)
        if (Engine::MeshRenderer* renderer = handle.Get()) renderer->SetSharedMaterial(CurrentAssetHandle.DynamicMaterial);
    CurrentAssetHandle.IsSwitched = true;
}

void LevelRoomModule::GetSlaveModules() {
    SlaveRoomModules.clear();
    if (!UseSlaveModules) return;
    // Takes every other room that is not marked as master, so the result depends on the master
    // flags at the moment of the call.
    for (LevelRoomModule* module : Engine::SceneManager::FindObjectsOfType<LevelRoomModule>(true))
        if (module != this && !module->UniqueMaterials_IsMaster) SlaveRoomModules.push_back(module);
}

void LevelRoomModule::SetMeAsMaster(bool State) {
    // A room with unique materials steps down alone, leaving the master flags of the others as
    // they are.
    if (!State && UseUniqueMaterials) {
        UniqueMaterials_IsMaster = false;
        SlaveRoomModules.clear();
        return;
    }
    // Clearing every flag first leaves at most one master and lets GetSlaveModules accept a former
    // master as a slave. The new slave list stays empty unless UseSlaveModules is on.
    for (LevelRoomModule* module : Engine::SceneManager::FindObjectsOfType<LevelRoomModule>(true))
        module->UniqueMaterials_IsMaster = false;
    GetSlaveModules();
    UniqueMaterials_IsMaster = State;
    if (!State) SlaveRoomModules.clear();
}

void LevelRoomModule::ClearThemeStates() {
    ThemeDetective = ThemeSpooky = ThemeEgypt = ThemeAztec = ThemeSwamp = false;
}

void LevelRoomModule::SetThemeFolderName() {
    const std::pair<bool, const char*> themes[] = {{ThemeDetective, "DetectiveTheme"}, {ThemeSpooky, "SpookyTheme"},
                                                   {ThemeEgypt, "EgyptTheme"},         {ThemeAztec, "AztecTheme"},
                                                   {ThemeSwamp, "SwampTheme"}};
    // There is no early exit, so the last set flag wins: with Spooky and Aztec both on, the name
    // is "AztecTheme". With none set, the previous name stays.
    for (const auto& [set, name] : themes)
        if (set) Editor_ThemeSharedFolderName = name;
}

}  // namespace Game::Level
