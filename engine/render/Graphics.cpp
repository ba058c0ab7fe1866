/*
 * Keeps a process-wide list of copy requests: Blit appends a snapshot, blits reads the list in
 * call order and ClearRecorded empties it. Nothing here draws. RenderData::Reset clears that list
 * along with the other static render state, by calling each owner's own reset.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Mesh.h"

#include "engine/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialField.h"

namespace Engine {

namespace {
std::vector<BlitRecord>& records() {
    static std::vector<BlitRecord> list;
    return list;
}
}  // namespace

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<Material> material, int pass) {
    BlitRecord r;
    r.source = std::move(source);
    r.destination = std::move(destination);
    // The copy comes before the move on the next line, which leaves material null. With no
    // material, materialState stays empty.
    if (material) r.materialState = *material;
    r.material = std::move(material);
    r.pass = pass;
    r.frame = Time::frameCount;
    auto& list = records();
    // Without a renderer to take them, only the latest are kept.
    if (list.size() >= Graphics::kMaxRecorded) list.erase(list.begin());
    list.push_back(std::move(r));
}

const std::vector<BlitRecord>& Graphics::blits() { return records(); }

void Graphics::ClearRecorded() { records().clear(); }

void RenderData::Reset() {
    RenderSettings::Reset();
    Graphics::ClearRecorded();
    TextureAssets::Reset();
    Meshes::ClearCache();
    MaterialAssets::Reset();
}

}  // namespace Engine
