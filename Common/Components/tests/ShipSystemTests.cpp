/*
 * Drives a ship system through a one-cube ship in a scene. The plan's volume decides how many
 * slots are open, installing an upgrade starts a script in the ship's scripts component, and the
 * slot remembers that script's index. The energy tests set globals in the running scripts to
 * choose their answers; other tests read the slots, the receiver's log and the replication
 * counter. Some stream and table tests load into components without an entity, which works because
 * loading restores script indices without looking the scripts up. Tests that install upgrades on a
 * ship put the script fixtures in place first.
 */
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/ShipSystem.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Persistence/DataBase.h"
#include "Persistence/ValueEncoding.h"
#include "PlanTesting.h"
#include "Plans/BlockStatistics.h"
#include "Scripting/Script.h"
#include "ScriptsTesting.h"
#include "Utilities/Logger.h"
#include "Game/tests/UpgradeScriptTesting.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/path.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Upgrades and ship systems load scripts only from the script folder: the
// fixtures of Common/Components/tests/upgrades are copied there.
class ShipUpgradeScripts
{
public:
    // Construct this before the first install of a test: installing runs the upgrade's script at
    // once, so the file has to be there already.
    ShipUpgradeScripts() : folder("Common/Components/tests/upgrades")
    {
        for (const char* script : {"energy.lua", "plain.lua"})
            folder.install(script);
    }

private:
    UpgradeScriptFolder folder;
};

const std::string upgradeScripts = "data/scripts/systems/";

// The seed's two halves fold to 3 (2 XOR 1).
const Seed foldingToThree(0x100000002ull);

// The default seed has the halves 1 and 2, so a script started from upgradeOf(2) sees the folded
// seed 3 and the rarity 2. Tests give upgrades different rarities to tell them apart in the
// receiver's log.
SystemUpgradeTemplate upgradeOf(int rarity, const std::string& script = "energy.lua", Seed seed = foldingToThree)
{
    return SystemUpgradeTemplate(upgradeScripts + script, Rarity(rarity), seed);
}

// Sets nothing but the volume, which lets a test move the slot count without building a plan of
// that size.
BlockStatistics volumeStatistics(double volume)
{
    BlockStatistics statistics;
    statistics.volume = volume;
    return statistics;
}

// Writes "changed" and "removed <rarity number>" into its log.
class RecordingSystemsReceiver final : public cp::ShipSystem::CallbackReceiver
{
public:
    void onSystemsChanged(cp::ShipSystem&) override { log.push_back("changed"); }
    void onSystemUpgradeRemoved(cp::ShipSystem&, const SystemUpgradeTemplate& upgrade) override
    {
        // The rarity is written as a number so that a log entry names the upgrade that went, for
        // example "removed 2" for upgradeOf(2).
        log.push_back("removed " + std::to_string(int(upgrade.rarity.value)));
    }

    // Grows until a test clears it; tests clear it after their set-up so that the expected list
    // holds just the events of the step under test.
    EventLog log;
};

// A ship of one cube with running scripts and a ship system, made in a scene
// so that every start-up step has run; then its plan reports the volume
// (128: 3 slots). The receiver listens to the ship system from then on.
struct SystemShip
{
    // The order matters. The scripts are initialized before a test installs upgrades, and the
    // volume is applied once the entity exists so that the ship system hears of it. The receiver
    // joins last, which keeps the slot changes of this set-up out of its log.
    explicit SystemShip(double volume = 128)
    {
        EntityDescriptor descriptor;
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(chainPlan(1));
        descriptor.addComponent(TestScripts());
        descriptor.addComponent(cp::ShipSystem());
        entity = scene.createEntity(descriptor);
        scripts().initializeScripts();
        // This takes the place of the cube's own volume. With 128 the slots that open at 0, 51 and
        // 128 are there, so valid slot numbers are 0 to 2.
        plan().applyToPlan(volumeStatistics(volume));
        system().receivers.insert(&receiver);
    }

    cp::Plan& plan() { return entity->get<cp::Plan>(); }
    cp::Scripts& scripts() { return entity->get<cp::Scripts>(); }
    cp::ShipSystem& system() { return entity->get<cp::ShipSystem>(); }
    // The live script of the slot's upgrade.
    Script& scriptIn(unsigned slot) { return *scripts().getScript(system().getUpgrade(slot)->scriptIndex); }

    CountingScene scene;
    Entity* entity = nullptr;
    RecordingSystemsReceiver receiver;
};

// Tests compare these bytes to show that two components hold the same state, or that a refused
// call left everything as it was.
std::vector<uint8_t> fullForm(const cp::BaseComponent& component)
{
    DataStream stream;
    component.serialize(stream);
    return bytesOf(stream);
}

// The full form with the slots given: a template is an occupied slot, with
// the script index the template's rarity plus 10.
std::vector<uint8_t> fullFormWith(uint32_t count, const std::vector<const SystemUpgradeTemplate*>& slots,
                                  uint8_t occupied = 1)
{
    // The count is written as given and need not match the number of slots passed. A call with 16
    // and an empty list gives a stream that ends right after the count.
    DataStream stream;
    stream << int32_t(-1) << count;
    for (const SystemUpgradeTemplate* slot : slots)
    {
        stream << uint8_t(slot ? occupied : 0);
        if (slot == nullptr)
            continue;
        // The offset keeps the script index different from the rarity, so a reader that mixed up
        // the two would be noticed: rarity 3 is stored with script index 13.
        stream << int32_t(slot->rarity.value) + 10;
        slot->serialize(stream);
    }
    return bytesOf(stream);
}

} // namespace

TEST(ShipSystem, SlotsOpenAtTheRoundedSlotVolumes)
{
    // The position in the list is the slot number and the value is the volume from which that slot
    // is open. Slot 2, the third one, opens at 128.
    EXPECT_EQ(cp::ShipSystem::getSlotVolumes(), (std::vector<double>{0, 51, 128, 320, 800, 2000, 5000, 12500, 19764,
                                                                     31250, 43065, 59348, 78125, 107664, 148371}));
    EXPECT_EQ(cp::ShipSystem::getVolumeForSlot(0), 0.0);
    EXPECT_EQ(cp::ShipSystem::getVolumeForSlot(14), 148371.0);
    // Slot numbers run from 0 to 14, so 15 is the first one refused.
    EXPECT_EQ(errorOf<std::invalid_argument>([] { cp::ShipSystem::getVolumeForSlot(15); }),
              "only 15 slots are allowed");
}

TEST(ShipSystem, TheSlotCountFollowsThePlanVolume)
{
    struct Case
    {
        double volume;
        unsigned slots;
    };
    // The count is the number of slot volumes that are not above the plan's volume, with the limit
    // itself included: 50.9 reaches just the 0 of slot 0, while 51 opens slot 1 too. Past 148371
    // the count stays at 15.
    const Case cases[] = {
        {0, 1},         {50.9, 1},    {51, 2},      {60, 2}, {128, 3},
        {148370.9, 14}, {148371, 15}, {200000, 15}, {-1, 0}, // only a damaged plan has a negative volume
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.volume);
        SystemShip ship(test.volume);
        EXPECT_EQ(ship.system().getNumSlots(), test.slots);
        // The static function has to agree with the count that the component worked out from its
        // plan.
        EXPECT_EQ(cp::ShipSystem::getSlotCountForVolume(test.volume), test.slots);
    }

    SystemShip ship(128);
    // 300 lies between 128 and 320, so the count does not move and receivers must not be told.
    ship.plan().applyToPlan(volumeStatistics(300)); // still 3 slots
    EXPECT_THAT(ship.receiver.log, IsEmpty());
    ship.plan().applyToPlan(volumeStatistics(320));
    EXPECT_EQ(ship.system().getNumSlots(), 4u);
    EXPECT_THAT(ship.receiver.log, ElementsAre("changed"));
}

TEST(ShipSystem, IsAnIrregularConsumerNamedShipSystems)
{
    const cp::ShipSystem system;
    EXPECT_EQ(system.getType(), 208);
    EXPECT_EQ(system.getName(), "Ship Systems");
    EXPECT_EQ(system.getIcon(), "data/textures/icons/circuitry.png");
    EXPECT_EQ(system.getDefaultPriority(), 10000000);
    EXPECT_FALSE(system.isRegularConsumer());
    // This component has no entity and so no scripts component. The sum over no upgrades is 0 and
    // never looks for one.
    EXPECT_EQ(system.getRequiredEnergy(), 0.0);
}

TEST(ShipSystem, InstallsIntoTheLowestFreeScriptIndexAndInitializesTheScript)
{
    const ShipUpgradeScripts upgradeFolder;
    RecordedReplication replication;
    SystemShip ship;
    // Indices 0, 1 and 3 are taken, which leaves 2 as the lowest free one. Slot number and script
    // index are separate: the upgrade goes into slot 1 and runs as script 2.
    for (int index : {0, 1, 3})
        ship.scripts().addScript(upgradeScripts + "plain.lua", index);

    ship.system().install(upgradeOf(2), 1);

    const auto installed = ship.system().getUpgrade(1);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->scriptIndex, 2);
    EXPECT_EQ(installed->upgrade->script, upgradeOf(2).script);
    EXPECT_EQ(installed->upgrade->seed, foldingToThree);
    EXPECT_EQ(installed->upgrade->rarity, Rarity(2));
    // The script got the folded seed first and the rarity second when it was initialized: 3 from
    // the halves 1 and 2, then rarity 2.
    EXPECT_EQ(ship.scriptIn(1).getGlobal("initializedWith"), ScriptValue(std::string("3 2")));
    EXPECT_EQ(ship.system().getNumUsedSlots(), 1);
    EXPECT_EQ(ship.system().getUpgrade(0), nullptr);
    EXPECT_EQ(ship.system().getUpgrade(3), nullptr);
    EXPECT_EQ(replication.updates, 1);
    EXPECT_THAT(ship.receiver.log, ElementsAre("changed"));

    // Without a slot number, install takes the lowest empty slot and returns it. Slot 0 is still
    // free although slot 1 is in use, and script indices 0 to 3 are taken by now, so the script
    // becomes number 4.
    EXPECT_EQ(ship.system().install(upgradeOf(3)), 0u);
    EXPECT_EQ(ship.system().getUpgrade(0)->scriptIndex, 4);
}

TEST(ShipSystem, RefusesSlotsPastTheCountAndOccupiedSlots)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    struct Case
    {
        std::function<void()> call;
        std::string error;
    };
    // With three slots, 3 is the first number past the end. The two swaps show that both arguments
    // are checked, the first one first: 4 and 5 are both out of range and the error names 4.
    const Case cases[] = {
        {[&] { ship.system().install(upgradeOf(1), 3); }, "only 3 slots available, slot: 3"},
        {[&] { ship.system().uninstall(3); }, "only 3 slots available, slot: 3"},
        {[&] { ship.system().swapSlots(4, 5); }, "only 3 slots available, slot: 4"},
        {[&] { ship.system().swapSlots(0, 5); }, "only 3 slots available, slot: 5"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.error);
        EXPECT_EQ(errorOf<std::out_of_range>(test.call), test.error);
    }
    // An occupied slot raises a plain runtime_error, not the out_of_range of a slot that does not
    // exist. The upgrade already in the slot is not replaced.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { ship.system().install(upgradeOf(1), 0); }),
              "upgrade slot 0 is occupied");
    // These fill slots 1 and 2, so the next install finds nothing free.
    ship.system().install(upgradeOf(1));
    ship.system().install(upgradeOf(1));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { ship.system().install(upgradeOf(1)); }),
              "ship system has no empty upgrade slot");
    // Three upgrades, three scripts: the refused installs left no script running.
    EXPECT_EQ(ship.scripts().getScripts().size(), 3u);

    // A ship without any slot reports the same error as a full one.
    SystemShip none(-1);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { none.system().install(upgradeOf(1)); }),
              "ship system has no empty upgrade slot");
}

TEST(ShipSystem, FewerSlotsUninstallTheUpgradesThatNoLongerFit)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 1);
    ship.system().install(upgradeOf(2), 2);
    // The indices are kept here because the slots no longer lead to the scripts once the upgrades
    // are gone.
    const int first = ship.system().getUpgrade(1)->scriptIndex;
    const int second = ship.system().getUpgrade(2)->scriptIndex;
    ship.receiver.log.clear();

    // Volume 10 leaves slot 0 alone. Slots 1 and 2 are emptied in ascending order, each with its
    // own "removed" and "changed", and the last "changed" in the log belongs to the new slot
    // count.
    ship.plan().applyToPlan(volumeStatistics(10));

    EXPECT_EQ(ship.system().getNumSlots(), 1u);
    EXPECT_EQ(ship.scripts().getScript(first), nullptr);
    EXPECT_EQ(ship.scripts().getScript(second), nullptr);
    EXPECT_THAT(ship.receiver.log, ElementsAre("removed 1", "changed", "removed 2", "changed", "changed"));
}

TEST(ShipSystem, RemovingTheScriptEmptiesTheSlot)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    ship.system().install(upgradeOf(2), 2);
    ship.receiver.log.clear();

    ship.system().uninstall(1); // empty: nothing
    ship.system().uninstall(0);
    EXPECT_EQ(ship.system().getUpgrade(0), nullptr);
    // Here the script is taken away behind the ship system's back. The slot follows its script,
    // and receivers get the same pair of events as after uninstall.
    ship.scripts().removeScript(ship.system().getUpgrade(2)->scriptIndex);
    EXPECT_EQ(ship.system().getNumUsedSlots(), 0);
    EXPECT_TRUE(ship.scripts().getScripts().empty());
    EXPECT_THAT(ship.receiver.log, ElementsAre("removed 1", "changed", "removed 2", "changed"));

    ship.system().install(upgradeOf(3), 0);
    ship.system().install(upgradeOf(4), 1);
    // Empties the slots whatever their number, and ends the scripts along with them.
    ship.system().uninstallAll();
    EXPECT_EQ(ship.system().getNumUsedSlots(), 0);
    EXPECT_TRUE(ship.scripts().getScripts().empty());
}

TEST(ShipSystem, SwappingSlotsTellsReplicationButNoReceiver)
{
    const ShipUpgradeScripts upgradeFolder;
    RecordedReplication replication;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    ship.receiver.log.clear();
    const int updates = replication.updates;

    // Slot 2 is empty, so the swap amounts to a move: the upgrade arrives in slot 2 and slot 0
    // becomes empty. The set of installed upgrades is unchanged and receivers stay silent, but
    // other copies of the entity need the new order, hence one more update.
    ship.system().swapSlots(0, 2);

    EXPECT_EQ(ship.system().getUpgrade(0), nullptr);
    EXPECT_EQ(ship.system().getUpgrade(2)->upgrade->rarity, Rarity(1));
    EXPECT_EQ(replication.updates, updates + 1);
    EXPECT_THAT(ship.receiver.log, IsEmpty());
}

TEST(ShipSystem, DemandsWhatTheUpgradeScriptsAnswer)
{
    const ShipUpgradeScripts upgradeFolder;
    struct Case
    {
        ScriptValue answer;
        double energy;
    };
    // Numbers count as they are. Text is read from the front, past leading blanks and up to the
    // first character that no longer fits, so " 3e2 units" gives 300 and "nothing" gives 0.
    const Case cases[] = {
        {ScriptValue(12.5), 12.5},
        {ScriptValue(std::string("12.5")), 12.5},
        {ScriptValue(std::string("nothing")), 0},
        {ScriptValue(7), 7},
        {ScriptValue(std::string(" 3e2 units")), 300}, // the longest number in front counts
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(Scripting::toString(test.answer));
        SystemShip ship;
        ship.system().install(upgradeOf(2), 0);
        // The script hands back this global when it is asked for its energy, so it must be set
        // before the query below.
        ship.scriptIn(0).setGlobal("answer", test.answer);
        EXPECT_EQ(ship.system().getRequiredEnergy(), test.energy);
        EXPECT_EQ(ship.scriptIn(0).getGlobal("askedWith"), ScriptValue(std::string("3 2")));
    }

    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    // An upgrade whose script lacks the function adds 0 and does not stop the sum: 2.5 + 0 + 4 =
    // 6.5.
    ship.system().install(upgradeOf(1, "plain.lua"), 1); // has no "getEnergy"
    ship.system().install(upgradeOf(1), 2);
    ship.scriptIn(0).setGlobal("answer", ScriptValue(2.5));
    ship.scriptIn(2).setGlobal("answer", ScriptValue(4));
    EXPECT_EQ(ship.system().getRequiredEnergy(), 6.5);
}

TEST(ShipSystem, AnAnswerThatIsNoNumberCostsNothingAndIsLoggedOncePerScript)
{
    const ShipUpgradeScripts upgradeFolder;
    TemporaryFolder folder;
    Logger& logger = Logger::getInstance();
    // The file records script traces, so the message about a bad answer can be read back from it.
    logger.openLogFile(folder / "trace.log", {int32_t(TraceType::Scripting)});
    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    ship.system().install(upgradeOf(1), 1);
    ship.system().install(upgradeOf(1, "plain.lua"), 2);
    // Two slots run the same script file, and both give an answer that is no number. With the two
    // queries below there are four bad answers, yet the log may hold a single line, because the
    // message is kept to one for the script and not for the slot or the call.
    ship.scriptIn(0).setGlobal("answer", ScriptValue(std::string("plenty")));
    ship.scriptIn(1).setGlobal("answer", ScriptValue(std::string("rarity")));
    EXPECT_EQ(ship.system().getRequiredEnergy(), 0.0);
    EXPECT_EQ(ship.system().getRequiredEnergy(), 0.0);
    ship.scriptIn(1).setGlobal("answer", ScriptValue(1.5)); // the script still runs
    EXPECT_EQ(ship.system().getRequiredEnergy(), 1.5);
    // The lines have to be in the file before it is read.
    logger.flush();
    const std::string trace = readWholeFile(folder / "trace.log");
    // The logger is shared by the whole process, so it is reopened with an empty trace list and
    // closed before other tests use it.
    logger.openLogFile(folder / "quiet.log", {});
    logger.closeLogFile();

    const std::string line = "System upgrade script " + upgradeOf(1).script + ": \"getEnergy\" answered no number";
    EXPECT_NE(trace.find(line + " (stof)"), std::string::npos) << trace;
    // Searches on from one character behind the first hit; a second line for the same script would
    // be found there.
    EXPECT_EQ(trace.find(line, trace.find(line) + 1), std::string::npos) << trace;
}

TEST(ShipSystem, AScriptThatEndsItselfEmptiesItsSlot)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    ship.system().install(upgradeOf(2), 1);
    ship.scriptIn(0).setGlobal("answer", ScriptValue(std::string("terminate")));
    ship.scriptIn(1).setGlobal("answer", ScriptValue(2));
    // The answer of the script that ends itself still counts in this query: slot 1 gives 2, so
    // slot 0 gave 1.
    EXPECT_EQ(ship.system().getRequiredEnergy(), 3.0);
    ship.receiver.log.clear();

    // The slot is emptied by this clean-up, which removes one script and tells the receivers as
    // for any other removal.
    EXPECT_EQ(ship.scripts().removeTerminatedScripts(), 1);

    EXPECT_EQ(ship.system().getUpgrade(0), nullptr);
    EXPECT_EQ(ship.system().getRequiredEnergy(), 2.0);
    EXPECT_THAT(ship.receiver.log, ElementsAre("removed 1", "changed"));
}

TEST(ShipSystem, TheStreamFormRestoresSlotsIndicesAndTemplates)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    // A seed with all bits set and a negative rarity show that neither is cut short or loses its
    // sign on the way. Slot 1 stays empty between two occupied ones, so its place has to be stored
    // as well.
    ship.system().install(upgradeOf(-1, "plain.lua", Seed(0xFFFFFFFFFFFFFFFFull)), 2);
    const std::vector<uint8_t> bytes = fullForm(ship.system());

    cp::ShipSystem read;
    RecordingSystemsReceiver receiver;
    read.receivers.insert(&receiver);
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);

    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(fullForm(read), bytes);
    EXPECT_EQ(read.getNumSlots(), 3u);
    EXPECT_EQ(read.getUpgrade(2)->scriptIndex, ship.system().getUpgrade(2)->scriptIndex);
    EXPECT_EQ(read.getUpgrade(2)->upgrade->seed, Seed(0xFFFFFFFFFFFFFFFFull));
    EXPECT_EQ(read.getUpgrade(2)->upgrade->rarity, Rarity(-1));
    EXPECT_EQ(read.getUpgrade(2)->upgrade->script, upgradeOf(1, "plain.lua").script);
    EXPECT_THAT(receiver.log, ElementsAre("changed", "changed"));

    DataStream update;
    ship.system().serializeUpdate(update);
    // The update form is the full form, byte for byte.
    EXPECT_EQ(bytesOf(update), bytes);
}

TEST(ShipSystem, ASlotByteOtherThanOneReadsAsEmpty)
{
    const SystemUpgradeTemplate upgrade = upgradeOf(3);
    const SystemUpgradeTemplate* slots[] = {&upgrade};
    cp::ShipSystem read;
    DataStream stream = streamOf(fullFormWith(1, {slots[0]}));
    read.deserialize(stream);
    ASSERT_NE(read.getUpgrade(0), nullptr);
    EXPECT_EQ(read.getUpgrade(0)->scriptIndex, 13);

    // The bytes are -1, a slot count of 1 and the slot byte 2, with nothing behind it. A reader
    // that took 2 for occupied would go on to read an index and a template. The upgrade read
    // before must be gone afterwards.
    DataStream two = streamOf({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2});
    read.deserialize(two);
    EXPECT_EQ(read.getNumSlots(), 1u);
    EXPECT_EQ(read.getUpgrade(0), nullptr);
}

TEST(ShipSystem, RefusesMoreThanFifteenSlotsBeforeAnythingChanges)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 0);
    ship.system().setPriority(4);
    const std::vector<uint8_t> before = fullForm(ship.system());
    ship.receiver.log.clear();

    // No slot data follows the count, so the error can come just from checking the count before
    // any slot is read.
    DataStream sixteen = streamOf(fullFormWith(16, {}));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { ship.system().deserialize(sixteen); }), "too many upgrade slots: 16");
    // The count is compared and printed as an unsigned number; as a signed one it would be -1 and
    // slip under the limit.
    DataStream huge = streamOf(fullFormWith(0xFFFFFFFFu, {}));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { ship.system().deserializeUpdate(huge); }),
              "too many upgrade slots: 4294967295");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { ship.system().setNumSlots(16); }), "too many upgrade slots: 16");

    DataBase base;
    DataTable& rows = *base.createTable("entities", columnTypeId<int>);
    rows.newRow(0);
    rows.set("allowed_upgrades", 16u);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { ship.system().loadFromTable(rows); }), "too many upgrade slots: 16");

    // Streams, setter and table all check the count first, so after four refusals the slots, the
    // script and the stored bytes are as before.
    EXPECT_EQ(fullForm(ship.system()), before);
    EXPECT_EQ(ship.scripts().getScripts().size(), 1u);
    EXPECT_THAT(ship.receiver.log, IsEmpty());
    ship.system().setNumSlots(15);
    EXPECT_EQ(ship.system().getNumSlots(), 15u);
}

TEST(ShipSystem, TheTableFormKeepsTheUpgradesInASubTableOfTheEntity)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    // The index is also the key of the entity's row below; the name of the sub-table is built from
    // the component type 208 and this key.
    ship.entity->setIndex(7);
    ship.system().install(upgradeOf(1), 0);
    ship.system().install(upgradeOf(2, "plain.lua"), 2);
    DataBase base;
    DataTable& rows = *base.createTable("entities", columnTypeId<int>);
    rows.newRow(7);
    ship.system().saveToTable(rows);

    EXPECT_EQ(rows.get("allowed_upgrades", 0u), 3u);
    DataTable* upgrades = base.getTable("208_7_ShipSystem");
    // Empty slots get no row. The second row therefore belongs to slot 2, and its "index" column
    // is what brings the upgrade back to the right slot.
    ASSERT_EQ(upgrades->getRowCount(), 2u);
    const DataTable::Row second = upgrades->getRow(1);
    EXPECT_EQ(second.get("index", 0u), 2u);
    EXPECT_EQ(second.get("script_index", -1), ship.system().getUpgrade(2)->scriptIndex);
    // The 64-bit seed goes into a signed column, here as 4294967298.
    EXPECT_EQ(second.get("seed", 0LL), 0x100000002LL);
    EXPECT_EQ(second.get("script", ""), upgradeOf(2, "plain.lua").script);
    EXPECT_EQ(second.get("rarity", 0), 2);

    cp::ShipSystem read;
    RecordingSystemsReceiver receiver;
    read.receivers.insert(&receiver);
    read.loadFromTable(rows);
    EXPECT_EQ(fullForm(read), fullForm(ship.system()));
    EXPECT_THAT(receiver.log, ElementsAre("changed", "changed"));
}

TEST(ShipSystem, TableRowsWithoutASlotAreSkipped)
{
    DataBase base;
    DataTable& rows = *base.createTable("entities", columnTypeId<int>);
    rows.newRow(5);
    rows.set("allowed_upgrades", 2u);
    DataTable& upgrades = *base.createTable("208_5_ShipSystem");
    // With two slots allowed, index 1 fits while 2 and 7 do not. Those rows are passed over and
    // the rest of the table is still loaded.
    for (unsigned index : {1u, 2u, 7u})
    {
        const DataTable::Row row = upgrades.newRow();
        row.set("index", index);
        row.set("script", std::string("data/scripts/systems/upgrade.lua"));
    }
    rows.newRow(6);
    rows.getRow(1).set("allowed_upgrades", 2u);
    // This row has no "index". It must be skipped too, and not land in slot 0 by default.
    base.createTable("208_6_ShipSystem")->newRow().set("script", std::string("data/scripts/systems/upgrade.lua"));

    rows.getRow(0).get("allowed_upgrades", 0u); // the entity of key 5 is current

    cp::ShipSystem read;
    CoutCapture output;
    read.loadFromTable(rows);

    EXPECT_EQ(read.getNumSlots(), 2u);
    EXPECT_EQ(read.getNumUsedSlots(), 1);
    EXPECT_EQ(read.getUpgrade(1)->scriptIndex, -1); // no "script_index"
    EXPECT_EQ(read.getUpgrade(1)->upgrade->rarity, Rarity(0));
    // The messages count the rows of the sub-table, not the slots: rows 1 and 2 hold the indices 2
    // and 7.
    EXPECT_EQ(output.str(), "Ship system: upgrade row 1 names no slot below 2; skipped\n"
                            "Ship system: upgrade row 2 names no slot below 2; skipped\n");

    cp::ShipSystem withoutIndex;
    // The loader works on the current row, so the row has to be chosen right before the call.
    rows.getRow(1).get("allowed_upgrades", 0u); // now that of key 6
    withoutIndex.loadFromTable(rows);
    EXPECT_EQ(withoutIndex.getNumSlots(), 2u);
    EXPECT_EQ(withoutIndex.getNumUsedSlots(), 0);
    EXPECT_NE(output.str().find("upgrade row 0 names no slot below 2"), std::string::npos) << output.str();

    // The name of the sub-table needs the row's key, so a table without keys is refused.
    DataTable& unkeyed = *base.createTable("unkeyed");
    unkeyed.newRow();
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { cp::ShipSystem().loadFromTable(unkeyed); }), "table has no keys");
}

TEST(ShipSystem, ACloneSharesTheRecordsButNoReceiver)
{
    const ShipUpgradeScripts upgradeFolder;
    SystemShip ship;
    ship.system().install(upgradeOf(1), 1);
    // The caller owns the clone. It points to the same upgrade record as the source, so the
    // comparison below is one of identity and not of contents.
    const std::unique_ptr<cp::ShipSystem> clone(static_cast<cp::ShipSystem*>(ship.system().clone()));
    EXPECT_EQ(clone->getUpgrade(1), ship.system().getUpgrade(1));
    EXPECT_EQ(clone->getNumSlots(), 3u);
    EXPECT_THAT(clone->receivers, IsEmpty());
}

TEST(ShipSystem, AnInstalledUpgradeNeedsTheScriptsComponent)
{
    const ShipUpgradeScripts upgradeFolder;
    const SystemUpgradeTemplate upgrade = upgradeOf(1);
    Entity bare(nullptr);
    auto& system = static_cast<cp::ShipSystem&>(*bare.addComponent(cp::ShipSystem()));
    // There is no plan to open slots here, so the count is set by hand; otherwise install would
    // fail for want of a slot before it looked for the scripts.
    system.setNumSlots(1);
    CoutCapture output;
    EXPECT_EQ(errorOf<std::runtime_error>([&] { system.install(upgrade, 0); }), "Component Scripts not found");
    DataStream stream = streamOf(fullFormWith(1, {&upgrade}));
    // Reading needs no scripts component. The missing one is noticed when the energy query has to
    // reach the upgrade's script.
    system.deserialize(stream);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { system.getRequiredEnergy(); }), "Component Scripts not found");
}
