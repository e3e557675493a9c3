// What filling the building colours window costs a new session, for
// ClientBench.cpp. A session gives the player every colour of data/rgb.txt
// (about 380), one at a time, and each new colour rebuilds the window.
//
// colorsWindowFill: a new BuildingColorsWindow refreshed once per colour
// with the colours given so far (each refresh sorts them by hue and refills
// the grid), then every item's picture asked for once, as the window's
// first draw does (which renders each colour's icon), then the window
// deleted with its icons; glFinish. colorIconsAlone, the baseline: the same
// colours' 64 x 64 icons rendered with ui::renderColorToTexture into new
// textures whose frame buffers are discarded, then deleted; glFinish. The
// goal: the fill at most 1.5 times the baseline. Run from the source root,
// where data/rgb.txt lies; the bench client's GL context draws.
#pragma once

#include "Ildermoor/Building/Windows/BuildingColorsWindow.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UISelection.h"
#include "Ildermoor/UI/UISelectionItem.h"
#include "Utilities/Color.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace buildingColorsBench
{

inline std::vector<Color> startingColors()
{
    std::vector<Color> colors;
    for (const auto& [color, name] : Session::readStartingColors("data/rgb.txt"))
        colors.push_back(color);
    return colors;
}

inline void colorsWindowFill(benchmark::State& state)
{
    const std::vector<Color> colors = startingColors();
    for (auto _ : state)
    {
        {
            BuildingColorsWindow window(nullptr, nullptr);
            std::vector<Color> given;
            for (const Color& color : colors)
            {
                given.push_back(color);
                window.refresh(given);
            }
            for (const auto& [cell, item] : window.getSelection()->getCells())
                benchmark::DoNotOptimize(item->getTexture());
        }
        glFinish();
    }
    state.counters["colours"] = double(colors.size());
}
BENCHMARK(colorsWindowFill)->Unit(benchmark::kMillisecond);

inline void colorIconsAlone(benchmark::State& state)
{
    const std::vector<Color> colors = startingColors();
    for (auto _ : state)
    {
        {
            std::vector<std::unique_ptr<Texture>> icons;
            for (const Color& color : colors)
            {
                auto icon =
                    std::make_unique<Texture>(BuildingColorsWindow::iconSide, BuildingColorsWindow::iconSide, GL_RGB);
                ui::renderColorToTexture(*icon, color);
                icon->discardFrameBuffer();
                icons.push_back(std::move(icon));
            }
        }
        glFinish();
    }
}
BENCHMARK(colorIconsAlone)->Unit(benchmark::kMillisecond);

} // namespace buildingColorsBench
