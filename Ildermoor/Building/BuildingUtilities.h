// The building tools window: grid, scale step, snap and mirror modes, Safe
// Mode, Randomized Mode, Match Block and the current colour, which building
// mode reads when it begins.
//
// For now a placeholder under its final name holding the values a first
// entry shows: grid size 0.5, scale step 0.5, snap mode 2 ("Local Grid"),
// no mirroring, Safe Mode on, Randomized Mode and Match Block off, the
// colour 0x00000000 (no colour). The current colour is that of its colour
// picture, which the colour window sets.
//
// Threads: the main thread only.
#pragma once

#include "CurrentColorPicture.h"
#include "Utilities/Color.h"

class BuildingUtilities
{
public:
    float getGridSize() const { return gridSize; }
    float getScaleStep() const { return scaleStep; }
    int getSnapMode() const { return snapMode; }
    int getMirrorAxis() const { return mirrorAxis; }
    bool isSafeMode() const { return safeMode; }
    bool isRandomizedMode() const { return randomizedMode; }
    bool isMatchBlockMode() const { return matchBlockMode; }
    Color getCurrentColor() const { return currentColorPicture.getColor(); }
    CurrentColorPicture& getCurrentColorPicture() { return currentColorPicture; }

private:
    float gridSize = 0.5f;
    float scaleStep = 0.5f;
    int snapMode = 2;
    int mirrorAxis = 0;
    bool safeMode = true;
    bool randomizedMode = false;
    bool matchBlockMode = false;
    CurrentColorPicture currentColorPicture;
};
