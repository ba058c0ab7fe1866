#pragma once
// What one trigger-area entry does on an examined move, without the scene: the height window
// and the enter/exit decision over the entry's run-time flag and the record's used indexes.
namespace Game::Level::Triggers {

// MinHeight <= h and h < MaxHeight, or h <= MaxHeight when the upper bound is included.
bool IsInHeightWindow(float height, float minHeight, float maxHeight, bool isMaxHeightIncluded);

struct AreaStep {
    bool Examined = false;      // the move got past the no-change test: the area event is raised
    bool RunEnter = false;
    bool RunExit = false;
    bool AddIndex = false;
    bool RemoveIndex = false;
    bool SetInArea = false;     // IsInArea takes NewInArea
    bool NewInArea = false;
};

// onArea: the actor's tile is one of the area's; inWindow: the height window holds (or the
// entry has none); isInArea: the entry's run-time flag; indexUsed: the entry's index is in the
// record's used list.
AreaStep DecideAreaStep(bool onArea, bool inWindow, bool isInArea, bool indexUsed);

}  // namespace Game::Level::Triggers
