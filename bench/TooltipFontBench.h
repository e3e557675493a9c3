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
// tooltipGlyphsAtSteppedSizes, tooltipGlyphsUpAndDown: one-line tooltips
// whose left text holds 501 different characters (printable ASCII,
// Latin-1, Latin Extended-A, the Greek capitals and small letters, Cyrillic
// up to U+047F, all of which Xolonium renders), a new tooltip and line each
// frame, regular in odd rounds and bold in even ones. The tooltip measures
// its text, so every frame loads all of the line's glyphs into its font's
// atlas, which grows edge by edge to the largest one and, at the larger
// sizes, starts empty again when full. Stepped: 14 rounds of the sizes 90
// to 160 in steps of 2 (36 fonts a round). Up and down: 6 rounds of the
// sizes 1 to 256 in steps of 3 and back down to 202 (104 fonts a round).
// One run each; the counters are as tooltipSizeChurn's, a round at a time,
// growthMiB meant to stay below 400 MiB. Run each of these rows in a
// process of its own (--benchmark_filter=tooltipGlyphsUpAndDown) to read
// its growth: after other rows its start counts what they left in the heap.
//
// The smoke run draws one round of the sizes 254 to 256, tooltips of 8 and
// 3 lines at the sizes up to 40, and a round of the many-glyph lines at the
// sizes 20 to 24 and 1 to 7 and back down to 4.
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

#include "Utilities/Utf.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

function makeOne(size, bold, text)
    tooltip = Tooltip()
    local line = TooltipLine(30, size)
    line.leftText = text
    line.leftBold = bold == 1
    tooltip:addLine(line)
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
    // One line of the text at the size.
    void makeOne(int size, bool bold, const std::string& text) { script.call<int>("makeOne", size, bold, text); }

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

// The text of the many-glyph lines, in UTF-8: 501 different characters.
inline std::string manyGlyphsText()
{
    const std::pair<char16_t, char16_t> ranges[] = {
        {u'!', u'~'},           // printable ASCII but the space: 94
        {u'\u00a1', u'\u00ff'}, // Latin-1: 95
        {u'\u0100', u'\u017f'}, // Latin Extended-A: 128
        {u'\u0391', u'\u03a1'}, // Greek capitals before the gap at U+03A2: 17
        {u'\u03a3', u'\u03c9'}, // the other capitals and the small letters: 39
        {u'\u0400', u'\u047f'}, // Cyrillic: 128
    };
    std::u16string text;
    for (const auto& [first, last] : ranges)
        for (char16_t unit = first; unit <= last; ++unit)
            text += unit;
    return toUtf8(text);
}

// The sizes from first to last in steps (negative ones count down).
inline std::vector<int> steppedSizes(int first, int last, int step)
{
    std::vector<int> sizes;
    for (int size = first; step > 0 ? size <= last : size >= last; size += step)
        sizes.push_back(size);
    return sizes;
}

// Rounds of the sizes, a frame each, regular in odd rounds and bold in even
// ones, with the resident memory after each round.
inline void drawManyGlyphRounds(benchmark::State& state, const std::vector<int>& sizes, int rounds)
{
    const std::string text = manyGlyphsText();
    ScriptedTooltip tooltip;
    const double start = benchResidentBytes();
    for (auto _ : state)
        for (int round = 1; round <= rounds; ++round)
        {
            for (const int size : sizes)
            {
                tooltip.makeOne(size, round % 2 == 0, text);
                tooltip.drawFrame();
            }
            if (!tooltip.isValid())
                state.SkipWithError("the tooltip script failed");
            state.counters["round" + std::to_string(round) + "MiB"] = benchResidentBytes() / benchMebibyte;
        }
    state.counters["startMiB"] = start / benchMebibyte;
    state.counters["growthMiB"] = (benchResidentBytes() - start) / benchMebibyte;
}

inline void tooltipGlyphsAtSteppedSizes(benchmark::State& state)
{
    drawManyGlyphRounds(state, steppedSizes(benchWorkload(90, 20), benchWorkload(160, 24), 2), benchWorkload(14, 1));
}
BENCHMARK(tooltipGlyphsAtSteppedSizes)->Iterations(1)->Unit(benchmark::kSecond);

inline void tooltipGlyphsUpAndDown(benchmark::State& state)
{
    std::vector<int> sizes = steppedSizes(1, benchWorkload(maximumFontSize, 7), 3);
    for (const int size : steppedSizes(sizes.back() - 3, benchWorkload(200, 4), -3))
        sizes.push_back(size);
    drawManyGlyphRounds(state, sizes, benchWorkload(6, 1));
}
BENCHMARK(tooltipGlyphsUpAndDown)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace tooltipFontBench
