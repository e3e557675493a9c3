/*
 * Checks where ResourceManager takes a file's bytes from and how long it keeps them. With the
 * default settings a fixed resource comes first, then the cache, then the disk; the two
 * constructor flags switch off the disk and the cache. The tests change files behind the manager's
 * back, so the returned text tells which source answered. The last test shares one manager between
 * threads that read and threads that empty the cache.
 */
#include "Persistence/FileHelpers.h"
#include "Persistence/ResourceManager.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <barrier>
#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = boost::filesystem;

namespace
{

class ResourceManagerTest : public ::testing::Test
{
protected:
    fs::path makeFile(const std::string& name, const std::string& content)
    {
        const fs::path path = folder / name;
        writeFile(path, content);
        return path;
    }

    static ResourceManager::Bytes bytes(const std::string& text) { return {text.begin(), text.end()}; }

    // GoogleTest builds a new fixture object for each test, so files of one test do not meet those
    // of another.
    TemporaryFolder folder;
};

} // namespace

TEST_F(ResourceManagerTest, ReadsAFileOnceUntilReleasedOrCleared)
{
    ResourceManager manager;
    const fs::path first = makeFile("first.txt", "one");
    const fs::path second = makeFile("second.txt", "two");
    EXPECT_EQ(manager.getResourceString(first), "one");
    EXPECT_EQ(manager.getResourceString(second), "two");

    // The manager is not told of these writes, so the old texts below can only come from its
    // cache, while loadFile goes to the disk.
    writeFile(first, "changed");
    writeFile(second, "changed");
    EXPECT_EQ(manager.getResourceString(first), "one");
    EXPECT_EQ(*manager.getResourceData(second), bytes("two"));
    EXPECT_EQ(ResourceManager::loadFile(first), bytes("changed"));

    manager.releaseResource(first);
    EXPECT_EQ(manager.getResourceString(first), "changed");
    // Still "two" although the disk says "changed": releasing one file must leave the other
    // cached.
    EXPECT_EQ(manager.getResourceString(second), "two");

    manager.clear();
    EXPECT_EQ(manager.getResourceString(second), "changed");
}

TEST_F(ResourceManagerTest, FixedResourcesComeFirstAndStay)
{
    ResourceManager manager;
    const fs::path file = makeFile("shader.vert", "from disk");
    manager.addFixedResource(file, bytes("built in"));
    manager.addFixedResource("built/in.frag", bytes("fragment"));

    EXPECT_EQ(manager.getResourceString(file), "built in");
    // Neither call may drop a fixed resource; otherwise the next read would give "from disk".
    manager.releaseResource(file);
    manager.clear();
    EXPECT_EQ(manager.getResourceString(file), "built in");
    EXPECT_EQ(manager.getResourceString("built/in.frag"), "fragment");

    // With false as the first argument a path without a fixed resource is refused, with a message
    // different from that for a missing file.
    ResourceManager fixedOnly(false);
    fixedOnly.addFixedResource(file, bytes("built in"));
    EXPECT_EQ(fixedOnly.getResourceString(file), "built in");
    EXPECT_THAT([&] { fixedOnly.getResourceData(folder / "other.txt"); },
                testing::ThrowsMessage<std::runtime_error>("Fixed resource not found: " +
                                                           quotedPath(folder / "other.txt")));
    // Boost quotes a path with & as its escape character, so each inner quote becomes &" and the &
    // itself becomes &&.
    EXPECT_THAT([&] { fixedOnly.getResourceData("say \"hi\" & go"); },
                testing::ThrowsMessage<std::runtime_error>(R"(Fixed resource not found: "say &"hi&" && go")"));
}

TEST_F(ResourceManagerTest, AMissingFileFailsAndIsTriedAgain)
{
    ResourceManager manager;
    const fs::path missing = folder / "missing.txt";
    EXPECT_THAT([&] { manager.getResourceData(missing); },
                testing::ThrowsMessage<std::runtime_error>("File does not exist: " +
                                                           quotedPath(fs::absolute(missing))));
    // The failed read must leave no entry behind, or the file made below would not be found at its
    // next request.
    std::ostringstream cached;
    manager.print(cached);
    EXPECT_EQ(cached.str(), "");

    makeFile("missing.txt", "here now");
    EXPECT_EQ(manager.getResourceString(missing), "here now");
}

TEST_F(ResourceManagerTest, EmptyFilesAndBinaryBytesAreKeptAsTheyAre)
{
    ResourceManager manager;
    const fs::path empty = makeFile("empty", "");
    EXPECT_TRUE(manager.getResourceData(empty)->empty());
    EXPECT_EQ(manager.getResourceString(empty), "");

    // The length is given because the text contains a zero byte, at which a plain literal would
    // end after "a".
    const std::string binary("a\0\r\n\xff", 5);
    EXPECT_EQ(manager.getResourceString(makeFile("binary", binary)), binary);

    std::ostringstream cached;
    manager.print(cached);
    // The list has "binary" before "empty" although "empty" was loaded first.
    EXPECT_EQ(cached.str(), (folder / "binary").string() + "\n" + empty.string() + "\n");
}

TEST_F(ResourceManagerTest, WithoutCacheEveryStringIsReadFromDisk)
{
    ResourceManager uncached(true, false);
    const fs::path file = makeFile("file.txt", "one");
    // Without the cache getResourceString passes over this fixed resource as well: the reads below
    // give the file's text, not "fixed".
    uncached.addFixedResource(file, bytes("fixed"));
    EXPECT_EQ(uncached.getResourceString(file), "one");
    writeFile(file, "two");
    EXPECT_EQ(uncached.getResourceString(file), "two");
}

TEST_F(ResourceManagerTest, DataInUseOutlivesAClearOnAnotherThread)
{
    ResourceManager manager;
    const std::string content(4096, 'x');
    const fs::path file = makeFile("shared.txt", content);

    // The shared pointer keeps the bytes alive after the manager has let go of them; join makes
    // sure that the clear is over before they are compared.
    const ResourceManager::SharedBytes held = manager.getResourceData(file);
    std::thread([&] { manager.clear(); }).join();
    EXPECT_EQ(std::string(held->begin(), held->end()), content);

    // Readers and cleaners at once: every reader always sees the whole file.
    constexpr int readers = 3;
    // One place for each reader and one for the cleaner, four in all. The count must match the
    // threads started below, since with fewer arrivals they would wait forever.
    std::barrier start(readers + 1);
    std::vector<std::thread> threads;
    for (int r = 0; r < readers; ++r)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < 50; ++i)
            {
                // A clear may fall between this call and the next, so the second may have to read
                // the file again; both must give the full 4096 bytes.
                const ResourceManager::SharedBytes data = manager.getResourceData(file);
                EXPECT_EQ(data->size(), content.size());
                EXPECT_EQ(manager.getResourceString(file), content);
            }
        });
    threads.emplace_back([&] {
        start.arrive_and_wait();
        for (int i = 0; i < 50; ++i)
        {
            manager.clear();
            // Right after a clear there is often nothing left to release, which must do no harm.
            manager.releaseResource(file);
        }
    });
    // The threads use the manager, the barrier and the file by reference, so they must end before
    // these go; destroying a thread that was not joined would also end the program.
    for (std::thread& thread : threads)
        thread.join();
}
