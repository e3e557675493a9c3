// A screen of segmented bars whose values stay put, against the bare draws
// of the same vertices, for UIBench.cpp. 100 bars of 10 segments, 200 x 10
// pixels each, in 5 columns of 20 on the 1280 x 720 target.
//
// barsOverlay: UISegmentedBar::renderOverlay of every bar: its shader, its
// two streams drawn, the depth test switched on; glFinish.
// bareBarStreams: the baseline, the same 200 streams (copies of the bars'
// uploaded vertices) drawn by VertexStream::render with one shader, made
// once and bound once per frame; glFinish.
// Argument 0 discards every primitive after the vertex stage (what the code
// costs the CPU, draw submission included); 1 fills the pixels as well. The
// program prints the first's time as a multiple of the second's, meant to
// be at most 1.5: a bar rebuilds and uploads nothing while its value stays.
#pragma once

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/UI/Widgets/UISegmentedBar.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace segmentedBarBench
{

constexpr int barCount = 100;
constexpr int columns = 5;

inline std::vector<std::unique_ptr<UISegmentedBar>> bars;
inline std::vector<std::unique_ptr<VertexStream<Vertex2D>>> streams;

// A stream holding what the GPU holds of another.
inline std::unique_ptr<VertexStream<Vertex2D>> copyOf(const VertexStream<Vertex2D>& source)
{
    const std::vector<Vertex2D> vertices = readBufferRecords<Vertex2D>(source.getVertexBuffer());
    auto copy = std::make_unique<VertexStream<Vertex2D>>();
    copy->resize(unsigned(vertices.size()));
    std::copy(vertices.begin(), vertices.end(), copy->lock().begin());
    copy->unlock(unsigned(vertices.size()));
    return copy;
}

// Made after the context opens; the caller empties both lists while it lives.
inline void makeBars()
{
    for (int i = 0; i < barCount; ++i)
    {
        const glm::vec2 lower(float(i % columns) * 250.0f + 20.0f, float(i / columns) * 30.0f + 50.0f);
        auto bar = std::make_unique<UISegmentedBar>(lower, lower + glm::vec2(200.0f, 10.0f), 10, Color(0, 255, 0),
                                                    Color(255, 0, 0), Color(0, 0, 80));
        bar->setValue(float(i % 11) / 10.0f);
        streams.push_back(copyOf(bar->getQuads()));
        streams.push_back(copyOf(bar->getOutline()));
        bars.push_back(std::move(bar));
    }
}

// Argument 0 lets the rasteriser discard everything for the run.
inline void discardPixelsUnlessFilled(const benchmark::State& state, bool discard)
{
    if (state.range(0) != 0)
        return;
    if (discard)
        Rendering::getInstance()->glEnable(GL_RASTERIZER_DISCARD);
    else
        Rendering::getInstance()->glDisable(GL_RASTERIZER_DISCARD);
}

inline void barsOverlay(benchmark::State& state)
{
    discardPixelsUnlessFilled(state, true);
    for (auto _ : state)
    {
        for (const std::unique_ptr<UISegmentedBar>& bar : bars)
            bar->renderOverlay();
        glFinish();
    }
    discardPixelsUnlessFilled(state, false);
}
BENCHMARK(barsOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

inline void bareBarStreams(benchmark::State& state)
{
    discardPixelsUnlessFilled(state, true);
    Shader shader("basic2D", "monocolor");
    for (auto _ : state)
    {
        shader.bind();
        for (size_t i = 0; i < streams.size(); i += 2)
        {
            streams[i]->render(GL_TRIANGLES);
            streams[i + 1]->render(GL_LINES);
        }
        shader.unbind();
        glFinish();
    }
    discardPixelsUnlessFilled(state, false);
}
BENCHMARK(bareBarStreams)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace segmentedBarBench
