/*
 * Checks saving and loading of property trees and of XmlSerializable objects through real files in
 * a temporary folder. The fixture gives each test its own folder, log and path, and the tests
 * compare file bytes, log lines and leftover side files as well as the loaded values. Loads have
 * three outcomes here: read, file not found, or an exception that leaves the caller's tree as it
 * was. The later tests make saves fail through a file size limit and a full disk, and expect the
 * old content to survive.
 */
#include "ChildProcess.h"
#include "LogCapture.h"
#include "Persistence/FileSecurer.h"
#include "Persistence/XmlFiles.h"
#include "Persistence/XmlSerializable.h"
#include "SwappingPath.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;
using ::testing::ElementsAre;

namespace
{

// A sector note: a name attribute and multi-line text.
class Note : public XmlSerializable
{
public:
    void toXml(pt::ptree& element) const override
    {
        element.put("<xmlattr>.name", name);
        // The add call returns the new child, so the lines end up below "text" and not beside the
        // name attribute.
        writeXmlLines(element.add("text", ""), text);
    }

    // Each read has a default, so an element without a name or text gives empty strings and does
    // not throw. The test with a document without elements depends on this.
    void fromXml(const pt::ptree& element) override
    {
        name = element.get("<xmlattr>.name", "");
        text = readXmlLines(element.get_child("text", pt::ptree()));
    }

    std::string name;
    std::string text;
};

// Opens all levels before closing them, so 2 gives "<a><a></a></a>" and the nesting equals the
// argument.
std::string nestedElements(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

// Runs the function on a new thread with a stack of the given size, as
// worker threads have, and waits for it.
void runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& function)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    // pthread_create takes a plain function pointer, so this lambda captures nothing and gets the
    // function through its argument. Passing the caller's object by address works because the join
    // below waits until the thread is done with it.
    auto run = [](void* argument) -> void*
    {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    // The cast only serves the void* parameter, as the lambda turns the pointer back into one to
    // const. A failed ASSERT returns from this helper alone and the calling test goes on, so
    // callers need start values that do not look like success.
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&function)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// The files in the folder, by name.
std::vector<std::string> fileNamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order, so the names are sorted to make them
    // comparable with a fixed text.
    std::sort(names.begin(), names.end());
    return names;
}

// The members are initialised in the order of their declaration: the log and the path are built
// from the folder, so the folder has to stay first. The log file lies in the same folder, which
// matters to tests that look at what the folder contains.
class XmlFilesTest : public ::testing::Test
{
protected:
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the test goes on.
    void writeText(const std::string& text) { std::ofstream(path.string()) << text; }

    TemporaryFolder folder;
    LogCapture log{folder / "test.log"};
    fs::path path = folder / "note.xml";
};

} // namespace

TEST_F(XmlFilesTest, SavedFilesHaveTheUtf8DeclarationAndOneTabPerLevel)
{
    pt::ptree tree;
    // The dotted path creates "a" and, inside it, "b", which gives the one level of indentation
    // expected below.
    tree.put("a.b", "");
    saveXmlFile(tree, path);
    EXPECT_EQ(readWholeFile(path), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>\n\t<b/>\n</a>\n");
    EXPECT_THAT(log.lines(), ElementsAre("Saving xml file: " + quotedPath(path)));
    // The status file marks a save in progress; one left behind would make a later load look for
    // something to restore.
    EXPECT_FALSE(fs::exists(FileSecurer::getStatusPath(path)));
}

TEST_F(XmlFilesTest, LoadingTrimsWhiteSpaceKeepsCommentsAndReplacesTheTree)
{
    writeText("<?xml version=\"1.0\"?>\n<!-- note -->\n<root a=\"1\">\n\t<v>  two   words </v>\n</root>\n");
    pt::ptree tree;
    tree.put("stale", "x");
    EXPECT_EQ(loadXmlFile(tree, path), 0);

    // The two entries are the comment and the root element, so "stale" is gone: a load replaces
    // the tree and does not merge into it.
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree.front().first, "<xmlcomment>");
    // Trimming also works inside the text: "  two   words " loses its outer spaces, and the inner
    // run of three becomes one.
    EXPECT_EQ(tree.get<std::string>("root.v"), "two words");
    EXPECT_EQ(tree.get<std::string>("root.<xmlattr>.a"), "1");
    EXPECT_THAT(log.lines(), ElementsAre("Loading xml file: " + quotedPath(path)));
}

TEST_F(XmlFilesTest, AMissingFileIsNotAnErrorAndCreatesNoSideFile)
{
    pt::ptree tree;
    tree.put("kept", "yes");
    // 1 stands for a missing file and 0 for one that was read. The tree keeps its content, so
    // defaults set before the load survive.
    EXPECT_EQ(loadXmlFile(tree, path), 1);
    EXPECT_EQ(tree.get<std::string>("kept"), "yes");

    Note note;
    note.name = "unchanged";
    // True means that there was no file; a load that read something returns false.
    EXPECT_TRUE(note.load(path));
    EXPECT_EQ(note.name, "unchanged");

    EXPECT_EQ(fs::directory_iterator(folder.getPath())->path(), folder / "test.log") << "no other file";
    const std::string loading = "Loading xml file: " + quotedPath(path);
    const std::string notFound = "Xml file not found: " + quotedPath(path);
    EXPECT_THAT(log.lines(), ElementsAre(loading, notFound, loading, notFound));
}

TEST_F(XmlFilesTest, MalformedFilesThrowTheParseError)
{
    writeText("<root><open></root>");
    pt::ptree tree;
    try
    {
        loadXmlFile(tree, path);
        FAIL() << "a malformed file was read";
    }
    catch (const pt::xml_parser_error& error)
    {
        EXPECT_EQ(error.filename(), path.string());
        EXPECT_EQ(error.line(), 1u);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix with file name and line and leaves the parser's own wording open.
        EXPECT_EQ(std::string(error.what()).rfind(path.string() + "(1): ", 0), 0u) << error.what();
    }
}

TEST_F(XmlFilesTest, TextsNestedDeeperThanTheLimitAreRefusedUnread)
{
    struct Case
    {
        int levels;
        bool refused;
    };
    // 30000 levels overflowed the stack of every build while being read.
    const Case cases[] = {{maximumXmlNesting, false}, {maximumXmlNesting + 1, true}, {30000, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levels);
        writeText(nestedElements(c.levels));
        pt::ptree tree;
        tree.put("kept", "yes");
        if (!c.refused)
        {
            EXPECT_EQ(loadXmlFile(tree, path), 0);
            // Here the load succeeded, so the earlier content has to be gone, in contrast to the
            // refused texts, which leave it in place.
            EXPECT_FALSE(tree.get_child_optional("kept"));
            continue;
        }
        try
        {
            loadXmlFile(tree, path);
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), "XML nesting deeper than 256 levels: " + quotedPath(path));
        }
        EXPECT_EQ(tree.get<std::string>("kept"), "yes");
    }
}

TEST_F(XmlFilesTest, OnlyRegularFilesUpTo256MiBAreRead)
{
    // A sparse file: its size costs no disk space.
    const fs::path large = folder / "large.xml";
    std::ofstream(large.string()) << "<a/>";
    // One byte above the limit, the smallest size that has to be refused. Growing the file adds
    // zero bytes after "<a/>".
    fs::resize_file(large, maximumXmlFileSize + 1);
    const fs::path fifo = folder / "fifo.xml";
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would not
    // return.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        fs::path path;
        std::string error;
    };
    // "/dev/zero" would be read for ever, the FIFO would wait for a writer.
    const Case cases[] = {
        {"/dev/zero", "Not a regular file: \"/dev/zero\""},
        {fifo, "Not a regular file: " + quotedPath(fifo)},
        {folder.getPath(), "Not a regular file: " + quotedPath(folder.getPath())},
        {large, "XML file larger than 256 MiB: " + quotedPath(large)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.string());
        pt::ptree tree;
        tree.put("kept", "yes");
        try
        {
            loadXmlFile(tree, c.path);
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), c.error);
        }
        EXPECT_EQ(tree.get<std::string>("kept"), "yes");
        Note note;
        // Objects pass the refusal on as an exception; only a missing file is reported through the
        // return value.
        EXPECT_THROW(note.load(c.path), std::runtime_error);
    }
}

TEST_F(XmlFilesTest, AFifoPutInTheFilesPlaceAfterALookAtThePathIsRefusedWithoutWaiting)
{
    // The path was looked at, then opened: a FIFO put in the file's place in
    // between held the load until a writer came.
    const fs::path file = folder / "file.xml";
    const fs::path fifo = folder / "fifo";
    std::ofstream(file.string()) << "<note/>";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Counts the two allowed outcomes separately, since timing decides which of them a given load
    // meets.
    int read = 0;
    int refused = 0;
    {
        const SwappingPath swapping(path, file, fifo);
        // Waits for the first swap, so the loads below start only once the path is known to be
        // changing.
        while (swapping.swapsMade() == 0)
            std::this_thread::yield();
        // A load held by the FIFO ends the program here, and so does an
        // outcome that never comes.
        const Watchdog watchdog("loading a file that turns into a FIFO", std::chrono::seconds(60));
        // Going on until both outcomes have come up often enough keeps a lucky run, in which the
        // loads met just one of the two, from passing.
        while (read < SwappingPath::meetingsOfEach || refused < SwappingPath::meetingsOfEach)
        {
            pt::ptree tree;
            try
            {
                // A load that gets the regular file must read it completely: the result is 0 and
                // the one note element is there.
                EXPECT_EQ(loadXmlFile(tree, path), 0);
                EXPECT_EQ(tree.count("note"), 1u);
                ++read;
            }
            catch (const std::runtime_error& error)
            {
                // The message names the path that was asked for, not the FIFO that was put in its
                // place.
                EXPECT_EQ(error.what(), "Not a regular file: " + quotedPath(path));
                ++refused;
            }
        }
    }
}

TEST_F(XmlFilesTest, AWorkerSizedStackReadsTheDeepestAllowedTextAndRefusesDeeperOnes)
{
    const fs::path allowed = folder / "allowed.xml";
    const fs::path deep = folder / "deep.xml";
    std::ofstream(allowed.string()) << nestedElements(maximumXmlNesting);
    std::ofstream(deep.string()) << nestedElements(30000);
    // Neither start value can pass for a good result: a thread that never ran leaves -1 and an
    // empty message, and both checks below fail.
    int loaded = -1;
    std::string refusal;
    // The stack is 1 MiB (1 << 20 bytes). The allowed text is loaded first, so the test covers
    // both that the limit is low enough for such a stack and that a deeper text is refused before
    // it can use the stack up.
    runOnThreadWithStack(1 << 20,
                         [&]
                         {
                             pt::ptree tree;
                             loaded = loadXmlFile(tree, allowed);
                             try
                             {
                                 loadXmlFile(tree, deep);
                             }
                             catch (const std::runtime_error& error)
                             {
                                 // The message is carried out in a local and checked after the
                                 // join. An exception must not leave the thread's function, as
                                 // that would end the program.
                                 refusal = error.what();
                             }
                         });
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(refusal, "XML nesting deeper than 256 levels: " + quotedPath(deep));
}

TEST_F(XmlFilesTest, ObjectsRoundTripAndLoadWhateverTheTopElementIsCalled)
{
    Note saved;
    // The name needs escaping in an attribute, and the empty middle line of the text would be lost
    // if blank lines were dropped.
    saved.name = "a & \"b\"";
    saved.text = "first\n\nthird";
    saved.save(path, "note");
    EXPECT_NE(readWholeFile(path).find("<note name="), std::string::npos);

    Note loaded;
    EXPECT_FALSE(loaded.load(path));
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.text, saved.text);

    // The object was saved as "note"; loading takes the top element by position and does not
    // compare its name.
    writeText("<other name=\"renamed\"><text><line>x</line></text></other>");
    EXPECT_FALSE(loaded.load(path));
    EXPECT_EQ(loaded.name, "renamed");
}

TEST_F(XmlFilesTest, ADottedRootNameNestsOneElementPerPart)
{
    Note note;
    note.save(path, "outer.inner");
    pt::ptree tree;
    loadXmlFile(tree, path);
    // Both lookups throw when their node is missing, so reaching the comparison shows that even an
    // empty name is written as an attribute.
    EXPECT_EQ(tree.get_child("outer.inner.<xmlattr>").get<std::string>("name"), "");
}

TEST_F(XmlFilesTest, ADocumentWithoutElementsHandsOverAnEmptyOne)
{
    for (const char* text : {"<?xml version=\"1.0\"?>\n", "<?xml version=\"1.0\"?>\n<!-- only a comment -->\n"})
    {
        SCOPED_TRACE(text);
        writeText(text);
        Note note;
        // A value set beforehand tells "filled from an empty element" apart from "not touched":
        // the name must change to "", unlike with a missing file, where it stays.
        note.name = "before";
        EXPECT_FALSE(note.load(path));
        EXPECT_EQ(note.name, "");
    }
}

TEST_F(XmlFilesTest, CommentsBeforeTheTopElementAreSkipped)
{
    // With two comments, skipping just a single leading one would not be enough.
    writeText("<?xml version=\"1.0\"?>\n<!-- first -->\n<!-- second -->\n<note name=\"kept\"/>\n");
    Note note;
    EXPECT_FALSE(note.load(path));
    EXPECT_EQ(note.name, "kept");
}

TEST_F(XmlFilesTest, LoadingRestoresAnInterruptedSaveFirst)
{
    Note note;
    note.name = "old";
    note.save(path, "note");
    // Together with the next two statements this builds the state that an interrupted save leaves
    // behind: a copy with the old content, a status file, and a target that was only partly
    // written.
    fs::copy_file(path, FileSecurer::getCopyPath(path));
    // The length is given because the text contains zero bytes, at the first of which a plain
    // string output would stop.
    std::ofstream(FileSecurer::getStatusPath(path).string(), std::ios::binary).write("\1\0\0\0\2\0\0\0", 8);
    // The attribute is never closed, so this text cannot be parsed. The load can succeed only if
    // the copy is put back before the file is read.
    writeText("<note name=\"half");

    EXPECT_FALSE(note.load(path));
    EXPECT_EQ(note.name, "old");
    // The copy is used up by the restore, so the next load finds nothing left to do.
    EXPECT_FALSE(fs::exists(FileSecurer::getCopyPath(path)));
    EXPECT_THAT(
        log.lines(),
        ElementsAre("Saving xml file: " + quotedPath(path), "Loading xml file: " + quotedPath(path),
                    "FileSecurer: writing was not yet finished, the file must be restored: " + quotedPath(path)));
}

TEST_F(XmlFilesTest, PrintWritesTheDeclarationAndNoIndentation)
{
    // Without a root element of its own, attributes of the top level are not written.
    Note note;
    note.name = "n";
    note.text = "l";
    std::ostringstream text;
    note.print(text);
    EXPECT_EQ(text.str(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<text><line>l</line></text>");
}

TEST_F(XmlFilesTest, LinesAreJoinedAndSplitAtLineEnds)
{
    pt::ptree element;
    element.add("line", "a");
    // Children with other names are skipped, so this one adds neither text nor an empty line to
    // the result.
    element.add("other", "x");
    element.add("line", "b");
    EXPECT_EQ(XmlSerializable::readXmlLines(element), "a\nb");
    EXPECT_EQ(XmlSerializable::readXmlLines(pt::ptree()), "");

    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    };
    // There is one more line than there are line ends: "" is a single empty line, and "a\n" is "a"
    // followed by an empty one. That last empty line is what brings the final line end back when
    // the lines are joined again.
    const std::vector<Case> cases = {{"", {""}}, {"one", {"one"}}, {"a\n", {"a", ""}}, {"a\n\nb", {"a", "", "b"}}};
    for (const Case& c : cases)
    {
        pt::ptree written;
        XmlSerializable::writeXmlLines(written, c.text);
        std::vector<std::string> lines;
        for (const auto& [key, child] : written)
            lines.push_back(child.data());
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(XmlSerializable::readXmlLines(written), c.text);
    }
}

TEST_F(XmlFilesTest, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    pt::ptree small;
    small.put("note", "old");
    saveXmlFile(small, path);
    const std::string old = readWholeFile(path);

    // Both sizes lie well above the limit of 1000 bytes, whereas the old file with its
    // three-letter note stays below it.
    for (size_t size : {5000u, 100000u})
    {
        pt::ptree big;
        big.put("note", std::string(size, 'n'));
        // The function answers with a number: 0 for the expected error, 1 when the save went
        // through, 2 for an error with another message.
        const int result =
            runUnderFileSizeLimit(1000,
                                  [&]
                                  {
                                      try
                                      {
                                          saveXmlFile(big, path);
                                          return 1;
                                      }
                                      catch (const std::runtime_error& error)
                                      {
                                          const std::string expected =
                                              "Could not write file: " + quotedPath(path) + ": File too large";
                                          return error.what() == expected ? 0 : 2;
                                      }
                                  });
        EXPECT_EQ(result, 0) << size;
        EXPECT_EQ(readWholeFile(path), old);
        // With both side files gone, a later load takes the old file as it is and starts no
        // restore.
        EXPECT_FALSE(fs::exists(FileSecurer::getCopyPath(path)));
        EXPECT_FALSE(fs::exists(FileSecurer::getStatusPath(path)));
    }
}

// A real full disk: the safety copy fits, the new file does not, and nothing
// is left with room for a second copy while the old content is put back.
TEST_F(XmlFilesTest, ASaveOnAFullDiskKeepsTheOldFileAtOnceAndNamesTheCause)
{
    const fs::path disk = folder / "disk";
    const fs::path target = disk / "state.xml";
    // The report lies beside the disk and not on it, because the disk has no room left by the time
    // the report is written.
    const fs::path report = folder / "report";
    fs::create_directories(disk);
    const auto note = [](std::size_t bytes)
    {
        pt::ptree tree;
        tree.put("note", std::string(bytes, 'n'));
        return tree;
    };

    const int result =
        runOnSmallFileSystem(disk, 256 * 1024,
                             [&]
                             {
                                 // This first save makes the 60 KiB file that the second save has
                                 // to preserve; it must come before the free space is measured.
                                 saveXmlFile(note(60 * 1024), target);
                                 const std::string old = readWholeFile(target);
                                 // Leave 70 kB free, rounded down to whole pages.
                                 struct statvfs space = {};
                                 statvfs(disk.c_str(), &space);
                                 const std::size_t page = space.f_frsize;
                                 const std::size_t free = space.f_bavail * page;
                                 // The filler is rounded up to whole pages, so the rest is rounded
                                 // down. With pages of 4096 bytes and 196608 free, 124928 becomes
                                 // 31 pages or 126976, which leaves 69632: enough for a copy of
                                 // the 60 KiB file, too little for the new 100 KiB one. The
                                 // subtraction is unsigned, so at least 70 KiB must be free
                                 // beforehand.
                                 const std::size_t filler = (free - 70 * 1024 + page - 1) / page * page;
                                 std::ofstream(disk.string() + "/filler", std::ios::binary) << std::string(filler, 'f');

                                 // Stays in place if the save does not throw, so the report then
                                 // shows a text that fails the comparison below.
                                 std::string error = "no error";
                                 try
                                 {
                                     saveXmlFile(note(100 * 1024), target);
                                 }
                                 catch (const std::exception& caught)
                                 {
                                     error = caught.what();
                                 }
                                 // The function can return just a number, so the error, the state
                                 // of the content and the file names go through a file, one line
                                 // each, in the order in which they are read back below.
                                 std::ofstream out(report.string());
                                 out << error << "\n"
                                     << (readWholeFile(target) == old ? "old content" : "changed content") << "\n";
                                 for (const std::string& name : fileNamesIn(disk))
                                     out << name << " ";
                                 return 0;
                             });
    if (result == noFileSystemMounted)
        GTEST_SKIP() << "needs root and a mount namespace of its own";
    ASSERT_EQ(result, 0);

    std::ifstream in(report.string());
    std::string error, content, files;
    std::getline(in, error);
    std::getline(in, content);
    std::getline(in, files);
    EXPECT_EQ(error, "Could not write file: " + quotedPath(target) + ": No space left on device");
    EXPECT_EQ(content, "old content");
    // Each name is followed by a space, hence the one at the end. Names of a copy or status file
    // would show up here.
    EXPECT_EQ(files, "filler state.xml ");
}
