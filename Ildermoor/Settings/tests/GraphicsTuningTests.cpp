/*
 * Checks how settings travel between client.ini and the members of GraphicsTuning. Construction
 * counts as a start of the program: it reads the file or creates it from the defaults. load()
 * reads the file over the current members and writes the result back when the text would differ,
 * while save() writes the members as they are and throws when it cannot. A test typically prepares
 * the file in the fixture's folder, triggers one of these steps, then compares members, file text
 * and the captured log lines.
 */
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Persistence/tests/LogCapture.h"
#include "SettingsTesting.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <ctime>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = boost::filesystem;

namespace
{

// The version block that load() accepts as current and that is also written back, so it serves
// both as input and as expected text.
const std::string currentVersion = "[Version]\nMajor=0\nMinor=8\nPatch=6\n";

// The section names of an INI text, in the order they appear.
std::vector<std::string> sectionsOf(const std::string& text)
{
    std::vector<std::string> sections;
    std::istringstream lines(text);
    // The brackets are cut off by position: "[Fog]" has 5 characters, so substr(1, 3) gives "Fog".
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '[')
            sections.push_back(line.substr(1, line.size() - 2));
    return sections;
}

// One section's lines from its header to the next one.
std::string sectionText(const std::string& text, const std::string& name)
{
    // Brackets and line end belong to the search text, so a key or value with the same name does
    // not match. A missing section gives "", which fails a comparison instead of throwing.
    const std::size_t start = text.find("[" + name + "]\n");
    if (start == std::string::npos)
        return "";
    // The match is the line end before the next header, and the + 1 keeps that line end. In
    // "[A]\nx=1\n[B]\n" it is found at 7, so 8 characters are returned: "[A]\nx=1\n". The last
    // section runs to the end of the text.
    const std::size_t end = text.find("\n[", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

class GraphicsTuningTest : public ::testing::Test
{
protected:
    // Must be declared before the log, whose path is taken from it. Members are destroyed in
    // reverse order, so the log goes before the folder does.
    SettingsFolderForTest folder;
    LogCapture log{folder.temporary() / "test.log"};
};

} // namespace

TEST_F(GraphicsTuningTest, WithoutAFileTheDefaultsAreWrittenWithTheProgramsVersion)
{
    // Constructing the object is enough to create the file; the test calls neither load() nor
    // save().
    const GraphicsTuning tuning;

    const std::string file = folder.read("client.ini");
    EXPECT_THAT(sectionsOf(file),
                ElementsAre("Version", "Graphics", "Background", "Lighting", "Fog", "Controls", "Iron", "Titanium",
                            "Devoriv", "Doredir", "Dizovo", "Divaroz", "Vantrel"));
    EXPECT_EQ(sectionText(file, "Version"), currentVersion);
    // Floats are written with up to nine significant digits, which is enough to read back the
    // identical float: 0.15f appears as 0.150000006.
    EXPECT_EQ(sectionText(file, "Titanium"), "[Titanium]\nminReflectivity=0.150000006\nmaxReflectivity=0.400000006\n"
                                             "glossyness=500\nspecularity=1\n");
    EXPECT_EQ(sectionText(file, "Lighting"), "[Lighting]\nLightMinValue=0.300000012\nLightMaxValue=1.20000005\n"
                                             "LightAmbient=0.075000003\n");
    EXPECT_THAT(sectionText(file, "Graphics"), ::testing::StartsWith("[Graphics]\nGamma=1\nShaderVersion=120\n"));
    EXPECT_THAT(sectionText(file, "Graphics"), HasSubstr("\nCameraRelativeDisplacementRight3rd=0\n"));
    EXPECT_EQ(sectionText(file, "Controls"), "[Controls]\nMouseSensitivity=1\n");
    // The material vectors hold one entry per tier in the order of the file's sections: index 0 is
    // Iron, 1 is Titanium and 6 is Vantrel.
    EXPECT_EQ(tuning.glossyness, (std::vector<float>{150, 500, 500, 1500, 750, 250, 1000}));
    EXPECT_EQ(tuning.minReflectivity[6], 0.25f);
    EXPECT_EQ(tuning.specularity[0], 0.75f);
}

TEST_F(GraphicsTuningTest, WhereNoFileWasReadNoOldVersionIsBlamed)
{
    // Every first start logged "Old client.ini version 0.0 detected", as if
    // a file had been read.
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> make; // what stands at client.ini
    };
    const fs::path elsewhere = folder.temporary() / "elsewhere";
    const Case cases[] = {
        {"no file", [](const fs::path&) {}},
        {"a link to a file not made yet",
         [&](const fs::path& path) { fs::create_symlink(elsewhere / "client.ini", path); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path path = folder.file("client.ini");
        // Clears what an earlier case may have left behind the link, so that the link points at
        // nothing again.
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        // Removing a symbolic link removes the link itself, never its target, which is why the
        // target is handled separately.
        fs::remove(path);
        c.make(path);
        std::optional<GraphicsTuning> tuning;
        tuning.emplace(); // a start

        // The start has written a file by now, so the initial state is set up again for the
        // reload. Removing a path that does not exist is no error, which lets the case without a
        // link pass through here too.
        fs::remove(elsewhere / "client.ini");
        fs::remove(path);
        c.make(path);
        tuning->load(); // Ctrl+F5

        EXPECT_THAT(log.lines(), Not(Contains(HasSubstr("Old client.ini version"))));
        // Reading the path follows a link, so this holds whether the text is in client.ini itself
        // or in the link's target.
        EXPECT_EQ(sectionText(readWholeFile(path), "Version"), currentVersion);
    }
}

TEST_F(GraphicsTuningTest, AFileOlderThanTheProgramIsIgnoredAndRewritten)
{
    struct Case
    {
        std::string version;
        std::string logged; // "" when the file is read
    };
    // A missing or unconvertible part counts as 0, so Minor=eight is logged as 0.0.6, and a patch
    // of 0 is left out of the logged text. The ignored versions have to come first: a file that is
    // read without material sections sets those values to 0 and writes them back, and the next
    // start would then not find the 500 checked below.
    const Case cases[] = {
        {"Major=0\nMinor=8\nPatch=5\n", "0.8.5"},
        {"Major=0\nMinor=8\nPatch=0\n", "0.8"},
        {"Major=0\nMinor=8\n", "0.8"},
        {"Major=0\nMinor=eight\nPatch=6\n", "0.0.6"},
        {"Major=0\nMinor=8\nPatch=6\n", ""},
        {"Major=0\nMinor=9\nPatch=0\n", ""},
        {"Major=1\nMinor=0\nPatch=0\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        GraphicsTuning tuning;
        // Three distinct values tell the outcomes apart: 0.5 is the member's, 0.25 the file's and
        // 0.7 the default.
        tuning.BloomThreshold = 0.5f;
        folder.write("client.ini", "[Version]\n" + c.version + "[Graphics]\nBloomThreshold=0.25\n");
        // The log grows across the cases, so only the lines added after this point belong to the
        // reload.
        const std::size_t linesBefore = log.lines().size();

        tuning.load();

        const std::vector<std::string> lines = log.lines();
        const std::vector<std::string> newLines(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end());
        const std::string file = folder.read("client.ini");
        // Holds for newer files as well: 0.9.0 and 1.0.0 are read, then written back as 0.8.6.
        EXPECT_EQ(sectionText(file, "Version"), currentVersion);
        if (c.logged.empty())
        {
            EXPECT_EQ(tuning.BloomThreshold, 0.25f);
            EXPECT_THAT(newLines, Not(Contains(HasSubstr("Old client.ini version"))));
            EXPECT_THAT(file, HasSubstr("\nBloomThreshold=0.25\n"));
        }
        else
        {
            // Ignored means untouched: the value set before the reload stays,
            // and so do the material entries the file does not have.
            EXPECT_EQ(tuning.BloomThreshold, 0.5f);
            EXPECT_EQ(tuning.glossyness[1], 500.0f);
            EXPECT_THAT(newLines, Contains("Old client.ini version " + c.logged +
                                           " detected. Self: Beta 0.8.6 r4847. Ignoring."));
            EXPECT_THAT(file, HasSubstr("\nBloomThreshold=0.5\n"));
        }
    }
}

TEST_F(GraphicsTuningTest, ACurrentFileReadsOverTheMembersAndLosesUnknownKeys)
{
    GraphicsTuning tuning;
    // Gamma is absent from the file below. With 2 instead of the default 1, the check can tell a
    // kept member from one reset to its default.
    tuning.Gamma = 2.0f;
    folder.write("client.ini", currentVersion +
                                   "[Graphics]\nShadowCastRange=250\nOwnShadowMapSize=two\nBloomPasses=2.5\nfoo=1\n"
                                   "HiResAOSamples=96\n[Fog]\nDust3Nebulas=12\n[Foreign]\nkey=value\n"
                                   "[Iron]\nminReflectivity=0.5\nglossyness=much\n");
    tuning.load();

    EXPECT_EQ(tuning.ShadowCastRange, 250.0f);
    EXPECT_EQ(tuning.HiResAOSamples, 96u);
    EXPECT_EQ(tuning.Dust3Nebulas, 12u);
    // Missing or unconvertible scalars keep what they had.
    EXPECT_EQ(tuning.OwnShadowMapSize, 1024u);
    // 2.5 is refused as a whole and not cut to 2, so the 3 stays and is also what is written back.
    EXPECT_EQ(tuning.BloomPasses, 3);
    EXPECT_EQ(tuning.Gamma, 2.0f);
    // Missing or unconvertible material values become 0.
    EXPECT_EQ(tuning.minReflectivity[0], 0.5f);
    EXPECT_EQ(tuning.glossyness[0], 0.0f);
    EXPECT_EQ(tuning.maxReflectivity[1], 0.0f);

    // The file is rewritten from the members, so refused values are replaced by the kept ones, and
    // keys or sections without a member disappear.
    const std::string file = folder.read("client.ini");
    EXPECT_THAT(file, HasSubstr("\nBloomPasses=3\n"));
    EXPECT_THAT(file, HasSubstr("\nGamma=2\n"));
    // The zeros given to a missing material section reach the file too, so the former Titanium
    // values are gone from both.
    EXPECT_EQ(sectionText(file, "Titanium"),
              "[Titanium]\nminReflectivity=0\nmaxReflectivity=0\nglossyness=0\nspecularity=0\n");
    EXPECT_THAT(file, Not(HasSubstr("foo")));
    EXPECT_THAT(sectionsOf(file), Not(Contains("Foreign")));
}

TEST_F(GraphicsTuningTest, AWrittenFileReadsBackTheSameMembers)
{
    GraphicsTuning written;
    written.BackgroundMaxDarkNebulasPerType = 9;
    // 0.1 and 0.35 have no exact binary form, so the exact comparisons below also test that enough
    // digits are written.
    written.LightAmbient = 0.1f;
    written.Dust2FogAlpha = 0.35f;
    written.ShaderVersion = 330;
    written.InstancedObjectShadows = false;
    written.AOWorkerThreads = 4u;
    written.TesselationSize = 0.75f;
    written.InstancingLODDistance = 99.5f;
    written.specularity[3] = 2.5f;
    written.save();
    const std::string file = folder.read("client.ini");

    // A new object begins with the defaults, so the changed values can only come from the file.
    GraphicsTuning read;

    EXPECT_EQ(read.BackgroundMaxDarkNebulasPerType, 9u);
    EXPECT_EQ(read.LightAmbient, 0.1f);
    EXPECT_EQ(read.Dust2FogAlpha, 0.35f);
    EXPECT_EQ(read.ShaderVersion, 330);
    EXPECT_FALSE(read.InstancedObjectShadows);
    EXPECT_EQ(read.AOWorkerThreads, 4u);
    EXPECT_EQ(read.TesselationSize, 0.75f);
    EXPECT_EQ(read.InstancingLODDistance, 99.5f);
    EXPECT_EQ(read.specularity, written.specularity);
    // Starting from a current, complete file leaves its text unchanged.
    EXPECT_EQ(folder.read("client.ini"), file);
}

TEST_F(GraphicsTuningTest, SavingRestoresOneMaterialEntryPerTier)
{
    GraphicsTuning tuning;
    // One vector is made too short and the other too long, 2 and 8 entries for seven tiers. save()
    // brings both back to 7 in the object itself, filling with 0 and dropping the surplus, so
    // Vantrel, the last tier, is written with specularity 0.
    tuning.specularity.resize(2);
    tuning.glossyness.push_back(5.0f);

    tuning.save();

    EXPECT_EQ(tuning.specularity.size(), 7u);
    EXPECT_EQ(tuning.glossyness.size(), 7u);
    EXPECT_THAT(sectionText(folder.read("client.ini"), "Vantrel"), HasSubstr("\nspecularity=0\n"));
}

TEST_F(GraphicsTuningTest, TheInstanceIsOneObject)
{
    // Equal addresses mean that callers share one set of members, so a reload through one
    // reference is seen through the other.
    EXPECT_EQ(&GraphicsTuning::instance(), &GraphicsTuning::instance());
}

TEST_F(GraphicsTuningTest, AReloadIntoAReadOnlyFolderKeepsTheFileAndSaysWhyInALineWhileASaveThrows)
{
    // The reload's write-back threw, which ended the game at Ctrl+F5 and its
    // start when the file could not be written.
    GraphicsTuning tuning;
    // A key to drop, so that the reload has to write.
    folder.write("client.ini", folder.read("client.ini") + "[Foreign]\nkey=value\n");
    // Taken after the extra section was added, so the last check also shows that the section is
    // still there.
    const std::string before = folder.read("client.ini");

    const std::optional<std::string> reloadError = errorInReadOnlyFolder(folder,
                                                                         [&]
                                                                         {
                                                                             tuning.load();
                                                                             Logger::getInstance().flush();
                                                                         });
    const std::optional<std::string> saveError = errorInReadOnlyFolder(folder, [&] { tuning.save(); });

    // An empty optional means that the read-only folder could not be set up, which is different
    // from the text "no error" for a call that did not throw.
    if (!reloadError || !saveError)
        GTEST_SKIP() << "needs root and a mount namespace of its own";
    EXPECT_EQ(*reloadError, "no error");
    EXPECT_THAT(log.lines(), Contains(AllOf(StartsWith("Could not write back client.ini: "),
                                            HasSubstr(folder.file("client.ini").string()))));
    EXPECT_THAT(*saveError, HasSubstr(folder.file("client.ini").string()));
    EXPECT_EQ(folder.read("client.ini"), before);
}

TEST_F(GraphicsTuningTest, AReloadLeavesAFileAloneThatHoldsWhatItWouldWrite)
{
    GraphicsTuning tuning;
    const fs::path file = folder.file("client.ini");
    const std::time_t longAgo = 946684800; // 2000-01-01
    // File times are compared in whole seconds, so a rewrite right after the start could go
    // unnoticed. With a time far in the past, a write becomes visible even if the text is the
    // same.
    fs::last_write_time(file, longAgo);

    tuning.load();
    EXPECT_EQ(fs::last_write_time(file), longAgo);

    tuning.BloomThreshold = 0.5f;
    // The file still holds 0.7, which replaces the 0.5 in memory before the texts are compared, so
    // there is nothing to write.
    tuning.load();
    EXPECT_EQ(fs::last_write_time(file), longAgo);
    EXPECT_EQ(tuning.BloomThreshold, 0.7f);

    folder.write("client.ini", folder.read("client.ini") + "[Foreign]\nkey=value\n");
    // The write above has set the time to now, so it is put back before the reload that must
    // change it.
    fs::last_write_time(file, longAgo);
    tuning.load();
    EXPECT_NE(fs::last_write_time(file), longAgo);
    EXPECT_THAT(sectionsOf(folder.read("client.ini")), Not(Contains("Foreign")));
}

TEST_F(GraphicsTuningTest, NegativeCountsAndNumbersThatAreNotFiniteKeepTheMemberWithALogLine)
{
    GraphicsTuning tuning;
    folder.write("client.ini", currentVersion +
                                   "[Graphics]\nAOWorkerThreads=-1\nOwnShadowMapSize=-4096\nBloomPasses=-2\n"
                                   "TesselationSize=nan\nShadowRange=inf\n[Iron]\nglossyness=-inf\n");
    tuning.load();

    // Converted to a 32-bit unsigned number, -1 would wrap to 4294967295 threads, so the sign has
    // to be caught before the conversion.
    EXPECT_EQ(tuning.AOWorkerThreads, 2u);
    EXPECT_EQ(tuning.OwnShadowMapSize, 1024u);
    // A signed number may be negative, as before.
    EXPECT_EQ(tuning.BloomPasses, -2);
    EXPECT_EQ(tuning.TesselationSize, 1.0f);
    EXPECT_EQ(tuning.ShadowRange, 500.0f);
    // An unconvertible material value is 0, as a missing one.
    EXPECT_EQ(tuning.glossyness[0], 0.0f);
    // Asks only that these lines are present, in whatever order and among others.
    EXPECT_THAT(log.lines(), ::testing::IsSupersetOf({
                                 "Ignoring Graphics.AOWorkerThreads=-1 in client.ini: a count cannot be negative",
                                 "Ignoring Graphics.OwnShadowMapSize=-4096 in client.ini: a count cannot be negative",
                                 "Ignoring Graphics.TesselationSize=nan in client.ini: not a finite number",
                                 "Ignoring Graphics.ShadowRange=inf in client.ini: not a finite number",
                                 "Ignoring Iron.glossyness=-inf in client.ini: not a finite number",
                             }));
}

TEST_F(GraphicsTuningTest, AFileTheUserMayNotReadIsKeptAndTheStartGoesOn)
{
    // Permission bits do not stop root from reading.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000, so the start could not fail to read it";
    // The write-back could not copy such a file aside and threw, which ended
    // the game's start.
    const std::string text = currentVersion + "[Graphics]\nGamma=1.5\n";
    folder.write("client.ini", text);
    const fs::path path = folder.file("client.ini");
    fs::permissions(path, fs::no_perms);

    // Declared outside the macro so that the object outlives the check and its members can be
    // examined.
    std::optional<GraphicsTuning> tuning;
    EXPECT_NO_THROW(tuning.emplace());

    // The test itself has to read the file again, so access is restored first.
    fs::permissions(path, fs::owner_read | fs::owner_write);
    EXPECT_EQ(folder.read("client.ini"), text);
    // The file says 1.5, so the default 1 shows that nothing was taken from it.
    EXPECT_EQ(tuning->Gamma, 1.0f);
    EXPECT_THAT(log.lines(), Contains("Could not read " + quotedPath(path) +
                                      ": Permission denied; the file is kept and the defaults stay"));
}
