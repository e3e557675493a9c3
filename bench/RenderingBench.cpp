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

#include "Ildermoor/Rendering/OpenGL.h"
#include "Ildermoor/Rendering/Rendering.h"
#include "Ildermoor/Rendering/Shader.h"
#include "Ildermoor/Rendering/Texture.h"
#include "Ildermoor/Rendering/tests/HiddenGLContext.h"
// Until the renderer's own initialisation makes it reachable.
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <cstdint>
#include <cstdio>
#include <string>

// SDL's start-up connects to the message bus, whose library keeps a buffer
// until the process ends; no leak of ours (the sanitizer build runs this
// program too).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     surface->pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        SDL_FreeSurface(surface);
        glDeleteTextures(1, &texture);
        glFinish();
    }
}
BENCHMARK(imageLoadUpload)->Unit(benchmark::kMillisecond);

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
    if (writeBenchImage(benchImagePath) && prepareShaderRows(shaderTexture))
    {
        // The driver compiles its mipmap shaders on first use, which neither
        // row shall pay.
        {
            const Texture warmUp(benchImagePath);
        }
        RatioReporter reporter;
        reporter.compare("fileTexture", "imageLoadUpload");
        reporter.compare("coldShader", "warmShader");
        result = runWithRatios(argc, argv, reporter);
    }
    boost::system::error_code ignored;
    boost::filesystem::remove_all(folder, ignored);
    return result;
}
