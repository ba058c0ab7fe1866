#pragma once
// The laser source: emits one beam per active entry of its record, each at a side relative to
// its own facing. Turning it or changing its entries rebuilds every beam.
#include <map>

#include "level/lasers/LevelLaserPieceBehaviour.h"

namespace Game::Level::Components {

class LevelLaserSourceBehaviour : public LevelLaserPieceBehaviour, public ILaserBeamSource {
public:
    static void RegisterType();

    Engine::Handle<Engine::GameObject> GlowActiveGO;
    std::shared_ptr<ContentLaserSource> Content;

    // A rebuild asked for while one runs (a lit sensor's actions changing this source) is
    // done once the running one ends, at most this many times in a row.
    static constexpr int MAXIMUM_NESTED_REBUILDS = 8;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void ForceRefreshAll();
    void DestroyAllBeamChildren();
    void RefreshBeams();

    bool IsLaserBeamActive(LaserBeamBehaviour* laserBeam) override;
    Utils::TilePos GetTilePos() override { return LevelLaserPieceBehaviour::GetTilePos(); }

    // The live beam of a local side, or null.
    LaserBeamBehaviour* GetBeam(RotationSide side) const;
    std::size_t BeamCount() const;

protected:
    bool IsContentUsed() const override { return Content && Content->IsUsedAtLeastOnce; }
    RotationSide ContentRotation() const override { return Content ? Content->Rotation : RotationSide::FRONT; }

private:
    void Rebuild();

    std::map<RotationSide, Engine::Handle<LaserBeamBehaviour>> _laserBeamsMap;
    bool _isRebuilding = false;
    bool _rebuildAsked = false;
};

}  // namespace Game::Level::Components
