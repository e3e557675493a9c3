/*
 * Checks cp::Hangar alone and as part of a station: its squads, the replication records and
 * receiver calls that squad changes cause, its full serialized form, and the space and openings
 * derived from the plan. The squad tests use a bare hangar; where order matters, the receiver and
 * the replication recorder write into one EventLog, so a single comparison shows which came first.
 * The fighter count test sets the space through deserialize, while the station tests build blocks
 * in a TestScene and let the hangar follow plan changes and scene updates.
 */
#include "Components/Hangar.h"
#include "GeometryTesting.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockStatistics.h"
#include "VolumeTesting.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int hullType = 1;
// A hangar block holds space and can have openings; a hull block adds no space and closes the side
// it touches.
constexpr int hangarType = 10;

// Turns each call into one line of the log. The log is held by reference, so it must outlive the
// receiver, and a replication recorder can write into the same one.
class RecordingSquadReceiver final : public cp::Hangar::ChangedCallbackReceiver
{
public:
    explicit RecordingSquadReceiver(EventLog& log) : log(log) {}

    void onSquadRemoving(cp::Hangar& hangar, const cp::Hangar::Squad& squad) override
    {
        // Looks the squad up during the call, so the text tells whether the hangar still holds it
        // at that moment.
        const bool present = hangar.getSquads().count(squad.index) != 0;
        log.push_back("onSquadRemoving " + textOf(squad.index) + (present ? " present" : " gone"));
    }
    // Gets an index and no squad, so a receiver that needs the squad's data must read it in
    // onSquadRemoving.
    void onSquadRemoved(cp::Hangar&, unsigned index) override { log.push_back("onSquadRemoved " + textOf(index)); }
    void onSquadChanged(cp::Hangar&, const cp::Hangar::Squad& squad) override
    {
        log.push_back("onSquadChanged " + textOf(squad.index) + " " + squad.name);
    }
    void onSquadEntryAdded(cp::Hangar&, const cp::Hangar::Squad::Entry& entry, unsigned number,
                           const cp::Hangar::Squad& squad) override
    {
        log.push_back("onSquadEntryAdded " + textOf(entry) + " " + textOf(number) + " " + textOf(squad.index));
    }
    void onSquadEntryChanged(cp::Hangar&, const cp::Hangar::Squad::Entry& entry, unsigned number,
                             const cp::Hangar::Squad::Entry& other) override
    {
        log.push_back("onSquadEntryChanged " + textOf(entry) + " " + textOf(number) + " " + textOf(other));
    }
    void onSquadEntryRemoved(cp::Hangar&, unsigned number, const cp::Hangar::Squad& squad) override
    {
        log.push_back("onSquadEntryRemoved " + textOf(number) + " " + textOf(squad.index));
    }

private:
    EventLog& log;
};

// Sets the space through the full form, which clears the squads.
void giveSpace(cp::Hangar& hangar, double space)
{
    DataStream stream;
    // The written types fix the layout: an int32, a uint32 squad count of 0 and a double for the
    // space. A type of another width would shift what deserialize reads after it.
    stream << int32_t(-1) << uint32_t(0) << space;
    hangar.deserialize(stream);
}

} // namespace

TEST(Hangar, IdentityOfAConsumerThatAsksForNothing)
{
    cp::Hangar hangar;
    EXPECT_EQ(hangar.getType(), 210);
    EXPECT_EQ(hangar.getName(), "Hangar");
    EXPECT_EQ(hangar.getIcon(), "data/textures/icons/fighter.png");
    EXPECT_EQ(hangar.getDefaultPriority(), 1);
    EXPECT_EQ(hangar.getRequiredEnergy(), 0.0);
    EXPECT_TRUE(hangar.isRegularConsumer());
    EXPECT_TRUE(hangar.hasWeakUpdate());
    EXPECT_EQ(hangar.getOccupiedSpace(), 0.0f);
}

TEST(Hangar, SquadsTakeTheLowestFreeIndexUpToTen)
{
    cp::Hangar hangar;
    EXPECT_EQ(hangar.addSquad("a"), 0u);
    EXPECT_EQ(hangar.addSquad("b"), 1u);
    EXPECT_EQ(hangar.addSquad("c"), 2u);
    // Freeing 1 while 2 stays in use tells the lowest free index from the next one after the last:
    // the new squad gets 1, not 3.
    hangar.removeSquad(1);
    EXPECT_EQ(hangar.addSquad("d"), 1u);
    EXPECT_EQ(hangar.getSquad(1).name, "d");
    EXPECT_EQ(hangar.getSquad(1).setting, 12u);
    for (unsigned expected = 3; expected < 10; ++expected)
        EXPECT_EQ(hangar.addSquad("more"), expected);
    // Taken with all ten squads in place and compared after the refusal, so a squad that was added
    // in part before the throw would show.
    const std::vector<uint8_t> before = fullFormOf(hangar);
    try
    {
        hangar.addSquad("eleventh");
        FAIL() << "an eleventh squad was accepted";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "no more than 10 squads are allowed");
    }
    EXPECT_EQ(fullFormOf(hangar), before);
}

TEST(Hangar, MissingSquadsAreRefusedOrIgnored)
{
    cp::Hangar hangar;
    hangar.addSquad("a");
    // Starts after addSquad, so that the record of "a" is not collected and the empty list speaks
    // for the remove and the rename alone.
    RecordedReplication replication;
    try
    {
        hangar.getSquad(5);
        FAIL() << "a missing squad was found";
    }
    catch (const std::out_of_range& error)
    {
        // The text is the one that std::map::at gives in libstdc++; other standard libraries word
        // it differently.
        EXPECT_STREQ(error.what(), "map::at");
    }
    // Unlike getSquad, these two return quietly for a missing index and write no record.
    hangar.removeSquad(5);
    hangar.renameSquad(5, "x");
    EXPECT_TRUE(replication.records.empty());
    EXPECT_EQ(hangar.getSquads().size(), 1u);
}

TEST(Hangar, SquadChangesWriteTheirRecordBeforeTellingTheReceivers)
{
    cp::Hangar hangar;
    EventLog log;
    RecordingSquadReceiver receiver(log);
    hangar.changedReceivers.insert(&receiver);
    // With the log passed in, the recorder adds a "record" line with the first byte of each
    // record, 3 for a changed squad and 4 for a removed one, among the receiver's lines.
    RecordedReplication replication(&log);

    hangar.addSquad("Alpha");
    hangar.renameSquad(0, "Beta");
    hangar.removeSquad(0);

    // Removal is the one operation here that calls receivers ahead of its record: first
    // onSquadRemoving with the squad still held, then the record, then onSquadRemoved.
    EXPECT_EQ(log, (EventLog{"record 3", "onSquadChanged 0 Alpha", "record 3", "onSquadChanged 0 Beta",
                             "onSquadRemoving 0 present", "record 4", "onSquadRemoved 0"}));
    ASSERT_EQ(replication.records.size(), 3u);
    for (const auto& record : replication.records)
        EXPECT_TRUE(record.important);
    // This is the record of the rename. It ends in the new name, so the squad must be renamed
    // before the record is written.
    EXPECT_EQ(replication.records[1].bytes,
              (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 4, 0, 0, 0, 'B', 'e', 't', 'a'}));
    EXPECT_EQ(replication.records[2].bytes, (std::vector<uint8_t>{4, 0, 0, 0, 0}));
}

TEST(Hangar, EntryHooksWriteTheirRecordsBeforeTellingTheReceivers)
{
    // This squad is in none of the hangars below: the hooks are called directly and work from
    // their arguments.
    cp::Hangar::Squad squad;
    squad.index = 7;
    const cp::Hangar::Squad::Entry entry = 5;
    const cp::Hangar::Squad::Entry other = 6;
    struct Case
    {
        const char* name;
        std::function<void(cp::Hangar&)> raise;
        EventLog log;
        std::vector<uint8_t> record;
    };
    // The record of an added entry holds the squad's 7 but neither the entry 5 nor the number 2.
    // The changed hook writes no record and just tells the receivers.
    const Case cases[] = {
        {"added",
         [&](cp::Hangar& hangar) { hangar.onSquadEntryAdded(entry, 2, squad); },
         {"record 1", "onSquadEntryAdded 5 2 7"},
         {1, 7, 0, 0, 0}},
        {"removed",
         [&](cp::Hangar& hangar) { hangar.onSquadEntryRemoved(2, squad); },
         {"record 2", "onSquadEntryRemoved 2 7"},
         {2, 7, 0, 0, 0, 2, 0, 0, 0}},
        {"changed",
         [&](cp::Hangar& hangar) { hangar.onSquadEntryChanged(entry, 2, other); },
         {"onSquadEntryChanged 5 2 6"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new hangar, log and recorder for each case keep the events of one hook out of the next
        // comparison.
        cp::Hangar hangar;
        EventLog log;
        RecordingSquadReceiver receiver(log);
        hangar.changedReceivers.insert(&receiver);
        RecordedReplication replication(&log);
        c.raise(hangar);
        EXPECT_EQ(log, c.log);
        // That no record was written is already shown by the log, which would otherwise hold a
        // "record" line.
        if (c.record.empty())
            continue;
        ASSERT_EQ(replication.records.size(), 1u);
        EXPECT_EQ(replication.records[0].bytes, c.record);
        EXPECT_TRUE(replication.records[0].important);
    }
}

namespace
{

// Replaces the notice of a changed squad, record and receivers alike.
class QuietHangar final : public cp::Hangar
{
public:
    // Does not call the base version, so whatever that one does is left out.
    void onSquadChanged(const Squad& squad) override { changed.push_back(squad.name); }

    std::vector<std::string> changed;
};

} // namespace

TEST(Hangar, SquadOperationsCallTheHooksAsVirtualOperations)
{
    QuietHangar hangar;
    RecordedReplication replication;
    hangar.addSquad("Alpha");
    hangar.renameSquad(0, "Beta");
    EXPECT_EQ(hangar.changed, (std::vector<std::string>{"Alpha", "Beta"}));
    // The record is written by the replaced hook and not by addSquad or renameSquad, so an
    // override that should keep replication has to call the base version.
    EXPECT_TRUE(replication.records.empty());
}

TEST(Hangar, SquadCopiesDropTheEntriesAndMovesKeepThem)
{
    cp::Hangar::Squad squad;
    squad.index = 3;
    squad.setting = 7;
    squad.name = "Gamma";
    squad.entries = {1, 2};

    cp::Hangar::Squad copied(squad);
    cp::Hangar::Squad assigned;
    // A statement of its own, because an initializer would run the copy constructor again and
    // leave the assignment untested.
    assigned = squad;
    for (const cp::Hangar::Squad* copy : {&copied, &assigned})
    {
        EXPECT_EQ(copy->index, 3u);
        EXPECT_EQ(copy->setting, 7u);
        EXPECT_EQ(copy->name, "Gamma");
        EXPECT_TRUE(copy->entries.empty());
    }
    // The copies above lost the entries, so code that must keep them has to move the squad.
    cp::Hangar::Squad moved(std::move(squad));
    EXPECT_EQ(moved.entries, (std::vector<uint32_t>{1, 2}));
}

TEST(Hangar, FighterCountsTruncateTheSingleSpace)
{
    struct Case
    {
        double space;
        int minFighters;
        int maxFighters;
    };
    // The pairs fit space / 8 and space / 1 with the fraction cut off: 100 / 8 = 12.5 gives 12,
    // and 7.9 gives 0 and 7.
    for (const Case& c : {Case{100.0, 12, 100}, Case{7.9, 0, 7}, Case{0.0, 0, 0}, Case{16.0, 2, 16}})
    {
        SCOPED_TRACE(c.space);
        cp::Hangar hangar;
        giveSpace(hangar, c.space);
        EXPECT_EQ(hangar.getMinFighters(), c.minFighters);
        EXPECT_EQ(hangar.getSpace(), c.maxFighters);
        EXPECT_EQ(cp::Hangar::getMinFighters(float(c.space)), c.minFighters);
        EXPECT_EQ(cp::Hangar::getSpace(float(c.space)), c.maxFighters);
        BlockStatistics statistics;
        statistics.hangarSpace = c.space;
        EXPECT_EQ(cp::Hangar::getMinFighters(statistics), c.minFighters);
        EXPECT_EQ(cp::Hangar::getSpace(statistics), c.maxFighters);
        // Compared as float, since 7.9 has no exact binary value and its float and double forms
        // differ.
        EXPECT_EQ(cp::Hangar::getSpaceAsFloat(statistics), float(c.space));
    }
}

TEST(Hangar, FullFormRoundTripsAndKeepsTheFirstOfARepeatedKey)
{
    cp::Hangar hangar;
    // Must come before addSquad, as loading the full form would clear the squads again.
    giveSpace(hangar, 42.5);
    hangar.setPriority(3);
    hangar.addSquad("a");
    hangar.addSquad("b");
    cp::Hangar read;
    DataStream stream;
    hangar.serialize(stream);
    read.deserialize(stream);
    EXPECT_EQ(fullFormOf(read), fullFormOf(hangar));

    DataStream repeated;
    repeated << int32_t(-1) << uint32_t(2);
    repeated << uint32_t(4) << uint32_t(4) << uint32_t(12) << std::string("first");
    // The same key again: the entry is dropped, but its fields must still be read, because the
    // space 1.0 follows them. The count of 2 is that of the written squads, not of the kept ones.
    repeated << uint32_t(4) << uint32_t(4) << uint32_t(12) << std::string("second");
    repeated << 1.0;
    read.deserialize(repeated);
    // One squad is left, so the "a" and "b" read earlier were replaced and not added to.
    ASSERT_EQ(read.getSquads().size(), 1u);
    EXPECT_EQ(read.getSquad(4).name, "first");

    std::vector<uint8_t> bytes = fullFormOf(hangar);
    // The full form ends with the space, so one byte less cuts that double short and the read runs
    // past the end.
    bytes.pop_back();
    DataStream shortened = streamOf(bytes);
    EXPECT_THROW(read.deserialize(shortened), std::out_of_range);
}

TEST(Hangar, CloneCopiesSquadsAndSpaceButNoReceivers)
{
    cp::Hangar hangar;
    giveSpace(hangar, 20.0);
    EventLog log;
    RecordingSquadReceiver receiver(log);
    hangar.changedReceivers.insert(&receiver);
    hangar.addSquad("a");
    hangar.getSquad(0).entries = {1, 2};
    std::unique_ptr<cp::BaseComponent> copy(hangar.clone());
    auto& cloned = static_cast<cp::Hangar&>(*copy);
    // The bytes match although the clone has lost the entries, so the full form does not carry
    // them and they need the check of their own below.
    EXPECT_EQ(fullFormOf(cloned), fullFormOf(hangar));
    EXPECT_TRUE(cloned.getSquad(0).entries.empty());
    EXPECT_TRUE(cloned.changedReceivers.empty());
}

TEST(Hangar, MissingPlanFailsInitializeWithTheLookupError)
{
    Entity entity(nullptr);
    entity.addComponent(cp::Hangar());
    try
    {
        // Adding the component did not start it, so the missing plan shows up at this call and not
        // before.
        entity.get<cp::Hangar>().initialize();
        FAIL() << "a hangar started without a plan";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Component Plan not found");
    }
}

namespace
{

// A hangar cube at the origin (a cube's side axis, up x look, is x) with hull cubes at the x offsets.
Entity* stationWithHangar(Scene& scene, const std::vector<float>& hullX, unsigned volumes = WithTree)
{
    BlockPlan plan;
    // Parent -1 makes this block the root; it has to exist before the hull cubes name it as their
    // parent.
    addBlockAt(plan, glm::vec3(0.0f), -1, glm::vec3(1.0f), hangarType);
    // The cubes have side 1, so a hull cube at x = 1 or -1 touches the hangar's face at 0.5 or
    // -0.5.
    for (float x : hullX)
        addBlockAt(plan, glm::vec3(x, 0.0f, 0.0f), plan.getRoot()->index, glm::vec3(1.0f), hullType);
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    // addComponent returns the component that the descriptor holds, so the plan is already set
    // when createEntity starts the hangar.
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(plan);
    if (volumes & WithTree)
        descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::Hangar());
    return scene.createEntity(descriptor);
}

} // namespace

TEST(Hangar, OpeningsFaceOnlyFreeSides)
{
    TestScene scene;
    struct Case
    {
        std::vector<float> hullX;
        unsigned volumes;
        std::vector<glm::vec3> positions;
    };
    // An opening lies 1.25 from the centre of its cube, 0.5 to the face and 0.75 beyond it, with
    // the +x side listed first. In the last case both sides are free, yet without the BspTree
    // there are no openings.
    const Case cases[] = {
        {{-1.0f, 1.0f}, WithTree, {}},
        {{1.0f}, WithTree, {{-1.25f, 0.0f, 0.0f}}},
        {{-1.0f}, WithTree, {{1.25f, 0.0f, 0.0f}}},
        {{}, WithTree, {{1.25f, 0.0f, 0.0f}, {-1.25f, 0.0f, 0.0f}}},
        {{}, NoVolumes, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hullX.size());
        Entity* station = stationWithHangar(scene, c.hullX, c.volumes);
        const auto& openings = station->get<cp::Hangar>().getOpenings();
        // Ends the test on a different count, since the loop indexes both lists together.
        ASSERT_EQ(openings.size(), c.positions.size());
        for (size_t i = 0; i < openings.size(); ++i)
        {
            EXPECT_TRUE(nearlyEqual(openings[i].position, c.positions[i]));
            // The position can serve as the direction because the hangar cube is at the origin.
            EXPECT_TRUE(nearlyEqual(openings[i].direction, glm::normalize(c.positions[i])));
            EXPECT_EQ(openings[i].timer, 0.0f);
        }
    }
}

TEST(Hangar, SpaceAndOpeningsFollowEveryPlanChange)
{
    TestScene scene;
    Entity* station = stationWithHangar(scene, {1.0f});
    const auto& hangar = station->get<cp::Hangar>();
    auto& plan = station->get<cp::Plan>();
    // A hangar cube of 1 holds (1 - 0.5)^3 x 0.5.
    EXPECT_EQ(hangar.getHangarSpace(), 0.0625);
    ASSERT_EQ(hangar.getOpenings().size(), 1u);

    // The hull at +1 is there already, so this cube closes the last free side. It is added later
    // and comes after that hull among the root's children, so front() below still gives the cube
    // at +1.
    plan.addBlock(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(1.0f), plan.getRoot()->index, -1, Color(0xFF808080u),
                  Material(0), Matrix(), hullType);
    EXPECT_TRUE(hangar.getOpenings().empty());

    // The hull at +1 becomes a second hangar, open on its far side only.
    const int right = plan.getRoot()->children.front()->index;
    plan.changeBlock(right, hangarType);
    EXPECT_EQ(hangar.getHangarSpace(), 0.125);
    ASSERT_EQ(hangar.getOpenings().size(), 1u);
    // The block's centre at 1 plus 1.25 gives 2.25. The face between the two hangar cubes opens
    // for neither of them.
    EXPECT_TRUE(nearlyEqual(hangar.getOpenings().front().position, glm::vec3(2.25f, 0.0f, 0.0f)));
    EXPECT_EQ(hangar.getOpenings().front().block, plan.getBlock(right));

    std::unique_ptr<cp::BaseComponent> copy(hangar.clone());
    const auto& cloned = static_cast<const cp::Hangar&>(*copy);
    ASSERT_EQ(cloned.getOpenings().size(), 1u);
    EXPECT_EQ(cloned.getOpenings().front().position, hangar.getOpenings().front().position);
    // The clone's opening refers to the block in the station's own plan, not to a copy of it.
    EXPECT_EQ(cloned.getOpenings().front().block, plan.getBlock(right));
}

TEST(Hangar, OpeningTimersGrowByTheDeferredUpdatesTime)
{
    TestScene scene;
    Entity* station = stationWithHangar(scene, {1.0f});
    const auto& openings = station->get<cp::Hangar>().getOpenings();
    ASSERT_EQ(openings.size(), 1u);
    // Due 0.1 s after the last run, then told all the time since it.
    struct Step
    {
        float timeStep;
        float timer;
    };
    // After 0.05 nothing is due. The next step makes 0.05 + 0.25 = 0.3, passed on whole. Then
    // 0.0625 falls short of 0.1, and a second one makes 0.125, so the timer reaches 0.3 + 0.125 =
    // 0.425.
    for (const Step& step : {Step{0.05f, 0.0f}, Step{0.25f, 0.3f}, Step{0.0625f, 0.3f}, Step{0.0625f, 0.425f}})
    {
        SCOPED_TRACE(step.timeStep);
        scene.update(step.timeStep);
        EXPECT_NEAR(openings.front().timer, step.timer, 1e-6f);
    }
}
