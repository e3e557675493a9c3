/*
 * Checks the bloom and gamma steps that run on a finished picture, by the pixels they leave and by
 * the GL calls they make. The tests fill a 64 x 64 source texture, build a PostProcessor under a
 * pretended window size and let apply draw into a frame buffer that is then read back. An observer
 * notes program, target and uniforms at each draw, and the fixture turns those GL names into short
 * lines of text to compare. The tuning and the renderer are single shared objects, so what a test
 * changes in them is saved first and put back at its end.
 */
#include "GLCallRecorder.h"
#include "GLTesting.h"
#include "Ildermoor/Rendering/PostProcessing/BloomPass.h"
#include "Ildermoor/Rendering/GL/GLCallObserver.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/PostProcessing/PostProcessor.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "RenderingTestAccess.h"
#include "ScopedRendering.h"
#include "ShaderTesting.h"
#include "TestFrameBuffer.h"
#include "TextureTesting.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <glm/vec2.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

const int postPictureSize = 64;
const Color postBlack(0, 0, 0);
const Color postWhite(255, 255, 255);

// The keys the post-processing reads, put back as they were when the test ends.
class SavedPostProcessingTuning
{
public:
    SavedPostProcessingTuning() : tuning(GraphicsTuning::instance()), saved(copyOf(tuning)) {}
    ~SavedPostProcessingTuning() { restore(tuning, saved); }
    SavedPostProcessingTuning(const SavedPostProcessingTuning&) = delete;
    SavedPostProcessingTuning& operator=(const SavedPostProcessingTuning&) = delete;

private:
    struct Keys
    {
        bool bloom;
        float downSampleFactor;
        int passes;
        float ratio;
        float threshold;
        float amplification;
        float gamma;
    };

    // Has to stay declared before saved: members are initialised in this order, and copyOf reads
    // through this reference.
    GraphicsTuning& tuning;
    Keys saved;

    static Keys copyOf(const GraphicsTuning& t)
    {
        // The values go into Keys by position, so this order must match its fields. Ratio,
        // threshold, amplification and gamma are floats side by side; two of them swapped here
        // would still compile, and restore would exchange their values.
        return {t.Bloom,          t.BloomDownSampleFactor, t.BloomPasses, t.BloomRatio,
                t.BloomThreshold, t.BloomAmplification,    t.Gamma};
    }
    static void restore(GraphicsTuning& t, const Keys& keys)
    {
        t.Bloom = keys.bloom;
        t.BloomDownSampleFactor = keys.downSampleFactor;
        t.BloomPasses = keys.passes;
        t.BloomRatio = keys.ratio;
        t.BloomThreshold = keys.threshold;
        t.BloomAmplification = keys.amplification;
        t.Gamma = keys.gamma;
    }
};

// A 64 x 64 RGBA8 picture as a rendered texture holds it: texel row 0 is the
// picture's bottom row. colourAt takes x and the row from the bottom.
std::unique_ptr<Texture> makePostPicture(const std::function<Color(int, int)>& colourAt)
{
    auto texture = std::make_unique<Texture>(postPictureSize, postPictureSize, GL_RGBA8);
    std::vector<uint8_t> texels;
    // Rows are appended from y = 0 upwards, the order in which GL takes them, so texel x, y starts
    // at byte (y * 64 + x) * 4; for x = 1, y = 2 that is byte 516.
    for (int y = 0; y < postPictureSize; ++y)
        for (int x = 0; x < postPictureSize; ++x)
        {
            const Color colour = colourAt(x, y);
            texels.insert(texels.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    sampleWithoutAnisotropy(*texture);
    // Uploads to the texture bound to the active unit, not to one named in the call, so the new
    // texture must still be the bound one here.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, postPictureSize, postPictureSize, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

// Every texel different: red grows to the right, green upwards.
Color postGradientAt(int x, int y)
{
    // The largest value is 63 * 4 = 252, so no channel overflows. Neighbours differ by 4, more
    // than the tolerance of 1 in the comparison, so a shift by a single texel shows.
    return Color(x * 4, y * 4, 128);
}

// Black with a white 16 x 16 square near the picture's top left corner:
// columns 8 to 23, rows 40 to 55 from the bottom.
bool inPostSquare(int x, int y)
{
    // Counted from the top, rows 40 to 55 are rows 8 to 23. The square lies off centre in both
    // directions, so a flipped picture cannot pass for the right one.
    return x >= 8 && x < 24 && y >= 40 && y < 56;
}

Color postSquareAt(int x, int y)
{
    return inPostSquare(x, y) ? postWhite : postBlack;
}

int largestChannelDifference(const Color& a, const Color& b)
{
    // The 8-bit channels are promoted to int before the subtraction, so 0 - 255 counts as 255 and
    // does not wrap around to 1.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// What each draw of a step was: the program, the frame buffer drawn into and
// the values of the program's samplers (the texture bound to each one's unit)
// and floats, by uniform name.
class PostProcessingDrawLog final : public GLCallObserver
{
public:
    struct Draw
    {
        GLint program = 0;
        GLint frameBuffer = 0;
        // Both maps hold active uniforms only: one that the linker dropped as unused is missing
        // here, not listed with some default value.
        std::map<std::string, GLint> textures;
        std::map<std::string, float> floats;
    };

    // install hands back the observer it replaces, and the destructor puts that one back.
    // Observers therefore nest like a stack and have to be destroyed in the reverse order of their
    // creation.
    PostProcessingDrawLog() : previous(GLCallObserver::install(this)) {}
    ~PostProcessingDrawLog() { GLCallObserver::install(previous); }
    PostProcessingDrawLog(const PostProcessingDrawLog&) = delete;
    PostProcessingDrawLog& operator=(const PostProcessingDrawLog&) = delete;

    // Asked of the context before the draw is made, with unchecked calls.
    void onCheckedCall(const char* callText) override
    {
        if (std::strncmp(callText, "glDraw", 6) == 0)
            draws.push_back(describeDraw());
    }

    std::vector<Draw> draws;

private:
    GLCallObserver* previous;

    // Rebuilds the draw's inputs from the context alone: it lists the active uniforms of the
    // current program and follows each sampler's unit number to the texture bound there. Uniforms
    // of types other than sampler2D and float are left out, so they do not show in a described
    // draw.
    static Draw describeDraw()
    {
        Draw draw;
        draw.program = getInteger(GL_CURRENT_PROGRAM);
        draw.frameBuffer = getInteger(GL_DRAW_FRAMEBUFFER_BINDING);
        GLint count = 0;
        glGetProgramiv(GLuint(draw.program), GL_ACTIVE_UNIFORMS, &count);
        for (GLint index = 0; index < count; ++index)
        {
            // Zero-filled, with room for 63 characters and the terminator; GL cuts a longer name
            // to fit, and the location lookup below would then not find it.
            std::array<char, 64> name{};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(GLuint(draw.program), GLuint(index), GLsizei(name.size()), nullptr, &size, &type,
                               name.data());
            const GLint location = glGetUniformLocation(GLuint(draw.program), name.data());
            if (type == GL_SAMPLER_2D)
                draw.textures[name.data()] = textureOfSampler(draw.program, location);
            else if (type == GL_FLOAT)
                glGetUniformfv(GLuint(draw.program), location, &draw.floats[name.data()]);
        }
        return draw;
    }

    static GLint textureOfSampler(GLint program, GLint location)
    {
        // A sampler uniform holds a unit number, not a texture: the value 1 means whatever is
        // bound to GL_TEXTURE1. The binding query answers for the active unit, so that unit is
        // made active first.
        GLint unit = 0;
        glGetUniformiv(GLuint(program), location, &unit);
        const GLint active = getInteger(GL_ACTIVE_TEXTURE);
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        const GLint texture = getInteger(GL_TEXTURE_BINDING_2D);
        // The draw itself is still to come, and later code may bind textures to the active unit,
        // so the observer has to leave the selection as it found it.
        glActiveTexture(GLenum(active));
        return texture;
    }
};

// The environment's renderer at a window size of the test's choice, drawing
// into a 64 x 64 frame buffer; the tuning keys, the window size and the GL
// state that its caches know come back at the end.
class PostProcessorTest : public ShaderObjectTest
{
protected:
    Rendering& rendering = *Rendering::getInstance();
    GraphicsTuning& tuning = GraphicsTuning::instance();
    SavedPostProcessingTuning savedTuning;
    TestFrameBuffer screen{postPictureSize, postPictureSize};
    glm::vec2 savedResolution = rendering.getResolution();

    PostProcessorTest()
    {
        rendering.setRenderTarget(screen.getTarget());
        rendering.glDisable(GL_CULL_FACE);
    }

    ~PostProcessorTest() override
    {
        RenderingTestAccess::setResolution(rendering, savedResolution);
        rendering.setBlendMode(Rendering::BlendMode::None);
        rendering.enableZBuffer();
        rendering.glEnable(GL_CULL_FACE);
        // The destructor's body runs before the members are destroyed, so the renderer leaves
        // screen's target while that frame buffer still exists.
        rendering.setRenderTarget(rendering.getCanvas());
    }

    // A post-processor made while the window has the size.
    std::unique_ptr<PostProcessor> makePostProcessor(const glm::vec2& window)
    {
        // The bloom textures get their size in the constructor, so the window size is set only
        // around it; apply later runs with the saved size again. A window of 1024 x 768 with a
        // factor of 0.5 gives textures of 512 x 384.
        RenderingTestAccess::setResolution(rendering, window);
        auto processor = std::make_unique<PostProcessor>();
        RenderingTestAccess::setResolution(rendering, savedResolution);
        return processor;
    }

    // The draws of one apply as "<fragment shader>(<uniforms>) -> <target>",
    // the samplers named "source", "texture 0" to "texture 2", the target
    // "target".
    std::vector<std::string> describedDraws(PostProcessor& processor, Texture& source)
    {
        std::vector<PostProcessingDrawLog::Draw> draws;
        {
            // The inner scope ends the logging before the lookups below make GL calls of their
            // own. The draws are copied out because the log is destroyed with the scope.
            PostProcessingDrawLog log;
            processor.apply(&source, screen.getTarget());
            draws = log.draws;
        }
        const BloomPass& bloom = processor.getBloomPass();
        // Textures and frame buffers need a map each: GL counts the names of the two kinds
        // separately, so the same number can occur in both.
        std::map<GLint, std::string> textureNames = {{GLint(source.getName()), "source"}};
        std::map<GLint, std::string> targetNames = {{GLint(screen.getName()), "target"}};
        for (size_t i = 0; i < bloom.getTextures().size(); ++i)
        {
            textureNames[GLint(bloom.getTextures()[i]->getName())] = "texture " + std::to_string(i);
            targetNames[GLint(bloom.getTextures()[i]->getFrameBuffer())] = "texture " + std::to_string(i);
        }
        // Asked after apply, which has already put the programs it used into the cache, so the
        // lookup yields the same GL names as the logged draws.
        const std::map<GLint, std::string> programNames = postProcessingPrograms(bloom);

        std::vector<std::string> described;
        for (const PostProcessingDrawLog::Draw& draw : draws)
        {
            std::ostringstream text;
            text << nameIn(programNames, draw.program) << "(";
            std::vector<std::string> uniforms;
            for (const auto& [name, texture] : draw.textures)
                uniforms.push_back(name + "=" + nameIn(textureNames, texture));
            for (const auto& [name, value] : draw.floats)
            {
                // A stream drops trailing zeros: 0.625f becomes 0.625 and 1.0f becomes 1, where
                // std::to_string would write 0.625000.
                std::ostringstream number;
                number << value;
                uniforms.push_back(name + "=" + number.str());
            }
            // Samplers and floats come from two maps, each sorted only for itself. Together they
            // need a sort, as in addbloom, where amplification and gamma enclose baseTexture and
            // bloomTexture.
            std::sort(uniforms.begin(), uniforms.end());
            for (size_t i = 0; i < uniforms.size(); ++i)
                text << (i > 0 ? ", " : "") << uniforms[i];
            text << ") -> " << nameIn(targetNames, draw.frameBuffer);
            described.push_back(text.str());
        }
        return described;
    }

    static std::string nameIn(const std::map<GLint, std::string>& names, GLint value)
    {
        const auto found = names.find(value);
        // A name outside the map becomes text such as "unknown 7" instead of an exception, so the
        // mismatch shows up in the compared lines.
        return found != names.end() ? found->second : "unknown " + std::to_string(value);
    }

    // The programs of the five steps by their fragment shader's name, found
    // in (or added to) the program cache.
    static std::map<GLint, std::string> postProcessingPrograms(const BloomPass& bloom)
    {
        // The blur defines are asked of the pass itself because they depend on its texture size.
        // Looked up with other lines, the cache would give a different program, and the logged
        // blur draws would read as unknown.
        const std::pair<const char*, std::vector<std::string>> steps[] = {
            {"brightnesspass", {}},
            {"blurX", bloom.getHorizontalBlurDefines()},
            {"blurY", bloom.getVerticalBlurDefines()},
            {"addbloom", {}},
            {"gamma", {}},
        };
        std::map<GLint, std::string> names;
        for (const auto& [name, defines] : steps)
        {
            std::vector<std::string> lines = highShaderLevelLines;
            lines.insert(lines.end(), defines.begin(), defines.end());
            names[GLint(Shader::getProgram(Shader::getShaderPath("basic2D.vert"),
                                           Shader::getShaderPath(std::string("PostProcessing/") + name + ".frag"),
                                           lines))] = name;
        }
        return names;
    }

    static size_t callCount(const GLCallRecorder& recorder, const std::string& prefix)
    {
        return size_t(std::count_if(recorder.getCalls().begin(), recorder.getCalls().end(),
                                    [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
};

} // namespace

TEST_F(PostProcessorTest, BloomTexturesAndBlurLinesFollowTheWindowSize)
{
    struct Case
    {
        glm::vec2 window;
        float factor;
        int width;
        int height;
        std::vector<std::string> horizontal;
        std::vector<std::string> vertical;
    };
    // A step is one texel of the bloom texture: 1 / 512 = 0.001953 across and 1 / 384 = 0.002604
    // down. The radius comes from the height for both directions; taken from the width, the first
    // case would have trunc(512 x 0.03 x 0.5 = 7.68) = 7 across.
    const Case cases[] = {
        // RADIUS = trunc(384 x 0.03 x 0.5 = 5.76)
        {{1024.0f, 768.0f},
         0.5f,
         512,
         384,
         {"#define STEPSIZE_X 0.001953", "#define RADIUS 5"},
         {"#define STEPSIZE_Y 0.002604", "#define RADIUS 5"}},
        // trunc(540 x 0.03 x 0.5 = 8.1)
        {{1920.0f, 1080.0f},
         0.5f,
         960,
         540,
         {"#define STEPSIZE_X 0.001042", "#define RADIUS 8"},
         {"#define STEPSIZE_Y 0.001852", "#define RADIUS 8"}},
        // 0.1024 x 0.0768 texels: at least one each way, not an infinite step.
        {{1024.0f, 768.0f},
         0.0001f,
         1,
         1,
         {"#define STEPSIZE_X 1.000000", "#define RADIUS 0"},
         {"#define STEPSIZE_Y 1.000000", "#define RADIUS 0"}},
    };
    const std::unique_ptr<Texture> source = makePostPicture(postSquareAt);
    // One blur iteration uses both lines; more only take the renderer longer.
    tuning.BloomPasses = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y << " at " << c.factor);
        tuning.BloomDownSampleFactor = c.factor;
        const std::unique_ptr<PostProcessor> processor = makePostProcessor(c.window);

        const std::vector<std::shared_ptr<Texture>>& textures = processor->getBloomPass().getTextures();
        ASSERT_EQ(textures.size(), 3u);
        for (const std::shared_ptr<Texture>& texture : textures)
        {
            EXPECT_EQ(getTextureLevelParameter(*texture, GL_TEXTURE_WIDTH), c.width);
            EXPECT_EQ(getTextureLevelParameter(*texture, GL_TEXTURE_HEIGHT), c.height);
            EXPECT_EQ(getTextureLevelParameter(*texture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA32F);
            EXPECT_EQ(getTextureParameter(*texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
            EXPECT_EQ(getTextureParameter(*texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
            // Clamping keeps blur samples beyond the border at the edge colour; with wrapping,
            // light at one side would bleed in at the opposite one.
            EXPECT_EQ(getTextureParameter(*texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
            EXPECT_EQ(getTextureParameter(*texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
        }

        // Every shader compiles and links without a word.
        EXPECT_EQ(outputOf([&] { processor->apply(source.get(), screen.getTarget()); }), "");

        // The blur programs of exactly these lines are in the program cache.
        for (const auto& [fragment, defines] : {std::pair{"blurX", c.horizontal}, std::pair{"blurY", c.vertical}})
        {
            SCOPED_TRACE(fragment);
            std::vector<std::string> lines = highShaderLevelLines;
            lines.insert(lines.end(), defines.begin(), defines.end());
            // Installed after apply has built the programs. A cache hit makes no GL call, while a
            // program of any other lines would have to be compiled and linked, which the recorder
            // would show.
            GLCallRecorder recorder;
            EXPECT_NE(Shader::getProgram(Shader::getShaderPath("basic2D.vert"),
                                         Shader::getShaderPath(std::string("PostProcessing/") + fragment + ".frag"),
                                         lines),
                      0u);
            EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
        }
    }
}

// Each step reads what the one before it wrote, the blur radius and texel
// size stay those of texture 0, and the floats come from the tuning of this
// frame.
TEST_F(PostProcessorTest, EachBloomStepDrawsOnceFromAndIntoItsTextures)
{
    tuning.BloomThreshold = 0.625f;
    tuning.BloomAmplification = 1.5f;
    tuning.Gamma = 1.25f;
    const std::string brightness = "brightnesspass(sourceTexture=source, threshold=0.625) -> texture 0";
    const std::string horizontal = "blurX(sourceTexture=texture 0) -> texture 1";
    const std::string combination =
        "addbloom(amplification=1.5, baseTexture=source, bloomTexture=texture 2, gamma=1.25) -> target";
    const auto vertical = [](int into) { return "blurY(sourceTexture=texture 1) -> texture " + std::to_string(into); };
    struct Case
    {
        int passes;
        std::vector<std::string> draws;
    };
    // A frame makes 2 + 2 x passes draws, so 3 passes make 8. Each vertical blur but the last
    // writes back into texture 0, where the next horizontal one reads; the last fills texture 2,
    // which the combination takes. Zero and negative counts skip the blurs, and the combination
    // still reads texture 2.
    const Case cases[] = {
        {1, {brightness, horizontal, vertical(2), combination}},
        {3, {brightness, horizontal, vertical(0), horizontal, vertical(0), horizontal, vertical(2), combination}},
        {0, {brightness, combination}},
        {-2, {brightness, combination}},
    };
    const std::unique_ptr<Texture> source = makePostPicture(postSquareAt);
    const std::unique_ptr<PostProcessor> processor = makePostProcessor(glm::vec2(64.0f, 64.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.passes);
        // One processor serves all the cases, so the number of passes has to be read at each apply
        // and not kept from the constructor.
        tuning.BloomPasses = c.passes;
        EXPECT_EQ(describedDraws(*processor, *source), c.draws);
    }
}

// Texture 2 held the last frame's bloom; a frame without blur must not show it.
TEST_F(PostProcessorTest, WithoutBlurTheFrameShowsNoOlderBloom)
{
    tuning.BloomPasses = 1;
    const std::unique_ptr<Texture> source = makePostPicture(postSquareAt);
    const std::unique_ptr<PostProcessor> processor = makePostProcessor(glm::vec2(64.0f, 64.0f));
    processor->apply(source.get(), screen.getTarget());
    const Texture& bloom = *processor->getBloomPass().getTextures()[2];
    const std::vector<uint8_t> lastBloom = readTexels(bloom, GL_RGBA, 4);
    // Makes sure that the first frame left something in texture 2; otherwise the check for zeros
    // below would also pass on a texture that no blur had ever reached.
    ASSERT_NE(std::count(lastBloom.begin(), lastBloom.end(), 0), std::ptrdiff_t(lastBloom.size()));

    tuning.BloomPasses = 0;
    processor->apply(source.get(), screen.getTarget());

    const std::vector<uint8_t> texels = readTexels(bloom, GL_RGBA, 4);
    EXPECT_EQ(std::count(texels.begin(), texels.end(), 0), std::ptrdiff_t(texels.size()));
    const std::vector<Color> colours = screen.readColors();
    int wrong = 0;
    for (int y = 0; y < postPictureSize; ++y)
        for (int x = 0; x < postPictureSize; ++x)
            wrong += largestChannelDifference(colours[size_t(y * postPictureSize + x)], postSquareAt(x, y)) > 1;
    EXPECT_EQ(wrong, 0);
}

TEST_F(PostProcessorTest, WithoutBloomOneGammaDrawCopiesTheSourceAndTheKeyCountsFromTheNextFrame)
{
    tuning.Bloom = false;
    tuning.Gamma = 1.0f;
    const std::unique_ptr<Texture> source = makePostPicture(postGradientAt);
    const std::unique_ptr<PostProcessor> processor = makePostProcessor(glm::vec2(64.0f, 64.0f));
    // Noted before any frame with bloom has run: the constructor has to make the textures even
    // while the key is off, and the loop below compares against these names.
    std::vector<GLuint> bloomTextures;
    for (const std::shared_ptr<Texture>& texture : processor->getBloomPass().getTextures())
        bloomTextures.push_back(texture->getName());

    EXPECT_EQ(describedDraws(*processor, *source),
              (std::vector<std::string>{"gamma(gamma=1, source=source) -> target"}));
    // Row for row: the bottom row of the texture lands in the bottom row.
    const std::vector<Color> colours = screen.readColors();
    int wrong = 0;
    for (int y = 0; y < postPictureSize; ++y)
        for (int x = 0; x < postPictureSize; ++x)
        {
            const Color colour = colours[size_t(y * postPictureSize + x)];
            // The right-hand side runs only for a wrong pixel, so wrong counts them all while just
            // the first five are reported; a flipped picture would otherwise print thousands of
            // failures.
            if (largestChannelDifference(colour, postGradientAt(x, y)) > 1 && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << colour;
        }
    EXPECT_EQ(wrong, 0);

    // Switching between frames makes nothing new, and the bloom textures stay.
    for (bool bloom : {true, false, true})
    {
        SCOPED_TRACE(bloom);
        tuning.Bloom = bloom;
        GLCallRecorder recorder;
        const std::vector<std::string> draws = describedDraws(*processor, *source);
        EXPECT_EQ(draws.size(), bloom ? 8u : 1u);
        EXPECT_EQ(callCount(recorder, "glGenTextures"), 0u);
        EXPECT_EQ(callCount(recorder, "glDeleteTextures"), 0u);
        EXPECT_EQ(callCount(recorder, "glGenVertexArrays"), 0u) << "the quad is built on each pass's first draw only";
        for (size_t i = 0; i < bloomTextures.size(); ++i)
        {
            EXPECT_EQ(processor->getBloomPass().getTextures()[i]->getName(), bloomTextures[i]);
            EXPECT_EQ(glIsTexture(bloomTextures[i]), GL_TRUE);
        }
    }
}

TEST_F(PostProcessorTest, TheGlowOfAWhiteSquareReachesOutFromWhereTheSquareStands)
{
    // Bloom textures of 32 x 32 with a radius of 4 texels (8 pixels).
    tuning.BloomRatio = 0.25f;
    const std::unique_ptr<Texture> source = makePostPicture(postSquareAt);
    const std::unique_ptr<PostProcessor> processor = makePostProcessor(glm::vec2(64.0f, 64.0f));
    const auto at = [](const std::vector<Color>& colours, int x, int y) { return colours[size_t(y * 64 + x)]; };

    processor->apply(source.get(), screen.getTarget());
    const std::vector<Color> glowing = screen.readColors();
    // With an amplification of 0 the same processor draws a frame without glow. This baseline
    // shows that the light outside the square comes from the bloom and not from the source
    // picture.
    tuning.BloomAmplification = 0.0f;
    processor->apply(source.get(), screen.getTarget());
    const std::vector<Color> plain = screen.readColors();

    // Inside the square the channels are already at 255, so the added glow must leave them there;
    // both frames have to show the same white.
    for (const std::vector<Color>* colours : {&glowing, &plain})
    {
        int wrong = 0;
        for (int y = 40; y < 56; ++y)
            for (int x = 8; x < 24; ++x)
                wrong += largestChannelDifference(at(*colours, x, y), postWhite) > 1;
        EXPECT_EQ(wrong, 0) << (colours == &glowing ? "glowing" : "plain");
    }
    // Two pixels beyond each side of the square, and its mirror image at the
    // bottom, where nothing may glow.
    struct Outside
    {
        int x;
        int y;
    };
    // The square ends at columns 8 and 23 and rows 40 and 55, so each point is the second pixel
    // past an edge: 23 + 2 = 25, 8 - 2 = 6, 55 + 2 = 57 and 40 - 2 = 38.
    const Outside outside[] = {{25, 48}, {6, 48}, {16, 57}, {16, 38}};
    for (const Outside& point : outside)
    {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        const Color colour = at(glowing, point.x, point.y);
        EXPECT_GT(colour.r, 8);
        EXPECT_EQ(colour.r, colour.g);
        EXPECT_EQ(colour.r, colour.b);
        EXPECT_EQ(at(plain, point.x, point.y), postBlack);
    }
    // Row 15 mirrors row 48 (63 - 48), so a bloom texture drawn upside down would light up the
    // first point. The other two lie 33 columns to the right of the square, beyond the reach of
    // the blur.
    for (const Outside& far : {Outside{16, 15}, Outside{56, 48}, Outside{56, 8}})
        EXPECT_EQ(at(glowing, far.x, far.y), postBlack) << far.x << ", " << far.y;
}

TEST_F(PostProcessorTest, LeavesBlendingOffTheZBufferOnAndTheCallersTargetsAsTheyWere)
{
    // One target waits on the renderer's stack and another is current, so the checks can tell
    // whether apply restores the current target without using up the caller's stack entry.
    TestFrameBuffer pushed(8, 8);
    TestFrameBuffer current(8, 8);
    const std::unique_ptr<Texture> source = makePostPicture(postSquareAt);
    const std::unique_ptr<PostProcessor> processor = makePostProcessor(glm::vec2(64.0f, 64.0f));
    for (bool bloom : {true, false})
    {
        SCOPED_TRACE(bloom);
        tuning.Bloom = bloom;
        rendering.setRenderTarget(pushed.getTarget());
        rendering.pushRenderTarget();
        rendering.setRenderTarget(current.getTarget());
        // Blend mode, depth test and depth function start out different from the expected end
        // state, so the checks below cannot pass just because nothing was touched. The depth
        // function is set by a direct GL call, past the renderer.
        rendering.setBlendMode(Rendering::BlendMode::Additive);
        rendering.disableZTest();
        rendering.enableZWrite();
        ::glDepthFunc(GL_ALWAYS);

        processor->apply(source.get(), screen.getTarget());

        EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::None);
        EXPECT_FALSE(isEnabled(GL_BLEND));
        EXPECT_EQ(RenderingTestAccess::getZBufferFlags(rendering), std::make_pair(true, true));
        EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
        EXPECT_EQ(getInteger(GL_DEPTH_FUNC), GL_LEQUAL);
        EXPECT_EQ(rendering.getCurrentRenderTarget(), current.getTarget());
        EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(current.getName()));
        // Just the caller's own entry may be left, so whatever apply pushes it also has to pop.
        EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(rendering), 1u);
        // Shows that the remaining entry is the right one, and empties the stack for the next
        // round.
        rendering.popRenderTarget();
        EXPECT_EQ(rendering.getCurrentRenderTarget(), pushed.getTarget());
    }
}

TEST_F(PostProcessorTest, OnlyTheFirstFrameCompilesItsPrograms)
{
    const std::unique_ptr<Texture> source = makePostPicture(postSquareAt);
    const std::unique_ptr<PostProcessor> processor = makePostProcessor(glm::vec2(64.0f, 64.0f));
    struct Case
    {
        bool bloom;
        size_t firstFramePrograms;
    };
    // Brightness, both blurs and the combination; the gamma pass.
    const Case cases[] = {{true, 4}, {false, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bloom);
        tuning.Bloom = c.bloom;
        // The case before, or another test, may have filled the cache, and the counts below hold
        // only from an empty one. The processor is older than this call, so its next frame has to
        // compile what it uses.
        Shader::clearCaches();
        // Two frames in a row: the first creates the programs, the second none. Repeated blur
        // passes add nothing to the four, since they share one horizontal and one vertical
        // program.
        for (size_t expected : {c.firstFramePrograms, size_t(0)})
        {
            GLCallRecorder recorder;
            processor->apply(source.get(), screen.getTarget());
            EXPECT_EQ(callCount(recorder, "glCreateProgram"), expected);
        }
    }
}

TEST_F(PostProcessorTest, RefusesWithoutRendererOrSourceBeforeAnyGLCall)
{
    const std::unique_ptr<Texture> source = makePostPicture(postSquareAt);
    const std::unique_ptr<PostProcessor> processor = makePostProcessor(glm::vec2(64.0f, 64.0f));
    struct Case
    {
        const char* name;
        std::function<void()> step;
        const char* message;
    };
    const Case cases[] = {
        {"no source", [&] { processor->apply(nullptr, screen.getTarget()); },
         "PostProcessor::apply: no source texture to process"},
        {"no renderer",
         [&]
         {
             // Takes the renderer away for this scope. The destructor brings it back even when
             // apply throws, so the next case starts with a renderer again.
             ScopedRendering none(nullptr);
             processor->apply(source.get(), screen.getTarget());
         },
         "PostProcessor::apply: no Rendering object to draw with"},
        {"no renderer to make one",
         [&]
         {
             ScopedRendering none(nullptr);
             // The expected message names BloomPass because the constructor builds its bloom pass
             // straight away, and the missing renderer is noticed there.
             PostProcessor another;
         },
         "BloomPass: no Rendering object to draw with"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GLCallRecorder recorder;
        // Stays in place when the step throws nothing, so the comparison with the message then
        // fails. An exception of another type is not caught below and makes GoogleTest fail the
        // test.
        std::string error = "no error";
        try
        {
            c.step();
        }
        catch (const std::runtime_error& caught)
        {
            error = caught.what();
        }
        EXPECT_EQ(error, c.message);
        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    }
}
