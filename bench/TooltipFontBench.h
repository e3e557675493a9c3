// Tooltips of text at the largest sizes, which client scripts may ask for,
// drawn by a client script a frame at a time, for UIBench.cpp. A frame is one
// call of the script, which draws its tooltip through Tooltip:draw at
// (20, 20) on the 1280 x 720 target, then glFinish and the end of a frame
// that Rendering::present makes for text (TextRenderer::ageMeshCache). Every
// line is 30 pixels high with the left text "Hull 2450" in Xolonium at the
// line's size, all of whose glyphs the fonts preload.
//
// tooltipSizeChurn: six rounds of one-line tooltips at every size from 200
// to 256 (57 sizes), a new tooltip and line each frame, as a script makes
// them: every size needs an atlas of the largest edge (16 MiB, its texture as
// much again and a third), so the font cache keeps dropping fonts and making
// others within its cap (FontCache.h), between the script's own allocations
// and garbage. One run; the counters are the figures: the process's
// resident memory at the start (startMiB) and after each round (round1MiB to
// round6MiB), and how far it grew over the run (growthMiB), meant to stay
// below 400 MiB.
//
// tooltipFrames/lines/fill: the frames after the first of one tooltip of as
// many lines, at the sizes up to 256 (8: 249 to 256, whose atlases take
// together more than the font cache's cap; 3: 254 to 256, which fit under
// it). Argument fill 0 lets the rasteriser discard every primitive after the
// vertex stage (what the frame costs the CPU), 1 fills the pixels as well.
// The program prints the 8-line frame's time as a multiple of the 3-line
// frame's, meant to be at most 2: once drawn, the fonts of a frame's lines
// stay, and a frame costs the drawing of its lines' glyphs. It also prints
// the time per line (the rows count lines as items), meant to be about 1:
// with the pixels filled, eight lines of text at these sizes take about
// 8/3 of the three lines' fill, which the per-frame ratio cannot hide.
//
// The smoke run draws one round of the sizes 254 to 256, and tooltips of
// 8 and 3 lines at the sizes up to 40.
#pragma once

#include "RatioReporter.h"
#include "ResidentMemory.h"
#include "SmokeRun.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Scripting/ClientScriptAPI.h"
#include "Scripting/Script.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace tooltipFontBench
{

// The client script of the rows: make(smallest, largest) makes the tooltip
// that draw() draws, a line per size.
inline const char* const tooltipScript = R"(
local tooltip = nil

function make(smallest, largest)
    tooltip = Tooltip()
    for size = smallest, largest do
        local line = TooltipLine(30, size)
        line.leftText = "Hull 2450"
        tooltip:addLine(line)
    end
end

function draw()
    tooltip:draw(vec2(20, 20))
end
)";

class ScriptedTooltip
{
public:
    ScriptedTooltip() { script.initFromString(tooltipScript, ClientScriptAPI::shared()); }

    void make(int smallest, int largest) { script.call<int>("make", smallest, largest); }

    // False once a call failed (it wrote why).
    bool isValid() const { return script.valid; }

    void drawFrame()
    {
        script.call<int>("draw");
        glFinish();
        TextRenderer::ageMeshCache();
    }

private:
    Script script;
};

inline void tooltipSizeChurn(benchmark::State& state)
{
    const int smallest = benchWorkload(200, 254);
    const int rounds = benchWorkload(6, 1);
    ScriptedTooltip tooltip;
    const double start = benchResidentBytes();
    for (auto _ : state)
        for (int round = 1; round <= rounds; ++round)
        {
            for (int size = smallest; size <= maximumFontSize; ++size)
            {
                tooltip.make(size, size);
                tooltip.drawFrame();
            }
            if (!tooltip.isValid())
                state.SkipWithError("the tooltip script failed");
            state.counters["round" + std::to_string(round) + "MiB"] = benchResidentBytes() / benchMebibyte;
        }
    state.counters["startMiB"] = start / benchMebibyte;
    state.counters["growthMiB"] = (benchResidentBytes() - start) / benchMebibyte;
}
BENCHMARK(tooltipSizeChurn)->Iterations(1)->Unit(benchmark::kSecond);

inline void tooltipFrames(benchmark::State& state)
{
    const int largest = benchWorkload(maximumFontSize, 40);
    ScriptedTooltip tooltip;
    tooltip.make(largest - int(state.range(0)) + 1, largest);
    const bool filled = state.range(1) != 0;
    if (!filled)
        Rendering::getInstance()->glEnable(GL_RASTERIZER_DISCARD);
    // The first frame makes the fonts.
    tooltip.drawFrame();
    if (!tooltip.isValid())
        state.SkipWithError("the tooltip script failed");
    for (auto _ : state)
        tooltip.drawFrame();
    countItems(state, state.range(0) * int64_t(state.iterations()));
    if (!filled)
        Rendering::getInstance()->glDisable(GL_RASTERIZER_DISCARD);
}
BENCHMARK(tooltipFrames)->Args({8, 0})->Args({3, 0})->Args({8, 1})->Args({3, 1})->Unit(benchmark::kMillisecond);

} // namespace tooltipFontBench
