// Two comparisons in one run.
//
// Cost of making a texture from an image file: the file constructor of
// Texture on a 2048 x 2048 RGBA PNG against the bare steps it cannot do
// without.
//
// fileTexture: Texture(path) and its destruction: the trace lines (channels
// off), a new name, IMG_Load, one glTexImage2D straight from the surface,
// SDL_FreeSurface, the filter Trilinear (parameters, anisotropy,
// glGenerateMipmap), then glDeleteTextures. imageLoadUpload: IMG_Load, a new
// name, one glTexImage2D of that surface, glGenerateMipmap, SDL_FreeSurface,
// glDeleteTextures, with raw GL calls. Both end with glFinish. The program
// prints the first's time as a multiple of the second's; the texture adds no
// conversion or copy of the pixels, so the ratio stays near 1.
//
// Costs of editing vertex data in main memory, no context needed, on a
// generated mesh of 50,000 quads (200,000 vertices, 300,000 indices) whose
// vertices carry the face number of their quad:
//
// vertexDataTangents: VertexData::calculateTangents of the mesh (its two
// temporary arrays, a pass over the triangles, a pass over the vertices).
// vertexDataTransform: VertexData::transform of the same mesh by a rotation
// with a small translation (position, normal, tangent and bitangent of each
// vertex). The first's time is printed as a multiple of the second's.
//
// vertexDataAppend: 1,000 parts of 24 vertices and 36 indices appended one
// by one with VertexData::append to vertex data cleared before (its storage
// kept). vectorRangeInserts: the same vertices and the same indices, shifted
// beforehand by the same offsets, range-inserted into two cleared
// std::vectors. The first's time is printed as a multiple of the second's.
//
// Cost of a line of text: createText builds a 1,000-character line of
// printable characters, all of them already in the font's atlas, into vertex
// data whose arrays have the size from the run before (a line break count,
// then per character a glyph look-up, four corners cut to pixels and turned
// into device coordinates of a 1280 x 720 target, texture coordinates,
// colour and six indices). plainGlyphQuads: a plain loop over the same
// characters that looks each glyph up and writes the same four FullVertex
// fields and six indices into arrays sized once. The first's time is printed
// as a multiple of the second's; the builder allocates nothing per glyph and
// converts in the same pass, so the ratio is meant to stay below 2.
//
// What drawing a steady line of text costs beyond its draw call: renderText
// draws one 40-character line, whose mesh is cached, 1,000 times into a
// 1280 x 720 texture target (per line the font look-up, the line split, a
// "text" Shader object from the program cache, the atlas binding, the mesh
// key's hash and comparison, the "textPosition" uniform and the draw).
// textMeshRender draws the same line's mesh 1,000 times under one "text"
// shader bound beforehand, setting "textPosition" by hand before each draw.
// Both use alpha blending, end with glFinish and count lines as items, so
// the table gives lines per second; the first's time is printed as a
// multiple of the second's, which is meant to stay at most 3.
//
// What text at large sizes keeps in memory, one run each: textAtLargestSize
// draws "The quick brown fox" at 256 pixels, the largest size scripts may
// ask for, textAtManySizes the same line at every size from 200 to 256 (254
// to 256 in the smoke run), one after the other, a frame each (ended as
// Rendering::present ends it for text), both from empty text caches into
// the 1280 x 720 target. No baseline: the counters are the
// figures, to hold against the font cache's cap (FontCache.h): the atlas
// bytes it holds at the end (atlasMiB), and how far the process's resident
// memory grew (residentMiB: atlases, their textures in the software
// renderer's memory, and what the allocator keeps of what was freed).
//
// What the shader caches save a draw: warmShader builds
// Shader("basic2D", "texturedcolor") at the high shader level, sets a 1 x 1
// texture for "diffuseTexture", binds and unbinds it, and destroys it, with
// the program and its uniform location cached (a key, two look-ups, the
// texture unit, the texture and the sampler). coldShader does the same after
// Shader::clearCaches each time: both stage files read from disk, compiled
// and linked, the location asked of GL. The program prints the cold time as a
// multiple of the warm one; the caches are meant to make it at least 100.
//
// The program makes its own hidden window and GL context as the GL tests do
// (Mesa's software renderer, SDL's default context with the debug flag), so
// it runs under a virtual display, from the source root (the shader files):
// xvfb-run -a build/release/bench/RenderingBench.

#include "RatioReporter.h"
#include "ResidentMemory.h"
#include "SmokeRun.h"
#include "cmake/LeakCheckHooks.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/Drawing/BillboardVisualizer.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/Glyph.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/HiddenGLContext.h"
// Until the renderer's own initialisation makes it reachable.
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"

#include "Utilities/Color.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>


namespace
{

const int benchImageSize = 2048;

boost::filesystem::path benchImagePath;

// Smooth colour ramps with a little noise, as a painted texture has: the PNG
// neither shrinks to nothing nor stays raw.
bool writeBenchImage(const boost::filesystem::path& path)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, benchImageSize, benchImageSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return false;
    uint32_t noise = 2463534242u;
    for (int y = 0; y < benchImageSize; ++y)
    {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < benchImageSize; ++x)
        {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise & 7);
            row[4 * x] = uint8_t(x / 8 + grain);
            row[4 * x + 1] = uint8_t(y / 8 + grain);
            row[4 * x + 2] = uint8_t((x + y) / 16);
            row[4 * x + 3] = 255;
        }
    }
    const bool written = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

void fileTexture(benchmark::State& state)
{
    for (auto _ : state)
    {
        {
            Texture texture(benchImagePath);
            benchmark::DoNotOptimize(texture.getName());
        }
        glFinish();
    }
}
BENCHMARK(fileTexture)->Unit(benchmark::kMillisecond);

void imageLoadUpload(benchmark::State& state)
{
    for (auto _ : state)
    {
        SDL_Surface* surface = IMG_Load(benchImagePath.string().c_str());
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, surface->pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        SDL_FreeSurface(surface);
        glDeleteTextures(1, &texture);
        glFinish();
    }
}
BENCHMARK(imageLoadUpload)->Unit(benchmark::kMillisecond);

// Quads on the faces of a grid of unit cells, each face number in turn; a
// quad's corners span the two axes across its face's axis.
VertexData generatedBenchMesh(uint32_t quadCount)
{
    VertexData data;
    data.vertices.reserve(quadCount * 4);
    data.indices.reserve(quadCount * 6);
    for (uint32_t quad = 0; quad < quadCount; ++quad)
    {
        const uint32_t face = quad % 6;
        const int axis = int(face / 2);
        const glm::vec3 cell(float(quad % 50), float(quad / 50 % 50), float(quad / 2500));
        glm::vec3 normal(0.0f);
        normal[axis] = face % 2 == 0 ? 1.0f : -1.0f;
        const uint32_t first = uint32_t(data.vertices.size());
        for (int corner = 0; corner < 4; ++corner)
        {
            glm::vec3 offset(0.0f);
            offset[(axis + 1) % 3] = corner == 1 || corner == 2 ? 1.0f : 0.0f;
            offset[(axis + 2) % 3] = corner >= 2 ? 1.0f : 0.0f;
            FullVertex& vertex = data.vertices.emplace_back();
            vertex.position = cell + offset;
            vertex.normal = normal;
            vertex.index = face;
        }
        data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return data;
}

const uint32_t benchMeshQuads = 50000;

void vertexDataTangents(benchmark::State& state)
{
    VertexData data = generatedBenchMesh(benchMeshQuads);
    for (auto _ : state)
    {
        data.calculateTangents();
        benchmark::DoNotOptimize(data.vertices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(vertexDataTangents)->Unit(benchmark::kMillisecond);

void vertexDataTransform(benchmark::State& state)
{
    VertexData data = generatedBenchMesh(benchMeshQuads);
    // Keeps the positions near where they were over many iterations.
    Matrix m = rotate(Matrix(), 0.01f, glm::vec3(0.0f, 1.0f, 0.0f));
    m.setPosition({0.001f, 0.0f, 0.0f});
    for (auto _ : state)
    {
        data.transform(m);
        benchmark::DoNotOptimize(data.vertices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(vertexDataTransform)->Unit(benchmark::kMillisecond);

const uint32_t benchPartCount = 1000;

// Six quads (24 vertices, 36 indices) per part, each part moved a little.
std::vector<VertexData> benchParts()
{
    std::vector<VertexData> parts(benchPartCount, generatedBenchMesh(6));
    for (uint32_t part = 0; part < benchPartCount; ++part)
        parts[part].translate(float(part), 0.0f, 0.0f);
    return parts;
}

void vertexDataAppend(benchmark::State& state)
{
    const std::vector<VertexData> parts = benchParts();
    VertexData combined;
    for (auto _ : state)
    {
        combined.clear();
        for (const VertexData& part : parts)
            combined.append(part);
        benchmark::DoNotOptimize(combined.indices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(vertexDataAppend)->Unit(benchmark::kMicrosecond);

void vectorRangeInserts(benchmark::State& state)
{
    const std::vector<VertexData> parts = benchParts();
    std::vector<std::vector<uint32_t>> shiftedIndices;
    uint32_t offset = 0;
    for (const VertexData& part : parts)
    {
        std::vector<uint32_t>& shifted = shiftedIndices.emplace_back(part.indices);
        for (uint32_t& index : shifted)
            index += offset;
        offset += uint32_t(part.vertices.size());
    }
    std::vector<FullVertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state)
    {
        vertices.clear();
        indices.clear();
        for (size_t part = 0; part < parts.size(); ++part)
        {
            vertices.insert(vertices.end(), parts[part].vertices.begin(), parts[part].vertices.end());
            indices.insert(indices.end(), shiftedIndices[part].begin(), shiftedIndices[part].end());
        }
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(vectorRangeInserts)->Unit(benchmark::kMicrosecond);

const char* const benchFontPath = "data/fonts/Xolonium.ttf";
const int benchTextSize = 13;
const glm::vec2 benchTextTarget(1280, 720);
std::unique_ptr<Font> benchFont;

// 1,000 printable characters, the space included.
std::u16string benchTextLine()
{
    std::u16string line;
    for (int i = 0; i < 1000; ++i)
        line += char16_t(32 + i % 95);
    return line;
}

void createText(benchmark::State& state)
{
    const std::u16string line = benchTextLine();
    VertexData text;
    for (auto _ : state)
    {
        text.createText(line, *benchFont, benchTextSize, false);
        benchmark::DoNotOptimize(text.vertices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(createText)->Unit(benchmark::kMicrosecond);

void plainGlyphQuads(benchmark::State& state)
{
    const std::u16string line = benchTextLine();
    std::vector<FullVertex> vertices(line.size() * 4);
    std::vector<uint32_t> indices(line.size() * 6);
    const Color white(1.0f, 1.0f, 1.0f);
    const float raise = float(-benchTextSize) * 0.16666667f;
    const float top = float(benchFont->getLineHeight());
    const float inverseWidth = 1.0f / benchTextTarget.x;
    const float inverseHeight = 1.0f / benchTextTarget.y;
    const auto deviceX = [inverseWidth](float x) { return (std::trunc(x) * inverseWidth - 0.5f) * 2.0f; };
    const auto deviceY = [inverseHeight, raise](float y)
    { return ((1.0f - std::trunc(y + raise) * inverseHeight) - 0.5f) * 2.0f; };
    for (auto _ : state)
    {
        float pen = 0.0f;
        for (uint32_t i = 0; i < uint32_t(line.size()); ++i)
        {
            const Glyph& g = benchFont->getGlyph(int(line[i]));
            const float x0 = deviceX(pen + g.offsetX);
            const float x1 = deviceX(pen + g.offsetX + g.width);
            const float y0 = deviceY(top + g.offsetY);
            const float y1 = deviceY(top + g.offsetY + g.height);
            FullVertex* v = &vertices[4 * i];
            v[0].position = {x0, y0, 0.0f};
            v[0].texcoord = {g.texLeft, g.texTop};
            v[1].position = {x1, y0, 0.0f};
            v[1].texcoord = {g.texLeft + g.texWidth, g.texTop};
            v[2].position = {x0, y1, 0.0f};
            v[2].texcoord = {g.texLeft, g.texTop + g.texHeight};
            v[3].position = {x1, y1, 0.0f};
            v[3].texcoord = {g.texLeft + g.texWidth, g.texTop + g.texHeight};
            v[0].color = v[1].color = v[2].color = v[3].color = white;
            uint32_t* quad = &indices[6 * i];
            quad[0] = 4 * i;
            quad[1] = quad[4] = 4 * i + 2;
            quad[2] = quad[3] = 4 * i + 1;
            quad[5] = 4 * i + 3;
            pen += g.advance;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plainGlyphQuads)->Unit(benchmark::kMicrosecond);

const int benchLinesPerRun = 1000;
const std::u16string benchSteadyLine = u"Shield 100% - Hull 2450/2450 - Speed 120";
std::unique_ptr<Texture> benchTextCanvas;

// The line's top-left corner for its draw number: down the target in rows.
glm::vec2 benchLinePosition(int line)
{
    return glm::vec2(10.0f, float(line % 40 * 16));
}

// Draws into the canvas with alpha blending; the line's mesh is made.
void beginTextDrawing()
{
    Rendering& rendering = *Rendering::getInstance();
    rendering.setRenderTarget(benchTextCanvas.get());
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    rendering.disableZBuffer();
    TextRenderer().renderText(benchSteadyLine, 0, 0, 0);
}

void renderText(benchmark::State& state)
{
    beginTextDrawing();
    const TextRenderer text;
    for (auto _ : state)
    {
        for (int line = 0; line < benchLinesPerRun; ++line)
        {
            const glm::vec2 position = benchLinePosition(line);
            text.renderText(benchSteadyLine, int(position.x), int(position.y), 0);
        }
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * benchLinesPerRun);
}
BENCHMARK(renderText)->Unit(benchmark::kMicrosecond);

void textMeshRender(benchmark::State& state)
{
    beginTextDrawing();
    const Mesh& mesh =
        TextRenderer::getTextMesh(benchSteadyLine, "Xolonium", benchTextSize, Color(255, 255, 255), false, false, 0);
    Shader shader("text", "text");
    shader.setTexture("diffuseTexture", FontCache::getFont("Xolonium", benchTextSize, false)->getTexture().get());
    shader.bind();
    const glm::vec2 target = Rendering::getInstance()->getRenderTargetSize();
    for (auto _ : state)
    {
        for (int line = 0; line < benchLinesPerRun; ++line)
        {
            const glm::vec2 position = benchLinePosition(line);
            shader.setVector("textPosition", glm::vec2(2.0f * position.x / target.x, -2.0f * position.y / target.y));
            mesh.render();
        }
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * benchLinesPerRun);
}
BENCHMARK(textMeshRender)->Unit(benchmark::kMicrosecond);

// The line of the large-text rows.
const std::u16string benchLargeLine = u"The quick brown fox";

void drawLargeText(benchmark::State& state, int smallest, int largest)
{
    beginTextDrawing();
    TextRenderer::clearMeshCache();
    const double before = benchResidentBytes();
    for (auto _ : state)
    {
        for (int size = smallest; size <= largest; ++size)
        {
            TextRenderer("Xolonium", size, false, false).renderText(benchLargeLine, 0, 0, 0);
            TextRenderer::ageMeshCache();
        }
        glFinish();
    }
    state.counters["atlasMiB"] = double(FontCache::getAtlasBytes()) / benchMebibyte;
    state.counters["residentMiB"] = (benchResidentBytes() - before) / benchMebibyte;
    TextRenderer::clearMeshCache();
}

void textAtLargestSize(benchmark::State& state)
{
    drawLargeText(state, maximumFontSize, maximumFontSize);
}
BENCHMARK(textAtLargestSize)->Iterations(1)->Unit(benchmark::kMillisecond);

void textAtManySizes(benchmark::State& state)
{
    drawLargeText(state, benchWorkload(200, 254), maximumFontSize);
}
BENCHMARK(textAtManySizes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The font of the text rows and the size of the target they place text on;
// false when the font file is not found from the working folder.
bool prepareTextRows()
{
    if (!boost::filesystem::exists(benchFontPath))
    {
        std::fprintf(stderr, "RenderingBench: no %s; run the asset set-up and the program from the source root\n",
                     benchFontPath);
        return false;
    }
    benchFont = std::make_unique<Font>(benchFontPath, benchTextSize, false);
    benchTextCanvas = std::make_unique<Texture>(int(benchTextTarget.x), int(benchTextTarget.y), GL_RGBA8);
    RenderingTestAccess::setCurrentRenderTarget(*Rendering::getInstance(),
                                                RenderTarget(0, 0, 0, int(benchTextTarget.x), int(benchTextTarget.y)));
    return true;
}

const Texture* benchShaderTexture = nullptr;

void drawSetUpOfATexturedShader()
{
    Shader shader("basic2D", "texturedcolor");
    shader.setTexture("diffuseTexture", benchShaderTexture);
    shader.bind();
    shader.unbind();
}

void warmShader(benchmark::State& state)
{
    for (auto _ : state)
        drawSetUpOfATexturedShader();
}
BENCHMARK(warmShader);

void coldShader(benchmark::State& state)
{
    for (auto _ : state)
    {
        Shader::clearCaches();
        drawSetUpOfATexturedShader();
    }
}
BENCHMARK(coldShader)->Unit(benchmark::kMillisecond);

// What facing the eye costs the billboards of a frame: billboardFill runs
// BillboardVisualizer::fillBillboards on 10,000 records scattered in front
// of the eye into a BillboardStream of 40,000 vertices (per record two cross
// products, two normalisations, four corners of position, colour and
// texture coordinate), its upload of all 40,000 vertices included.
// billboardFixedAxes writes the same four corners of each record from fixed
// right and up axes into a stream of the same size and unlocks the same
// count. Both count billboards as items, so the table gives billboards per
// second; the program prints the first's time as a multiple of the
// second's, which is meant to stay at most 2.
const unsigned int benchBillboards = 10000;

std::vector<ParticleVertex> benchBillboardRecords()
{
    std::vector<ParticleVertex> records(benchBillboards);
    uint32_t noise = 2463534242u;
    const auto next = [&noise]
    {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return float(noise % 1000) * 0.001f;
    };
    for (ParticleVertex& record : records)
    {
        record.position = glm::vec3(next() * 200.0f - 100.0f, next() * 200.0f - 100.0f, next() * -200.0f - 10.0f);
        record.size = 0.5f + next() * 4.0f;
        record.color = glm::vec4(next(), next(), next(), 1.0f);
    }
    return records;
}

void billboardFill(benchmark::State& state)
{
    std::vector<ParticleVertex> records = benchBillboardRecords();
    BillboardStream stream(benchBillboards * 4);
    const BillboardVisualizer visualizer(&records);
    for (auto _ : state)
        visualizer.fillBillboards(stream, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    state.SetItemsProcessed(int64_t(state.iterations()) * benchBillboards);
}
BENCHMARK(billboardFill)->Unit(benchmark::kMicrosecond);

void billboardFixedAxes(benchmark::State& state)
{
    const std::vector<ParticleVertex> records = benchBillboardRecords();
    BillboardStream stream(benchBillboards * 4);
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (auto _ : state)
    {
        std::vector<ParticleVertex>& list = stream.lock();
        for (size_t i = 0; i < records.size(); ++i)
        {
            const ParticleVertex& record = records[i];
            const float half = record.size * 0.5f;
            ParticleVertex* corners = &list[i * 4];
            corners[0].position = record.position - half * right - half * up;
            corners[1].position = record.position - half * right + half * up;
            corners[2].position = record.position + half * right + half * up;
            corners[3].position = record.position + half * right - half * up;
            const glm::vec2 texcoords[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
            for (int corner = 0; corner < 4; ++corner)
            {
                corners[corner].color = record.color;
                corners[corner].texcoord = texcoords[corner];
            }
        }
        stream.unlock(benchBillboards * 4);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * benchBillboards);
}
BENCHMARK(billboardFixedAxes)->Unit(benchmark::kMicrosecond);

// The shader level of the rows and their texture; false when the shader
// files are not found from the working folder.
bool prepareShaderRows(const Texture& texture)
{
    Shader::setGlobalDefines({"#version 330 core", "#define HIGH"});
    benchShaderTexture = &texture;
    if (Shader("basic2D", "texturedcolor").getName() != 0)
        return true;
    std::fprintf(stderr, "RenderingBench: no shader program of data/shaders/basic2D.vert and texturedcolor.frag; "
                         "run the program from the source root\n");
    return false;
}

// The context of the run, made as the GL tests make theirs, with a Rendering
// reachable for it.
class BenchContext
{
public:
    bool open()
    {
        const std::string error = glContext.open("RenderingBench");
        if (!error.empty())
            return fail("the GL context", error.c_str());
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            return fail("IMG_Init", IMG_GetError());
        RenderingTestAccess::exchangeInstance(&rendering);
        return true;
    }

    ~BenchContext()
    {
        RenderingTestAccess::exchangeInstance(nullptr);
        IMG_Quit();
    }

private:
    HiddenGLContext glContext;
    Rendering rendering;

    static bool fail(const char* step, const char* error)
    {
        std::fprintf(stderr, "RenderingBench: %s failed: %s\n", step, error);
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    BenchContext context;
    if (!context.open())
        return 1;
    const boost::filesystem::path folder =
        boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vantrel-bench-%%%%-%%%%");
    boost::filesystem::create_directories(folder);
    benchImagePath = folder / "bench.png";
    int result = 1;
    const Texture shaderTexture(1, 1, GL_RGBA8);
    if (writeBenchImage(benchImagePath) && prepareShaderRows(shaderTexture) && prepareTextRows())
    {
        // The driver compiles its mipmap shaders on first use, which neither
        // row shall pay.
        {
            const Texture warmUp(benchImagePath);
        }
        RatioReporter reporter;
        reporter.compare("fileTexture", "imageLoadUpload");
        reporter.compare("vertexDataTangents", "vertexDataTransform");
        reporter.compare("vertexDataAppend", "vectorRangeInserts");
        reporter.compare("createText", "plainGlyphQuads");
        reporter.compare("coldShader", "warmShader");
        reporter.compare("renderText", "textMeshRender");
        reporter.compare("billboardFill", "billboardFixedAxes");
        result = runWithRatios(argc, argv, reporter);
    }
    benchFont.reset();
    TextRenderer::clearMeshCache();
    benchTextCanvas.reset();
    boost::system::error_code ignored;
    boost::filesystem::remove_all(folder, ignored);
    return result;
}
