/*
 * Builds laser puzzles in code and records which level actions they set off, and in what order.
 * Each piece is placed on a tile with its record and a beam holder, and starts in the next step,
 * so a test places its pieces first and then calls Ready. Sensors are wired to actions that write
 * their labels into one journal owned by the fixture. Tests read that journal with TakeJournal,
 * which also empties it.
 */
#pragma once
// Helpers for the puzzle pieces' tests on the small level of LevelTestSupport: a level action
// that records its runs (and may do something), and laser pieces made in code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamestate/commands/level/LevelActionBase.h"
#include "level/lasers/LevelLaserBeamFilterBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"
#include "level/lasers/LevelLaserMirrorBehaviour.h"
#include "level/lasers/LevelLaserSourceBehaviour.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {

// Appends its name to a shared journal, then runs what the test gave it.
class RecordingAction : public Game::Level::LevelActions::LevelActionBase {
public:
    // Not owned. It may be null, in which case runs are only counted; otherwise it must outlive
    // the action.
    std::vector<std::string>* Journal = nullptr;
    std::string Label;
    std::function<void()> Then;
    int Runs = 0;
    void Execute() override {
        // The run is counted and written down before Then is called, so an action started from
        // Then appears after this one: A running B journals A, B.
        ++Runs;
        if (Journal) Journal->push_back(Label);
        if (Then) Then();
    }
};

class PuzzleFixture : public LevelFixture {
protected:
    using Side = RotationSide;
    using Colour = LaserBeamType;

    RecordingAction* Action(const std::string& label, std::function<void()> then = {}) {
        Engine::GameObject* o = Engine::GameObject::Create("Action " + label);
        auto* a = o->AddComponent<RecordingAction>();
        a->Journal = &journal;
        a->Label = label;
        a->Then = std::move(then);
        return a;
    }

    template <class T>
    T* Piece(const std::string& name, int x, int y) {
        // Tile (2, 3) becomes world position {2, 0, 3}: the tile's y is the world's z, and the
        // height is 0.
        T* piece = Place<T>(name, {static_cast<float>(x), 0.0f, static_cast<float>(y)});
        piece->UID = name;
        // The holder is a child of the piece, half a unit above its origin, so it moves and turns
        // with it. T must have both UID and BeamHolder.
        Engine::GameObject* holder = Engine::GameObject::Create("BeamHolder", piece->transform());
        holder->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        piece->BeamHolder = Engine::Handle<Engine::GameObject>(holder);
        return piece;
    }

    Game::Level::Components::LevelLaserSourceBehaviour* Source(const std::string& name, int x, int y, Side facing,
                                                               std::vector<LaserSourceData> beams) {
        auto* source = Piece<Game::Level::Components::LevelLaserSourceBehaviour>(name, x, y);
        // The record is set right after the component is made and before any step, so it is in
        // place when the component starts.
        source->Content = std::make_shared<ContentLaserSource>(name);
        source->Content->Rotation = facing;
        source->Content->LaserSourceData = std::move(beams);
        return source;
    }
    Game::Level::Components::LevelLaserMirrorBehaviour* Mirror(const std::string& name, int x, int y, Side facing) {
        auto* mirror = Piece<Game::Level::Components::LevelLaserMirrorBehaviour>(name, x, y);
        mirror->Content = std::make_shared<ContentLaserMirror>(name);
        mirror->Content->Rotation = facing;
        return mirror;
    }
    Game::Level::Components::LevelLaserBeamFilterBehaviour* Filter(const std::string& name, int x, int y, Side facing,
                                                                   std::vector<LaserFilterData> rules) {
        auto* filter = Piece<Game::Level::Components::LevelLaserBeamFilterBehaviour>(name, x, y);
        filter->Content = std::make_shared<ContentLaserFilter>(name);
        filter->Content->Rotation = facing;
        filter->Content->LaserFilterData = std::move(rules);
        return filter;
    }
    // A sensor whose by-colour special action journals "<name> on <COLOUR>" / "<name> off <COLOUR>".
    Game::Level::Components::LevelLaserBeamSenzorBehaviour* Senzor(const std::string& name, int x, int y,
                                                                   std::vector<Colour> colours) {
        auto* senzor = Piece<Game::Level::Components::LevelLaserBeamSenzorBehaviour>(name, x, y);
        senzor->Content = std::make_shared<ContentLaserSenzor>(name);
        auto* special = senzor->gameObject()->template AddComponent<Game::Level::LevelActions::LevelActionLaserSenzorByLaserType>();
        // Each colour gets its own entry with two fresh actions. Senzor("S", x, y, {RED, GREEN})
        // makes four: "S on RED", "S off RED", "S on GREEN" and "S off GREEN". An empty list
        // leaves a sensor that journals nothing.
        for (Colour c : colours) {
            Game::Level::LevelActions::LevelActionLaserSenzorByLaserTypeData data;
            data.LaserBeamType = c;
            const std::string colour = ColourName(c);
            data.ActionsOnEnter.emplace_back(Action(name + " on " + colour));
            data.ActionsOnExit.emplace_back(Action(name + " off " + colour));
            special->LevelActionLaserSenzorData.push_back(std::move(data));
        }
        senzor->LevelActionsSpecials.emplace_back(special);
        return senzor;
    }
    static std::string ColourName(Colour c) {
        switch (c) {
            case Colour::WHITE: return "WHITE";
            case Colour::RED: return "RED";
            case Colour::GREEN: return "GREEN";
            case Colour::BLUE: return "BLUE";
            case Colour::YELLOW: return "YELLOW";
        }
        // Reached only by a value outside the five cases. As the switch has no default, a compiler
        // can warn when a new colour is not handled.
        return "?";
    }
    static LaserSourceData Beam(Side side, Colour colour, bool active = true) {
        LaserSourceData d;
        d.IsActive = active;
        d.SourceSide = side;
        d.LaserBeamType = colour;
        return d;
    }
    // The level's first frame, then the hub's ready signal that makes every listener look again.
    void Ready() {
        // The pieces start in this step, so it has to come before the signal. A piece placed after
        // Ready needs a step of its own.
        Step();
        hub->SetWalkableDirty(true);
    }
    // Returns what was journalled since the last call. The vector is emptied in place, so the
    // address the actions hold stays valid.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    // Recording actions point here. TearDown resets the runtime before the fixture's members are
    // destroyed.
    std::vector<std::string> journal;
};

}  // namespace LevelTest
