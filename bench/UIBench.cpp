// What a frame of the interface costs when nothing changed, against one that
// rebuilds it: the menu keeps its drawing in static meshes per layer and
// rebuilds them only when the tree is dirty.
//
// The menu holds 500 elements over three layers, a grid of 250 frames
// (100 x 40 pixels) each with a label of about ten characters in it, in
// "Xolonium" 15, on a 1280 x 720 texture target; the status bar is shown and
// the status line empty.
//
// cleanFrame: UIMenu::renderOverlay of the clean tree: the dirty test over
// every element, per layer the batch's draws (filled shapes and lines with
// one program, text with another) and the overlays of the layer's elements
// (no tooltip shows), then the status line; glFinish. rebuildingFrame: the
// same after marking the menu dirty: every element renders again (labels lay
// out their text twice for the shadow), the batches' meshes are built and
// uploaded anew, the draw list is made and sorted, then the same drawing;
// glFinish.
//
// Each row runs twice. With argument 0 the rasteriser discards every
// primitive after the vertex stage: the rows measure what the menu's code
// costs the CPU, draw submission included, the comparison the design is
// about; the clean frame is meant to cost at most 1/20 of the rebuilding
// one. With argument 1 the software renderer also fills the pixels (about a
// screen's worth of frames and text, the atlas sampled anisotropically),
// work the same in both rows that a GPU does beside the CPU. The program
// prints each clean frame's time as a multiple of its rebuilding frame's.
//
// The rows of the craft preview against its icon rendering are described in
// BlockObjectDisplayerBench.h, those of the segmented bars in
// SegmentedBarBench.h, those of the selection grid's cell search in
// SelectionGridBench.h, those of tooltips in large text in TooltipFontBench.h.
//
// The program makes its own hidden window and GL context as the GL tests do
// (Mesa's software renderer), so it runs under a virtual display, from the
// source root (shaders, fonts): xvfb-run -a build/release/bench/UIBench.

#include "BlockObjectDisplayerBench.h"
#include "RatioReporter.h"
#include "SegmentedBarBench.h"
#include "SelectionGridBench.h"
#include "TooltipFontBench.h"
#include "cmake/LeakCheckHooks.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/HiddenGLContext.h"
// Until the renderer's own initialisation makes it reachable.
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"
#include "Ildermoor/UI/Widgets/UILabel.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <cstdio>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace
{

const glm::vec2 uiBenchScreen(1280.0f, 720.0f);
const int uiBenchFrames = 250;
const int uiBenchColumns = 12;
const glm::vec2 uiBenchCell(105.0f, 45.0f);
const char* const uiBenchFontPath = "data/fonts/Xolonium.ttf";

std::unique_ptr<UIMenu> benchMenu;

// Frames in a grid, each with its label, the pairs spread over layers 0 to 2.
std::unique_ptr<UIMenu> makeBenchMenu()
{
    auto menu = std::make_unique<UIMenu>();
    for (int i = 0; i < uiBenchFrames; ++i)
    {
        const glm::vec2 lower(float(i % uiBenchColumns) * uiBenchCell.x, float(i / uiBenchColumns) * uiBenchCell.y);
        const glm::vec2 upper = lower + glm::vec2(100.0f, 40.0f);
        UIElement* frame = menu->addChild(new UIFrame(lower, upper));
        UIElement* label = menu->addChild(
            new UILabel("Entry " + std::to_string(i), 15, lower + glm::vec2(5.0f), upper - glm::vec2(5.0f)));
        frame->setLayer(i % 3);
        label->setLayer(i % 3);
    }
    return menu;
}

// The rows run with the pixels filled (argument 1) or with the rasteriser
// discarding every primitive after the vertex stage (0).
class UIBenchFill
{
public:
    explicit UIBenchFill(const benchmark::State& state) : filled(state.range(0) != 0)
    {
        if (!filled)
            Rendering::getInstance()->glEnable(GL_RASTERIZER_DISCARD);
    }
    ~UIBenchFill()
    {
        if (!filled)
            Rendering::getInstance()->glDisable(GL_RASTERIZER_DISCARD);
    }
    UIBenchFill(const UIBenchFill&) = delete;
    UIBenchFill& operator=(const UIBenchFill&) = delete;

private:
    bool filled;
};

void cleanFrame(benchmark::State& state)
{
    const UIBenchFill fill(state);
    benchMenu->renderOverlay();
    for (auto _ : state)
    {
        benchMenu->renderOverlay();
        glFinish();
    }
}
BENCHMARK(cleanFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void rebuildingFrame(benchmark::State& state)
{
    const UIBenchFill fill(state);
    for (auto _ : state)
    {
        benchMenu->setDirty(true);
        benchMenu->renderOverlay();
        glFinish();
    }
}
BENCHMARK(rebuildingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The context of the run, made as the GL tests make theirs, with a Rendering
// reachable for it whose window and target are the bench screen.
class UIBenchContext
{
public:
    bool open()
    {
        const std::string error = glContext.open("UIBench");
        if (!error.empty())
        {
            std::fprintf(stderr, "UIBench: the GL context failed: %s\n", error.c_str());
            return false;
        }
        RenderingTestAccess::exchangeInstance(&rendering);
        RenderingTestAccess::setResolution(rendering, uiBenchScreen);
        target = std::make_unique<Texture>(int(uiBenchScreen.x), int(uiBenchScreen.y), GL_RGBA8);
        rendering.setRenderTarget(target.get());
        Shader::setGlobalDefines({"#version 330 core", "#define HIGH"});
        return true;
    }

    ~UIBenchContext()
    {
        target.reset();
        RenderingTestAccess::exchangeInstance(nullptr);
    }

private:
    HiddenGLContext glContext;
    Rendering rendering;
    std::unique_ptr<Texture> target;
};

} // namespace

int main(int argc, char** argv)
{
    UIBenchContext context;
    if (!context.open())
        return 1;
    if (!boost::filesystem::exists(uiBenchFontPath))
    {
        std::fprintf(stderr, "UIBench: no %s; run the asset set-up and the program from the source root\n",
                     uiBenchFontPath);
        return 1;
    }
    benchMenu = makeBenchMenu();
    displayerBench::makeDisplayer();
    segmentedBarBench::makeBars();
    selectionGridBench::makeGrid();
    RatioReporter reporter;
    reporter.compare("cleanFrame/0", "rebuildingFrame/0");
    reporter.compare("cleanFrame/1", "rebuildingFrame/1");
    reporter.compare("displayerOverlay", "renderEntityToTexture");
    reporter.compare("barsOverlay/0", "bareBarStreams/0");
    reporter.compare("barsOverlay/1", "bareBarStreams/1");
    reporter.compare("gridCellAt", "rectangleLoop");
    for (const char* const fill : {"0", "1"})
    {
        const std::string eight = std::string("tooltipFrames/8/") + fill;
        const std::string three = std::string("tooltipFrames/3/") + fill;
        reporter.compare(eight, three);
        reporter.compare(eight, three, RatioReporter::Per::Item);
    }
    const int result = runWithRatios(argc, argv, reporter);
    // The meshes and fonts go while the context lives.
    benchMenu.reset();
    displayerBench::displayer.reset();
    segmentedBarBench::bars.clear();
    segmentedBarBench::streams.clear();
    selectionGridBench::grid.reset();
    TextRenderer::clearMeshCache();
    Shader::clearCaches();
    return result;
}
