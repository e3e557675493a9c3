/*
 * Writes stage and include files into a temporary folder, runs them through Shader::loadSource and
 * compares the resulting text, the thrown message and the console output with what is expected.
 * The resource manager keeps the text of a file it has read, and no test here clears it, so a case
 * that needs other text uses a file name of its own. A refused or missing include is both thrown
 * and written to the console; running out of expansion passes is only thrown. The version parser
 * is tested apart from files.
 */
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"

#include "Persistence/FileHelpers.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = boost::filesystem;

namespace
{

const char* const tooManyIncludes = "Too many #include statements in shader, maybe you have a circular dependency?";

// Stage and included files in a folder of their own, inside the data folder
// as included files must be.
class ShaderSourceFolder
{
public:
    fs::path write(const std::string& name, const std::string& text) const
    {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        writeFile(path, text);
        return path;
    }

    fs::path operator/(const std::string& name) const { return folder / name; }

private:
    TemporaryFolder folder{"data"};
};

std::string repeatedInclude(const std::string& name, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "#include \"" + name + "\"\n";
    return text;
}

} // namespace

TEST(ShaderSource, ShaderFilesLieInTheDataFolder)
{
    EXPECT_EQ(Shader::getShaderPath("PostProcessing/blurX.frag"),
              fs::path("data") / "shaders" / "PostProcessing/blurX.frag");
}

// Expansion runs on the define lines and the file text together, and the pattern knows nothing of
// comments or line starts. That is why a directive is pasted from a define line or behind "//"
// too.
TEST(ShaderSource, PutsTheDefineLinesInFrontAndPastesIncludedFiles)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> defines;
        std::string text;
        std::string expected;
    };
    // part.glsl has no line end, so the one after a directive stays: two directives on two lines
    // give two lines of PART. Without a closing character the pattern does not match and the text
    // passes unchanged.
    const Case cases[] = {
        {"define lines", {"A", "B", "C"}, "T", "A\nB\nC\nT"},
        {"no define lines", {}, "T", "T"},
        {"one empty define line", {""}, "T", "\nT"},
        {"text around a directive stays on its line",
         {},
         "a = 1; #include \"part.glsl\" b = 2;\n",
         "a = 1; PART b = 2;\n"},
        {"spaces inside a directive", {}, "#  include   <part.glsl>", "PART"},
        // The opening and closing characters are not paired.
        {"mixed quote characters", {}, "#include <part.glsl\"", "PART"},
        {"identical directives", {}, "#include \"part.glsl\"\n#include \"part.glsl\"\n", "PART\nPART\n"},
        {"a directive among the define lines", {"#include \"part.glsl\""}, "T", "PART\nT"},
        {"a directive in a comment", {}, "// #include \"part.glsl\"\n", "// PART\n"},
        {"an unfinished directive", {}, "#include \"part.glsl", "#include \"part.glsl"},
    };
    ShaderSourceFolder folder;
    folder.write("part.glsl", "PART");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shader::loadSource(folder.write(std::string(c.name) + ".frag", c.text), c.defines), c.expected);
    }
}

// The folder is taken once from the stage's path. Text pasted from Inner/first.glsl asks for
// second.glsl, which is looked up in PostProcessing, not in Inner; three files of that name with
// different texts tell which one was taken.
TEST(ShaderSource, ResolvesEveryDirectiveInTheStageFilesFolder)
{
    ShaderSourceFolder folder;
    const fs::path stage = folder.write("PostProcessing/blurX.frag", "#include \"Inner/first.glsl\"\n");
    folder.write("PostProcessing/Inner/first.glsl", "first #include \"second.glsl\"");
    folder.write("PostProcessing/second.glsl", "beside the stage");
    folder.write("PostProcessing/Inner/second.glsl", "beside the pasted file");
    folder.write("second.glsl", "in the parent folder");

    EXPECT_EQ(Shader::loadSource(stage, {}), "first beside the stage\n");
}

// The missing name stands in helper.glsl, but once that is pasted only the stage's path is known,
// so the message names the stage.
TEST(ShaderSource, AMissingIncludedFileNamesTheStageFile)
{
    ShaderSourceFolder folder;
    // Quotes and ampersands inside a quoted path are marked with "&".
    const fs::path stage = folder.write("odd\"name&/stage.vert", "#include \"helper.glsl\"\n");
    folder.write("odd\"name&/helper.glsl", "#include \"missing.glsl\"\n");
    // The folder odd"name& is shown as odd&"name&&: one "&" goes before the quote and one before
    // the ampersand.
    const std::string expected = "File \"" + (folder / "odd&\"name&&").string() +
                                 "/missing.glsl\" included in file \"" + (folder / "odd&\"name&&").string() +
                                 "/stage.vert\" not found.";

    std::string error;
    const std::string console =
        outputOf([&] { error = errorOf<std::runtime_error>([&] { Shader::loadSource(stage, {}); }); });

    EXPECT_EQ(error, expected);
    EXPECT_EQ(console, expected + "\n");
}

TEST(ShaderSource, AnIncludedFileOutsideTheDataFolderOrNoRegularFileIsRefusedUnread)
{
    // "/dev/zero" grew the source past gigabytes, a FIFO blocked the start.
    ShaderSourceFolder folder;
    const TemporaryFolder outside;
    writeFile(outside / "outside.glsl", "secret");
    // The link itself lies in the data folder; the refusal shows that its target is what counts.
    fs::create_symlink(outside / "outside.glsl", folder / "linked.glsl");
    ASSERT_EQ(mkfifo((folder / "fifo.glsl").c_str(), 0600), 0);
    const fs::path large = folder.write("large.glsl", "");
    // One byte above the limit of 16,777,216.
    fs::resize_file(large, (std::uintmax_t(16) << 20) + 1); // sparse: costs no disk space
    folder.write("exact.glsl", std::string(1000, ' ') + "fits");
    // A directive's name is appended to the stage's folder, so the device has to be written as a
    // relative path that climbs out of it.
    const std::string devZero = fs::relative("/dev/zero", folder / "").string();
    struct Case
    {
        std::string directive;
        std::string reason; // "" when the file is pasted
    };
    const Case cases[] = {
        {devZero, "not a regular file"},
        {"fifo.glsl", "not a regular file"},
        {"linked.glsl", "outside \"data/\""},
        {fs::relative(outside / "outside.glsl", folder / "").string(), "outside \"data/\""},
        {"large.glsl", "larger than 16 MiB"},
        {"exact.glsl", ""},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.directive);
        // A stage of its own each time: the resource manager keeps what it read.
        const fs::path stage =
            folder.write("stage" + std::to_string(++number) + ".frag", "#include \"" + c.directive + "\"\n");
        std::string error;
        std::string source;
        // Opening the FIFO or reading the device to its end would not return, so each load is
        // given five seconds.
        const Watchdog watchdog("loadSource of " + c.directive, std::chrono::seconds(5));
        const std::string console =
            outputOf([&] { error = errorOf<std::runtime_error>([&] { source = Shader::loadSource(stage, {}); }); });
        if (c.reason.empty())
        {
            EXPECT_EQ(error, "");
            EXPECT_EQ(source.substr(1000), "fits\n");
            continue;
        }
        // The path is shown as joined, with its ".." steps left in.
        const std::string expected = "File " + quotedPath(folder / c.directive) + " included in file " +
                                     quotedPath(stage) + " refused: " + c.reason + ".";
        EXPECT_EQ(error, expected);
        EXPECT_EQ(console, expected + "\n");
    }
}

// The stage file goes straight to the resource manager; the data folder check, whose messages name
// an including file, is for included files.
TEST(ShaderSource, AMissingStageFileFailsWithTheResourceManagersError)
{
    ShaderSourceFolder folder;
    const std::string error = errorOf<std::runtime_error>([&] { Shader::loadSource(folder / "none.vert", {"A"}); });
    EXPECT_EQ(error.rfind("File does not exist: ", 0), 0u) << error;
}

// The budget is 102 passes, and a pass that finds nothing uses one too. With 100 directives, pass
// 101 finds none and returns with 1 left; with 101 directives, pass 102 finds none but brings the
// budget to 0 and throws.
TEST(ShaderSource, ExpandsAtMostOneHundredDirectives)
{
    struct Case
    {
        const char* name;
        int directivesInPastedFile;
        std::string error;
    };
    const Case cases[] = {
        // The stage file's own directive counts too.
        {"100 in all", 99, ""},
        {"101 in all", 100, tooManyIncludes},
    };
    ShaderSourceFolder folder;
    folder.write("leaf.glsl", "x");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Files of their own: the resource manager keeps what it read.
        const std::string many = std::string(c.name) + ".glsl";
        folder.write(many, repeatedInclude("leaf.glsl", c.directivesInPastedFile));
        const fs::path stage = folder.write(std::string(c.name) + ".vert", "#include \"" + many + "\"");
        std::string source;
        EXPECT_EQ(errorOf<std::runtime_error>([&] { source = Shader::loadSource(stage, {}); }), c.error);
        if (c.error.empty())
        {
            std::string expected;
            for (int i = 0; i < c.directivesInPastedFile; ++i)
                expected += "x\n";
            EXPECT_EQ(source, expected);
        }
    }
}

// A pass replaces the one directive with a comment line and the same directive, so the text grows
// by a line per pass until pass 102 throws. This error does not go through refuseShaderInclude,
// hence the empty console.
TEST(ShaderSource, AFileThatIncludesItselfExhaustsTheBudgetQuietly)
{
    ShaderSourceFolder folder;
    const fs::path stage = folder.write("stage.frag", "#include \"loop.glsl\"");
    folder.write("loop.glsl", "// again\n#include \"loop.glsl\"");

    std::string error;
    const std::string console =
        outputOf([&] { error = errorOf<std::runtime_error>([&] { Shader::loadSource(stage, {}); }); });

    EXPECT_EQ(error, tooManyIncludes);
    EXPECT_EQ(console, "");
}

// The pattern is matched against the whole source; a matcher that recursed per
// character would overflow the stack on a text of this length.
TEST(ShaderSource, ExpandsDirectivesInLongSources)
{
    ShaderSourceFolder folder;
    std::string filler;
    // At least 1 MiB of lines. Their #include is followed by a word, not by a quote or "<", so
    // none of them is a directive.
    while (filler.size() < (1u << 20))
        filler += "    color += texture(diffuseTexture, uv * 0.5) * weight; // #include is spelled out here\n";
    folder.write("part.glsl", "PART");
    // The filler behind the directive makes the greedy start of the pattern back up across 1 MiB
    // before it matches; the next pass has to go through the whole text to find no match.
    const fs::path stage = folder.write("long.frag", filler + "#include \"part.glsl\"\n" + filler);

    EXPECT_EQ(Shader::loadSource(stage, {}), filler + "PART\n" + filler);
}

// The part after the point is added as a plain number, so "4.6" gives 406 and not 460. Reading
// stops at the first character that does not fit: "4.50 vendor text" gives 450, while "4" has no
// minor part and gives 400.
TEST(ShaderSource, ReadsTheVersionAsMajorTimesHundredPlusMinor)
{
    struct Case
    {
        const char* text;
        int version;
    };
    const Case cases[] = {
        {"3.30", 330}, {"1.20", 120}, {"4.6", 406}, {"4.50 vendor text", 450}, {"no digits", 0}, {"", 0}, {"4", 400},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shader::parseShaderVersion(c.text), c.version);
    }
    // The test context offers the high shader level.
    EXPECT_GT(Shader::getMaxShaderVersion(), 329);
}
