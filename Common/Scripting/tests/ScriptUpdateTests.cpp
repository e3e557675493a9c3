/*
 * Attaches small Lua scripts to a TestScriptable, moves its clock with updateScripts and compares
 * the notes the scripts leave with the expected order and elapsed times. add writes a script file
 * and attaches it, while run clears the notes, makes the steps and returns what was noted. The
 * notes live in one list shared by the whole test program, so they have to be cleared before they
 * are compared. The last test works on an UpdateSchedule alone, without scripts.
 */
#include "ScriptableTesting.h"

#include "Scripting/UpdateSchedule.h"

#include <gtest/gtest.h>

namespace
{

using Notes = std::vector<std::string>;

// "update" notes "<name> <elapsed seconds, 2 decimals>".
const std::string updateFunction = "function update(t) note(name .. string.format(' %.2f', t)) end\n";

class ScriptUpdateTest : public ::testing::Test
{
protected:
    ScriptUpdateTest()
    {
        // The list outlives a test, so notes of an earlier one would otherwise still be in it.
        scriptNotes().clear();
        owner.initializeScripts();
    }

    // Attaches data/scripts/<name>.lua at the next free index: the global
    // `name`, then the code.
    Script* add(const std::string& name, const std::string& code)
    {
        // Taken before addScript, because the same index is needed afterwards to find the new
        // script.
        const int index = owner.getFreeIndex();
        owner.addScript(folder.write("data/scripts/" + name + ".lua", "name = '" + name + "'\n" + code), index);
        return owner.getScript(index);
    }

    // The notes of `steps` updates with the time step.
    Notes run(int steps, float timeStep)
    {
        // Drops what updates made directly through updateScripts have noted, so only these steps
        // count.
        scriptNotes().clear();
        for (int i = 0; i < steps; ++i)
            owner.updateScripts(timeStep);
        return scriptNotes();
    }

    // Declared before owner and therefore destroyed after it: the owner clears its scripts while
    // the folder object still exists.
    WorkingFolder folder;
    TestScriptable owner;
};

} // namespace

TEST_F(ScriptUpdateTest, OnlyScriptsWithUpdateAreScheduled)
{
    add("idle", "function getUpdateInterval() return 0 end");
    add("busy", updateFunction);
    // An interval alone does not schedule a script: idle has no update function.
    EXPECT_EQ(owner.getUpdateSchedule().size(), 1u);
    EXPECT_EQ(run(2, 0.016f), (Notes{"busy 0.02", "busy 0.02"}));
}

TEST_F(ScriptUpdateTest, AnIntervalDelaysTheUpdateAndGivesTheWholeTime)
{
    // The clock reaches 0.2 and 0.4 without an update, then 0.6 passes the due time 0.5. The
    // script gets the full 0.6 since it was scheduled, not the last step of 0.2.
    add("slow", updateFunction + "function getUpdateInterval() return 0.5 end");
    EXPECT_EQ(run(2, 0.2f), Notes{});
    EXPECT_EQ(run(1, 0.2f), Notes{"slow 0.60"});
    // Due again at 1.1.
    EXPECT_EQ(run(2, 0.2f), Notes{});
    EXPECT_EQ(run(1, 0.2f), Notes{"slow 0.60"});
}

TEST_F(ScriptUpdateTest, IntervalsOfEveryKind)
{
    // A negative interval acts like none, so the script runs on each step. The text '2' is
    // converted to a number and delays its script to the second step.
    add("negative", updateFunction + "function getUpdateInterval() return -1 end");
    add("text", updateFunction + "function getUpdateInterval() return '2' end");
    EXPECT_EQ(run(1, 1.0f), Notes{"negative 1.00"});
    EXPECT_EQ(run(1, 1.0f), (Notes{"negative 1.00", "text 2.00"}));
}

TEST_F(ScriptUpdateTest, EqualDueTimesKeepTheOrderOfTheirEntries)
{
    // All three are due at 1.0: first from 0 + 1, the others from 0.5 + 0.5. The order of adding
    // decides, and each elapsed time counts from the script's own start.
    add("first", updateFunction + "function getUpdateInterval() return 1 end");
    owner.updateScripts(0.5f);
    add("second", updateFunction + "function getUpdateInterval() return 0.5 end");
    add("third", updateFunction + "function getUpdateInterval() return 0.5 end");
    EXPECT_EQ(run(1, 0.5f), (Notes{"first 1.00", "second 0.50", "third 0.50"}));
}

TEST_F(ScriptUpdateTest, AScriptAddedDuringAPassIsUpdatedInIt)
{
    // Only written here, not attached; the running adder attaches it at index 5.
    folder.write("data/scripts/late.lua", "name = 'late'\n" + updateFunction);
    add("adder", "function update(t) note('adder') if not added then added = true addOwnScript('late', 5) end end");
    // late is scheduled at the current time without an interval, so it is due at once with 0.00
    // elapsed. Neither script is taken twice in the pass.
    EXPECT_EQ(run(1, 0.1f), (Notes{"adder", "late 0.00"}));
    EXPECT_EQ(run(1, 0.1f), (Notes{"adder", "late 0.10"}));
}

TEST_F(ScriptUpdateTest, ANegativeStepMovesTheClockBack)
{
    add("slow", updateFunction + "function getUpdateInterval() return 1 end");
    owner.updateScripts(-1.0f);
    EXPECT_DOUBLE_EQ(owner.getScriptTime(), -1.0);
    // The due time stays at 1.0 while the clock goes from -1 to 0.5; the next step reaches 1.0,
    // and 1.0 - 0 has elapsed.
    EXPECT_EQ(run(1, 1.5f), Notes{});
    EXPECT_EQ(run(1, 0.5f), Notes{"slow 1.00"});
}

TEST_F(ScriptUpdateTest, AnIntervalThatIsNoNumberIsAScriptError)
{
    const char* const intervals[] = {"Probe(1)", "'abc'", "{}", "0/0"};
    CoutCapture output;
    for (const char* interval : intervals)
    {
        Script* script = add("odd", updateFunction + "function getUpdateInterval() return " + interval + " end");
        // The interval is already asked for while the script is added, so the script is invalid
        // before any update.
        EXPECT_FALSE(script->valid) << interval;
        EXPECT_FALSE(owner.getUpdateSchedule().contains(script)) << interval;
        owner.removeScript(script);
    }
    EXPECT_NE(output.str().find("could not use the result of 'getUpdateInterval' in '\"data/scripts/odd.lua\"' as an "
                                "interval:\ntried converting user data to double\nSetting script"),
              std::string::npos)
        << output.str();

    // Raised again on the next due time, it stays inside the frame too.
    Script* script = add("changing", updateFunction + "interval = 0\n"
                                                      "function getUpdateInterval() return interval end");
    // The interval was 0 when the script was added, so it got scheduled. The text is met only when
    // the interval is asked for again around the update.
    script->setGlobal("interval", std::string("soon"));
    EXPECT_NO_THROW(run(1, 0.1f));
    EXPECT_FALSE(script->valid);
    EXPECT_EQ(owner.getUpdateSchedule().size(), 0u);
}

TEST_F(ScriptUpdateTest, ResultsOfUpdateThatCannotBeReadAreAScriptError)
{
    Script* script = add("table", "function update() return {} end");
    CoutCapture output;
    // The table is refused when the result is read; the error ends at the script and does not
    // reach the caller of updateScripts.
    EXPECT_NO_THROW(run(1, 0.1f));
    EXPECT_FALSE(script->valid);
    EXPECT_EQ(run(1, 0.1f), Notes{});
}

TEST_F(ScriptUpdateTest, AScriptRemovedDuringAPassIsNotTouchedAgain)
{
    // first removes third, which is due after it, and second removes first,
    // which was updated already; self removes itself.
    add("first", "function update() note('first') removeOwnScript(2) end");
    add("second", "function update() note('second') removeOwnScript(0) end");
    add("third", updateFunction);
    // The function goes on after removing its own script, so the Lua state has to stay usable
    // until the call returns.
    add("self", "function update() note('self') removeOwnScript(3) note('self again') end");
    EXPECT_EQ(run(1, 0.1f), (Notes{"first", "second", "self", "self again"}));
    EXPECT_EQ(owner.getScripts().size(), 1u);
    // Index 0 is empty by now, and removing it again does not disturb second.
    EXPECT_EQ(run(1, 0.1f), Notes{"second"});
}

TEST_F(ScriptUpdateTest, OnlyLiveScriptsOfTheOwnerCanBeScheduled)
{
    Script* script = add("a", updateFunction);
    TestScriptable other;
    try
    {
        other.scheduleUpdate(script);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Script is not contained in the scriptable");
    }
}

TEST_F(ScriptUpdateTest, InvalidScriptsDropOutAndTerminatedOnesAreSkipped)
{
    Script* broken = add("broken", "function update(t) note('broken') error('x') end");
    Script* stopped = add("stopped", updateFunction);
    // A terminated script keeps its entry but is not run, whereas the failing one loses its entry.
    stopped->setTerminated(true);
    CoutCapture output;
    EXPECT_EQ(run(1, 0.1f), Notes{"broken"});
    EXPECT_FALSE(broken->valid);
    EXPECT_FALSE(owner.getUpdateSchedule().contains(broken));
    EXPECT_TRUE(owner.getUpdateSchedule().contains(stopped));
}

TEST(UpdateSchedule, TakesEntriesByDueTimeThenByAge)
{
    // Made-up addresses that serve only as identities; nothing may dereference them.
    Script* const a = reinterpret_cast<Script*>(0x10);
    Script* const b = reinterpret_cast<Script*>(0x20);
    Script* const c = reinterpret_cast<Script*>(0x30);
    UpdateSchedule schedule;
    schedule.add({2.0, 0.0, c});
    schedule.add({1.0, 0.0, b});
    schedule.add({1.0, 0.5, a});
    // a already has an entry, so this one is ignored: the size stays 3, nothing is due at 0.5, and
    // a later comes out with scheduledAt 0.5.
    schedule.add({0.0, 0.0, a});
    EXPECT_EQ(schedule.size(), 3u);
    EXPECT_FALSE(schedule.isDue(0.5));
    EXPECT_TRUE(schedule.isDue(1.0));
    EXPECT_EQ(schedule.takeFirst().script, b);
    schedule.remove(c);
    // Removing a script without an entry has no effect.
    schedule.remove(c);
    EXPECT_EQ(schedule.takeFirst().scheduledAt, 0.5);
    EXPECT_TRUE(schedule.empty());
    EXPECT_FALSE(schedule.contains(a));
}
