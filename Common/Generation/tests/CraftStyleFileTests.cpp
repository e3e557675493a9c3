/*
 * Tests how a style is loaded from an XML file: return codes, report text, log lines and the
 * cache. Each test gets its own folder and log from the fixture, and smallShip builds in code the
 * style that small-ship.xml must give. Between loads the tests delete or overwrite the file, so
 * the result of the next load tells whether it came from the disk or from the cache. The code is 0
 * for success, 1 when no root node is found and 2 for the style that breaks the child limits.
 */
#include "Generation/CraftStyle.h"

#include "Persistence/FileHelpers.h"
#include "Persistence/tests/LogCapture.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/tests/TemporaryFolder.h"

#include "StyleTesting.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;

namespace
{

const fs::path fixtures = fs::path(VANTREL_SOURCE_DIR) / "Common/Generation/tests/styles";

// The cache lives as long as the process, so every test works on paths of
// its own temporary folder, which no other test can have cached.
class CraftStyleFile : public ::testing::Test
{
protected:
    // Tests work on a copy because they remove and overwrite files, which must not reach the
    // fixtures.
    fs::path copyFixture(const std::string& name)
    {
        const fs::path target = folder / name;
        fs::copy_file(fixtures / name, target);
        return target;
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next load.
    void writeText(const fs::path& path, const std::string& text) { std::ofstream(path.string()) << text; }

    std::string loading(const fs::path& path) const { return "Loading xml file: " + quotedPath(path); }

    // Must stay ahead of log: members are built in this order and destroyed in reverse, so the
    // folder exists before the log file in it is opened and outlives the capture.
    TemporaryFolder folder;
    LogCapture log{folder / "test.log"};
};

// Has to match small-ship.xml value for value; a change to one needs the same change in the other.
CraftStyle smallShip()
{
    CraftStyle style;
    style.createEngines = true;
    CraftStyleNode root = styleNode("root", 0, 4);
    root.minChildren = 1;
    root.color = Color(0xff9ab0c8u);
    root.sizeFrom = {2, 1, 4};
    root.sizeTo = {3, 1.5f, 6};
    AttachRule engines = ruleTo(1, 3, 1);
    engines.maxNumber = 2;
    engines.noIntersection = true;
    engines.directions = {{{0, 0, -1}, {0, 0, -0.5f}}};
    AttachRule wings = ruleTo(2, 1, 0);
    wings.maxNumber = 2;
    wings.mirrorDirection = 0;
    wings.directions = {{{1, 0, -0.5f}, {1, 0, 0.5f}}, {{1, -0.25f, 0}, {1, 0.25f, 0}}};
    // Copies both rules, so they have to be complete by now; later changes to engines or wings
    // would not reach the root.
    root.rules = {engines, wings};

    CraftStyleNode engine = styleNode("engine", 1);
    engine.type = 3;
    engine.maxRepetitions = 2;
    engine.color = Color(0xff404040u);
    engine.look = Direction(DirectionType::NegativeZ);
    engine.sizeFrom = glm::vec3(0.5f);
    engine.sizeTo = glm::vec3(1);
    engine.parentSizeFactor = {0.25f, 0.25f, 0};

    CraftStyleNode wing = styleNode("wing", 2);
    wing.type = 8;
    wing.maxRepetitions = 1;
    wing.color = Color(0xffc8c8c8u);
    wing.look = Direction(DirectionType::PositiveX);
    wing.sizeFrom = {2, 0.2f, 1};
    wing.sizeTo = {4, 0.3f, 2};
    wing.parentSizeFactor = {0, 0, 0.5f};

    style.nodes = {root, engine, wing};
    return style;
}

} // namespace

TEST_F(CraftStyleFile, AValidFileIsReadOnceAndThenCopiedFromTheCache)
{
    const fs::path path = copyFixture("small-ship.xml");
    CraftStyle first;
    std::string report = "untouched";
    EXPECT_EQ(first.loadFromFile(path, &report, true), 0);
    EXPECT_EQ(first, smallShip());
    EXPECT_EQ(report, "untouched");

    // With the file gone, the loads below can only succeed from the cache.
    fs::remove(path);
    CraftStyle second = richStyle();
    EXPECT_EQ(second.loadFromFile(path, &report, true), 0);
    EXPECT_EQ(second, smallShip()) << "the cached nodes and flags replace the style's";
    EXPECT_EQ(CraftStyle(path), smallShip());
    EXPECT_EQ(CraftStyle(path.string()), smallShip());
    // Four loads but a single line: only the first one opened the file.
    EXPECT_THAT(log.lines(), ElementsAre(loading(path)));
}

TEST_F(CraftStyleFile, AMissingFileIsLoggedAndRefusedWithTheReport)
{
    const fs::path path = folder / "missing.xml";
    CraftStyle style;
    std::string report;
    EXPECT_EQ(style.loadFromFile(path, &report, true), 1);
    EXPECT_EQ(report, "no root node was found\n");
    // A null report is accepted, and the return code stays the same.
    EXPECT_EQ(style.loadFromFile(path, nullptr, true), 1);
    // The constructor has no return code, so it throws the report text as its message.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { CraftStyle{path}; }), "no root node was found\n");

    const std::string notValid = "CraftStyle: error: style " + path.string() + " is not valid";
    const std::string notFound = "Xml file not found: " + quotedPath(path);
    const std::vector<std::string> attempt = {loading(path), notFound, notValid, "no root node was found", ""};
    std::vector<std::string> three;
    // One round for each attempt above, two loads and one constructor, which makes 15 lines.
    for (int i = 0; i < 3; ++i)
        three.insert(three.end(), attempt.begin(), attempt.end());
    EXPECT_EQ(log.lines(), three) << "failures are read again on every attempt";
}

TEST_F(CraftStyleFile, AnInvalidStyleKeepsWhatWasReadAndIsNotCached)
{
    const fs::path path = folder / "style.xml";
    // Asks for at least one child but has no rule to attach one, which breaks two checks at once;
    // both must appear in the report.
    writeText(path, "<style><node name=\"root\"><specifics minChildren=\"1\"/></node></style>");
    CraftStyle style;
    std::string report;
    EXPECT_EQ(style.loadFromFile(path, &report, true), 2);
    EXPECT_EQ(report, "node root: no children can be attached although minChildren is > 0\n"
                      "node root: minChildren > maxChildren\n");
    // Asserted because the next line reads the first node.
    ASSERT_EQ(style.nodes.size(), 1u);
    EXPECT_EQ(style.nodes[0].minChildren, 1u);

    // Puts a valid file at the same path: if the failed style had been cached, the next load would
    // return that one.
    fs::copy_file(fixtures / "small-ship.xml", path, fs::copy_options::overwrite_existing);
    CraftStyle mended;
    EXPECT_EQ(mended.loadFromFile(path, nullptr, true), 0);
    EXPECT_EQ(mended, smallShip());
}

TEST_F(CraftStyleFile, WithoutTheCacheNothingIsTakenFromItOrPutIntoIt)
{
    const fs::path uncached = copyFixture("small-ship.xml");
    CraftStyle style;
    EXPECT_EQ(style.loadFromFile(uncached, nullptr, false), 0);
    fs::remove(uncached);
    // This load may use the cache, so it would succeed if the uncached load had left an entry.
    EXPECT_EQ(CraftStyle().loadFromFile(uncached, nullptr, true), 1) << "nothing was cached";

    const fs::path cached = folder / "cached.xml";
    fs::copy_file(fixtures / "small-ship.xml", cached);
    EXPECT_EQ(CraftStyle().loadFromFile(cached, nullptr, true), 0);
    // Makes disk and cache differ after the entry was stored, so that the two loads below show
    // which source each one used.
    writeText(cached, "<style><node name=\"root\"/></style>");
    CraftStyle fresh;
    EXPECT_EQ(fresh.loadFromFile(cached, nullptr, false), 0);
    EXPECT_EQ(fresh.nodes, std::vector<CraftStyleNode>{styleNode("root", 0)}) << "the disk was read";
    EXPECT_EQ(CraftStyle(cached), smallShip()) << "and the cache kept its entry";
}

TEST_F(CraftStyleFile, MalformedXmlFailsNamingTheFileAndIsNotCached)
{
    const fs::path path = folder / "broken.xml";
    writeText(path, "<style>\n<node name=\"root\">\n</style>\n");
    try
    {
        CraftStyle{path};
        // Ends the test when no exception comes; one of another type is not caught below and fails
        // the test as well.
        FAIL() << "a malformed file was read";
    }
    catch (const boost::property_tree::xml_parser_error& error)
    {
        EXPECT_EQ(error.filename(), path.string());
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the path and an opening bracket.
        EXPECT_EQ(std::string(error.what()).rfind(path.string() + "(", 0), 0u) << error.what();
    }
    // Mends the file at the same path; the load below succeeds only if the failure left nothing in
    // the cache.
    writeText(path, "<style><node name=\"root\"/></style>");
    EXPECT_EQ(CraftStyle(path).nodes.size(), 1u);
}
