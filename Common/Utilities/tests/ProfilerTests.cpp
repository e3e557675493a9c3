/*
 * Tests the profiler, its tree of timed sections and the history that averages such trees over
 * frames. A Profiler keeps one current section: startSection and resumeSection go down into a
 * child, endSection goes back to the parent, and end or getReport need the root to be current.
 * Tests of exact output build finished trees with the helper section, which sets the times by
 * hand; tests on the running clock check only lower bounds.
 */
#include "Utilities/Profiler.h"
#include "Utilities/ProfilerHistory.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Lists direct children only, in stored order and with repeats, so tests can see whether a name
// was reused or added again.
std::vector<std::string> childNames(const ProfilerSection& section)
{
    std::vector<std::string> names;
    for (const ProfilerSection& child : section.children)
        names.push_back(child.name);
    return names;
}

// A finished section of the given seconds with finished children.
ProfilerSection section(const std::string& name, double seconds, const std::vector<ProfilerSection>& children = {})
{
    ProfilerSection result(name, 0.0);
    result.total = seconds;
    // addChild makes an entry under this section, and the assignment then fills it with the
    // child's time and its own children.
    for (const ProfilerSection& child : children)
        result.addChild(child.name, 0.0) = child;
    return result;
}

// Prints at most 5 children per section. The percentages are shares of rootTotal, which need not
// be the total of the given root.
std::string reported(const ProfilerSection& root, int32_t depth, double rootTotal)
{
    std::ostringstream text;
    root.report(text, depth, 5, rootTotal);
    return text.str();
}

std::string averaged(const ProfilerHistory& history)
{
    std::ostringstream text;
    history.getAverage(text);
    return text.str();
}

} // namespace

TEST(Profiler, StartingTwiceMakesTwoSectionsResumingAddsUp)
{
    // startSection makes a new child even when the name exists already.
    Profiler started("root");
    started.startSection("a");
    started.endSection();
    started.startSection("a");
    started.endSection();
    EXPECT_EQ(childNames(started.getResult()), (std::vector<std::string>{"a", "a"}));

    Profiler resumed("root");
    // resumeSection instead continues the child of that name. Real time is added to the 0.25 s, so
    // only a lower bound can be checked.
    resumed.addSection("a", 0.25);
    resumed.resumeSection("a");
    resumed.endSection();
    const ProfilerSection& result = resumed.getResult();
    ASSERT_EQ(childNames(result), (std::vector<std::string>{"a"}));
    EXPECT_GE(result.children.front().total, 0.25);
}

TEST(Profiler, ResumingASharedNameReopensTheLaterChild)
{
    Profiler profiler("root");
    profiler.addSection("a", 1.0);
    profiler.addSection("a", 2.0);
    // With two children named "a" the second is reopened: "inner" lands there, and its total keeps
    // the 2.0 s it had.
    profiler.resumeSection("a");
    profiler.startSection("inner");
    profiler.endSection();
    profiler.endSection();
    // Resuming an unknown name starts a new section.
    profiler.resumeSection("missing");
    profiler.endSection();

    const ProfilerSection& result = profiler.getResult();
    ASSERT_EQ(childNames(result), (std::vector<std::string>{"a", "a", "missing"}));
    EXPECT_TRUE(result.children.front().children.empty());
    EXPECT_EQ(childNames(*std::next(result.children.begin())), (std::vector<std::string>{"inner"}));
    EXPECT_GE(std::next(result.children.begin())->total, 2.0);
}

TEST(Profiler, EndingRequiresTheRootToBeCurrent)
{
    const auto notYetEnded = testing::ThrowsMessage<std::runtime_error>("Not yet ended previous state");
    const auto notStarted = testing::ThrowsMessage<std::runtime_error>("No current section. Have you called start()?");

    // While "open" is current, both end and getReport throw; once it is closed the root is current
    // again and end returns a time.
    Profiler profiler("root");
    profiler.startSection("open");
    EXPECT_THAT([&] { profiler.end(); }, notYetEnded);
    EXPECT_THAT([&] { profiler.getReport(); }, notYetEnded);
    profiler.endSection();
    EXPECT_GE(profiler.end(), 0.0);

    // The root closed by endSection: nothing is current any more.
    Profiler closedBySection("root");
    // With nothing current, end throws the same message as for a section left open, but the result
    // can still be read and a further endSection does nothing harmful.
    closedBySection.endSection();
    EXPECT_THAT([&] { closedBySection.end(); }, notYetEnded);
    EXPECT_EQ(closedBySection.getResult().name, "root");
    closedBySection.endSection();

    // A profiler made without a name has no current section, so nothing can be started or resumed
    // below it.
    Profiler unstarted;
    EXPECT_THAT([&] { unstarted.startSection("a"); }, notStarted);
    EXPECT_THAT([&] { unstarted.resumeSection("a"); }, notStarted);
}

TEST(Profiler, ALineShowsMillisecondsAndTheShareOfTheRoot)
{
    // The root total is chosen so that the share is 0.456, shown as 45.6%. In the next case
    // 0.0012345 s are 1234.5 microseconds, rounded to 1.235 ms; 1.2345% becomes 1.2%, and depth 2
    // indents by four spaces.
    EXPECT_EQ(reported(section("name", 0.012345), 0, 0.012345 / 0.456), "[ name: 12.345 ms; 45.6% ]\n");
    // Whole microseconds, and a share with one decimal, halves away from zero.
    EXPECT_EQ(reported(section("update", 0.0012345), 2, 0.1), "    [ update: 1.235 ms; 1.2% ]\n");
    EXPECT_EQ(reported(section("frame", 2.0), 0, 2.0), "[ frame: 2000 ms; 100% ]\n");
}

TEST(Profiler, ReportsTheFiveLargestChildrenOfEachSection)
{
    // Set up before the profiler, so that the root's start is already read from the clock that
    // stands still.
    const ManualTimeSource stillClock;
    Profiler profiler("root");
    // The children take 1 to 7 s, so the five largest are child7 down to child3.
    for (int i = 1; i <= 7; ++i)
        profiler.addSection("child" + std::to_string(i), 1.0 * i);
    profiler.startSection("nested");
    for (int i = 1; i <= 6; ++i)
        profiler.addSection("grandchild" + std::to_string(i), 0.0);
    profiler.endSection();

    const std::string report = profiler.getReport();
    std::vector<std::string> lines;
    std::istringstream stream(report);
    // Cutting at the colon leaves indentation and name, which makes the comparison independent of
    // times.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line.substr(0, line.find(':')));

    // The nested section took no time on the clock held still, far below the
    // children of whole seconds: it is not among the five largest.
    EXPECT_EQ(lines, (std::vector<std::string>{"[ root", "  [ child7", "  [ child6", "  [ child5", "  [ child4",
                                                "  [ child3"}));
    EXPECT_THAT(report, testing::StartsWith("[ root: "));
    EXPECT_THAT(report, testing::HasSubstr("ms; 100% ]\n"));

    // Grandchildren are limited to five as well, shares stay relative to the root.
    const ProfilerSection tree = section("root", 1.0, {section("big", 0.5, {section("a", 0.1), section("b", 0.2),
                                                                           section("c", 0.05), section("d", 0.01),
                                                                           section("e", 0.02), section("f", 0.03)})});
    // "d" with 10 ms is the sixth largest and is left out. "b" shows 20% because 0.2 s is measured
    // against the root's 1.0 s, not against the 0.5 s of "big".
    EXPECT_EQ(reported(tree, 0, 1.0), "[ root: 1000 ms; 100% ]\n"
                                      "  [ big: 500 ms; 50% ]\n"
                                      "    [ b: 200 ms; 20% ]\n"
                                      "    [ a: 100 ms; 10% ]\n"
                                      "    [ c: 50 ms; 5% ]\n"
                                      "    [ f: 30 ms; 3% ]\n"
                                      "    [ e: 20 ms; 2% ]\n");
}

TEST(ProfilerSection, CopiesAreDeepWithTheirOwnParentLinks)
{
    // Parents are raw pointers to the enclosing section. A copy that took them over would point
    // into the original tree, so they must be set anew at every level.
    ProfilerSection original = section("root", 1.0, {section("child", 0.5, {section("grandchild", 0.25)})});
    ProfilerSection copy = original;
    original.children.front().children.front().name = "changed";

    const ProfilerSection& child = copy.children.front();
    EXPECT_EQ(child.children.front().name, "grandchild");
    EXPECT_EQ(child.parent, &copy);
    EXPECT_EQ(child.children.front().parent, &child);
    EXPECT_EQ(copy.parent, nullptr);

    // A moved section has a new address, so its children must be pointed at it too.
    ProfilerSection moved = std::move(copy);
    EXPECT_EQ(moved.children.front().parent, &moved);
}

TEST(ProfilerHistory, AveragesEachSectionOverTheFramesItOccursIn)
{
    ProfilerHistory history;
    // A history without frames writes nothing at all.
    EXPECT_EQ(averaged(history), "");

    // This frame and the 60 that follow make 61, one more than the history keeps. "old" would show
    // up in the report if the frame still counted.
    history.add(section("first", 1.0, {section("old", 1.0)}));
    for (int frame = 0; frame < 60; ++frame)
    {
        std::vector<ProfilerSection> children = {section("render", 0.004)};
        // Physics occurs in every second frame, 15 times with 1 ms and 15 times with 3 ms. The
        // mean over those 30 frames is 2 ms; dividing by all 60 would give 1 ms.
        if (frame % 2 == 0)
            children.push_back(section("physics", frame % 4 == 0 ? 0.001 : 0.003));
        history.add(section("root", 0.01, children));
    }

    // The first frame has dropped out; physics is the mean of its 30 frames.
    EXPECT_EQ(averaged(history), "[ root: 10 ms; 100% ]\n"
                                 "  [ render: 4 ms; 40% ]\n"
                                 "  [ physics: 2 ms; 20% ]\n");
}

TEST(ProfilerHistory, SameNamedChildrenCountAsSeparateOccurrences)
{
    ProfilerHistory history;
    // The frame averages (10 + 30) / 2 = 20 ms. "draw" occurs three times, so it shows (1 + 3 + 5)
    // / 3 = 3 ms, not a sum per frame. "quad" occurs once and keeps its 2 ms. The shares are 3 /
    // 20 and 2 / 20.
    history.add(section("frame", 0.01, {section("draw", 0.001), section("draw", 0.003)}));
    history.add(section("frame", 0.03, {section("draw", 0.005, {section("quad", 0.002)})}));

    EXPECT_EQ(averaged(history), "[ frame: 20 ms; 100% ]\n"
                                 "  [ draw: 3 ms; 15% ]\n"
                                 "    [ quad: 2 ms; 10% ]\n");
}
