/*
 * Keeps a ship's upgrade slots in step with the plan's volume and with the scripts that run the
 * upgrades. A plan change sets the slot count through setNumSlots, which uninstalls what sits
 * above the new count. Installing adds a script and then a record holding its index; removal runs
 * the other way, as uninstall only asks the sibling scripts component to drop the script and
 * onScriptRemoving then clears the slot. Both routes need initialize to have registered this
 * object with the plan and the scripts. Stream and table reading rebuild the records only, which
 * find their scripts by index.
 */
#include "ShipSystem.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/RarityArgument.h"
#include "Components/Replication.h"
#include "Components/SiblingLookup.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Persistence/DataBase.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockStatistics.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptValue.h"
#include "Utilities/Format.h"
#include "Utilities/Logger.h"

#include <cmath>
#include <exception>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace cp
{

namespace shipSystemSlots
{

// The plan volumes at which slots 2 to 15 open, as first measured; they are
// rounded to whole plan units on use.
constexpr float measuredSlotVolumes[] = {51.2f,      128.0f,   320.0f,      800.0f,    2000.0f,
                                         5000.0f,    12500.0f, 19764.234f,  31250.0f,  43065.45f,
                                         59348.266f, 78125.0f, 107663.625f, 148370.64f};

// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. For the table above,
// 51.2 becomes 51 and 107663.625 becomes 107664.
double roundHalfAway(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

std::out_of_range slotOutOfRange(size_t count, unsigned slot)
{
    return std::out_of_range(ut::format("only %1% slots available, slot: %2%", count, slot));
}

void requireSlotCount(uint64_t count)
{
    if (count > ShipSystem::maxSlots)
        throw std::runtime_error("too many upgrade slots: " + std::to_string(count));
}

// The slot count of a full form, which follows the consumer's int32
// priority; the stream is left where it was.
uint32_t peekSlotCount(IInDataStream& stream)
{
    // The destructor puts the read position back on every way out, also when one of the reads
    // below throws.
    struct Rewind
    {
        IInDataStream& stream;
        int32_t position;
        ~Rewind() { stream.readPosition = position; }
    } rewind{stream, stream.readPosition};
    int32_t priority = 0;
    uint32_t count = 0;
    stream >> priority >> count;
    return count;
}

std::string upgradeTableName(int entityIndex)
{
    return ut::format("%i_%i_ShipSystem", int(ShipSystem::componentType), entityIndex);
}

// One line per script path, however often its answer is asked for.
void reportEnergyThatIsNoNumber(const std::string& path, const std::string& reason)
{
    // Static, so the set of paths is shared by all ship systems: ten ships running the same
    // failing script produce one line. The mutex guards the set and the write to the log.
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard lock(mutex);
    if (!reported.insert(path).second)
        return;
    Logger::getInstance().getTraceStream(TraceType::Scripting)
        << "System upgrade script " << path << ": \"getEnergy\" answered no number (" << reason
        << "); its energy counts as 0" << std::endl;
}

} // namespace shipSystemSlots

void ShipSystem::CallbackReceiver::onSystemsChanged(ShipSystem&)
{
}

void ShipSystem::CallbackReceiver::onSystemUpgradeRemoved(ShipSystem&, const SystemUpgradeTemplate&)
{
}

ShipSystem::ShipSystem(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The receiver bases start fresh and the receivers set stays empty. Copying the slot list copies
// pointers, so both objects refer to the same records until one of them replaces a slot.
ShipSystem::ShipSystem(const ShipSystem& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), Scripts::CallbackReceiver(), slots(other.slots)
{
}

ShipSystem::~ShipSystem() = default;

void ShipSystem::serialize(IOutDataStream& stream) const
{
    // The consumer's part must stay first, because peekSlotCount skips exactly its priority to
    // find the count.
    EnergyConsumer::serialize(stream);
    stream << uint32_t(slots.size());
    for (const auto& slot : slots)
    {
        stream << uint8_t(slot ? 1 : 0);
        if (!slot)
            continue;
        stream << int32_t(slot->scriptIndex);
        slot->upgrade->serialize(stream);
    }
}

void ShipSystem::deserialize(IInDataStream& stream)
{
    // Checked on a peeked value, since the consumer's part comes before the count in the stream
    // and reading it would already alter this object.
    shipSystemSlots::requireSlotCount(shipSystemSlots::peekSlotCount(stream));
    EnergyConsumer::deserialize(stream);
    uint32_t count = 0;
    stream >> count;
    // Makes the list exactly as long as the stream's count, which readSlots relies on for its
    // loop. Receivers told here of a new count still see the old slot contents; the notice at the
    // end follows the finished read.
    setNumSlots(count);
    readSlots(stream);
    notifySystemsChanged();
}

// Replacing or emptying a slot here adds and removes no script: the entity's
// scripts travel in their own component.
void ShipSystem::readSlots(IInDataStream& stream)
{
    for (auto& slot : slots)
    {
        uint8_t present = 0;
        stream >> present;
        // An empty slot has no further bytes, so nothing more may be read for it or the following
        // slots would be misaligned.
        if (present != 1)
        {
            slot = nullptr;
            continue;
        }
        // A new record is made instead of filling the old one, which a clone may share.
        auto read = std::make_shared<Upgrade>();
        auto upgrade = std::make_shared<SystemUpgradeTemplate>();
        stream >> read->scriptIndex;
        upgrade->deserialize(stream);
        read->upgrade = std::move(upgrade);
        slot = std::move(read);
    }
}

void ShipSystem::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void ShipSystem::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

void ShipSystem::initialize()
{
    if (getEntity() == nullptr)
        return;
    if (auto* plan = getEntity()->tryGet<Plan>())
        plan->changeReceivers.insert(this);
    // Without this registration a removed script would leave its slot occupied, as uninstall
    // itself never clears the slot.
    if (auto* scripts = getEntity()->tryGet<Scripts>())
        scripts->receivers.insert(this);
}

void ShipSystem::setup()
{
}

void ShipSystem::saveToTable(DataTable& table) const
{
    EnergyConsumer::saveToTable(table);
    table.set("allowed_upgrades", unsigned(slots.size()));
    DataBase* base = table.getOwner();
    if (base == nullptr)
        throw std::invalid_argument("table has no database");
    const int entityIndex = getEntity() != nullptr ? getEntity()->getIndex() : 0;
    DataTable* rows = base->createTable(shipSystemSlots::upgradeTableName(entityIndex));
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (!slots[i])
            continue;
        const DataTable::Row row = rows->newRow();
        // Empty slots get no row, so the position has to be stored: with slots 0 and 2 occupied
        // there are two rows, with index 0 and 2.
        row.set("index", unsigned(i));
        row.set("script_index", int(slots[i]->scriptIndex));
        slots[i]->upgrade->saveToRow("", row);
    }
}

void ShipSystem::loadFromTable(const DataTable& table)
{
    const unsigned count = table.get("allowed_upgrades", 0u);
    shipSystemSlots::requireSlotCount(count);
    // Must run while the old records still hold their script indexes; readTableRows overwrites
    // records without removing scripts.
    uninstallAll();
    EnergyConsumer::loadFromTable(table);
    setNumSlots(count);
    if (!table.hasKeys())
        throw std::invalid_argument("table has no keys");
    DataBase* base = table.getOwner();
    if (base == nullptr)
        throw std::invalid_argument("table has no database");
    // The row's key is the index under which the entity was saved.
    readTableRows(*base->getTable(shipSystemSlots::upgradeTableName(table.getKey<int>())));
    notifySystemsChanged();
}

// Loading adds no scripts: the entity's scripts come back under their saved
// indices from their own table form, and the records find them by index.
void ShipSystem::readTableRows(DataTable& rows)
{
    for (const DataTable::Row& row : rows.getRows())
    {
        // A row without the column gets the slot count as its index, which is one past the end and
        // so fails the check below.
        const unsigned slot = row.get("index", unsigned(slots.size()));
        if (slot >= slots.size())
        {
            std::cout << "Ship system: upgrade row " << row.row << " names no slot below " << slots.size()
                      << "; skipped" << std::endl;
            continue;
        }
        auto read = std::make_shared<Upgrade>();
        auto upgrade = std::make_shared<SystemUpgradeTemplate>();
        read->scriptIndex = row.get("script_index", -1);
        upgrade->loadFromRow("", row);
        read->upgrade = std::move(upgrade);
        // When two rows name the same slot, the later one wins.
        slots[slot] = std::move(read);
    }
}

BaseComponent* ShipSystem::clone() const
{
    return new ShipSystem(*this);
}

double ShipSystem::getRequiredEnergy() const
{
    double sum = 0.0;
    // Looked up at the first occupied slot, so an entity with only empty slots can be asked for
    // its demand without having a scripts component.
    Scripts* scripts = nullptr;
    for (const auto& slot : slots)
    {
        if (!slot)
            continue;
        if (scripts == nullptr)
            scripts = &requireSibling<Scripts>(*this);
        sum += energyOf(*slot, *scripts);
    }
    return sum;
}

double ShipSystem::energyOf(const Upgrade& upgrade, Scripts& scripts) const
{
    Script* script = scripts.getScript(upgrade.scriptIndex);
    if (script == nullptr)
        return 0.0;
    const SystemUpgradeTemplate& item = *upgrade.upgrade;
    // Covers both the script call and the conversion of its first result, so either failure costs
    // only this upgrade's share and the sum goes on.
    try
    {
        const auto results = script->callIfExists<std::vector<ScriptValue>>("getEnergy", int(item.seed.toInt()),
                                                                            RarityArgument(item.rarity));
        return results.empty() ? 0.0 : Scripting::toDouble(results.front());
    }
    catch (const std::exception& error)
    {
        shipSystemSlots::reportEnergyThatIsNoNumber(script->path.string(), error.what());
        return 0.0;
    }
}

std::string ShipSystem::getName() const
{
    return "Ship Systems";
}

std::string ShipSystem::getIcon() const
{
    return "data/textures/icons/circuitry.png";
}

int ShipSystem::getDefaultPriority() const
{
    return 10000000;
}

bool ShipSystem::isRegularConsumer() const
{
    return false;
}

void ShipSystem::onBlockPlanChanged(Plan& plan)
{
    // A shrinking plan loses upgrades: from volume 400 to 100 the count goes from 4 to 2, and the
    // upgrades in slots 2 and 3 are uninstalled.
    setNumSlots(getSlotCountForVolume(plan.getStatistics().volume));
}

void ShipSystem::onScriptRemoving(Scripts& scripts, Script* script)
{
    // Relies on the scripts still knowing the script's index when they announce its removal, as
    // the records hold indexes and no script pointers.
    const int index = scripts.getScriptIndex(script);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (!slots[i] || slots[i]->scriptIndex != index)
            continue;
        // The local pointer keeps the record alive through the loop below, while receivers already
        // find the slot empty.
        const std::shared_ptr<Upgrade> removed = std::move(slots[i]);
        slots[i] = nullptr;
        for (CallbackReceiver* receiver : receivers)
            receiver->onSystemUpgradeRemoved(*this, *removed->upgrade);
        notifySystemsChanged();
    }
}

std::vector<double> ShipSystem::getSlotVolumes()
{
    // Entry i is the volume for the zero-based slot i, so the leading 0 opens slot 0 for any plan
    // and entry 2 is 128.
    std::vector<double> volumes{0.0};
    for (float measured : shipSystemSlots::measuredSlotVolumes)
        volumes.push_back(shipSystemSlots::roundHalfAway(double(measured)));
    return volumes;
}

double ShipSystem::getVolumeForSlot(unsigned slot)
{
    if (slot >= maxSlots)
        throw std::invalid_argument(ut::format("only %1% slots are allowed", maxSlots));
    return getSlotVolumes()[slot];
}

unsigned ShipSystem::getSlotCountForVolume(double volume)
{
    const std::vector<double> volumes = getSlotVolumes();
    unsigned count = 0;
    // The volumes rise, so the last match is the highest count. Volume 100 reaches 0 and 51 but
    // not 128, which gives 2; a negative volume or NaN reaches none and gives 0.
    for (unsigned i = 1; i <= maxSlots; ++i)
        if (volume >= volumes[i - 1])
            count = i;
    return count;
}

std::shared_ptr<ShipSystem::Upgrade> ShipSystem::getUpgrade(unsigned slot) const
{
    // A slot past the count gives null here instead of the exception of requireSlot. The returned
    // pointer keeps the record alive even after the slot is emptied.
    return slot < slots.size() ? slots[slot] : nullptr;
}

int ShipSystem::getNumUsedSlots() const
{
    int used = 0;
    for (const auto& slot : slots)
        used += slot ? 1 : 0;
    return used;
}

void ShipSystem::setNumSlots(unsigned n)
{
    shipSystemSlots::requireSlotCount(n);
    const size_t before = slots.size();
    // Uninstalling has to come before the resize: it needs the record's script index, and
    // onScriptRemoving needs the slot to be there to clear it. Receivers told during this loop
    // still see the old count.
    for (size_t i = n; i < slots.size(); ++i)
        if (slots[i])
            uninstall(unsigned(i));
    // Slots added by growth start as null pointers, that is, empty.
    slots.resize(n);
    if (n != before)
        notifySystemsChanged();
}

void ShipSystem::requireSlot(unsigned slot) const
{
    if (slot >= slots.size())
        throw shipSystemSlots::slotOutOfRange(slots.size(), slot);
}

void ShipSystem::install(const SystemUpgradeTemplate& upgrade, unsigned slot)
{
    // Both checks come before the script is added, so a refused install leaves no script behind
    // without a slot.
    requireSlot(slot);
    if (slots[slot])
        throw std::runtime_error(ut::format("upgrade slot %1% is occupied", slot));
    Scripts& scripts = requireSibling<Scripts>(*this);
    const int index = scripts.addScript(upgrade.script, scripts.getFreeIndex(), int(upgrade.seed.toInt()),
                                        RarityArgument(upgrade.rarity));
    auto installed = std::make_shared<Upgrade>();
    installed->scriptIndex = index;
    installed->upgrade = std::make_shared<SystemUpgradeTemplate>(upgrade);
    // Filled only once addScript has returned, so its failure leaves the slot empty, and before
    // replication and receivers are told, so they find the upgrade in place.
    slots[slot] = std::move(installed);
    sendComponentUpdate(this, true);
    notifySystemsChanged();
}

unsigned ShipSystem::install(const SystemUpgradeTemplate& upgrade)
{
    // With slots 0 and 2 occupied this installs into slot 1. The other overload does the checks
    // and sends the notices.
    for (unsigned slot = 0; slot < slots.size(); ++slot)
    {
        if (slots[slot])
            continue;
        install(upgrade, slot);
        return slot;
    }
    throw std::runtime_error("ship system has no empty upgrade slot");
}

void ShipSystem::uninstall(unsigned slot)
{
    requireSlot(slot);
    if (!slots[slot])
        return;
    // The slot empties when the scripts announce the removal.
    requireSibling<Scripts>(*this).removeScript(slots[slot]->scriptIndex);
}

void ShipSystem::uninstallAll()
{
    // Uninstalling empties slots but never shortens the list, so the index stays valid throughout.
    for (unsigned slot = 0; slot < slots.size(); ++slot)
        if (slots[slot])
            uninstall(slot);
}

void ShipSystem::swapSlots(unsigned a, unsigned b)
{
    // Both slots are checked before the swap, so a bad number changes nothing. Each script index
    // moves with its record, so the scripts themselves need no change.
    requireSlot(a);
    requireSlot(b);
    std::swap(slots[a], slots[b]);
    sendComponentUpdate(this, true);
}

void ShipSystem::notifySystemsChanged()
{
    // A receiver must not erase itself from the set during its callback, since that would
    // invalidate the iterator this loop stands on.
    for (CallbackReceiver* receiver : receivers)
        receiver->onSystemsChanged(*this);
}

} // namespace cp

// Constructed during static initialization, so no other code has to call into this unit to
// register the component type.
const cp::ComponentRegistrar<cp::ShipSystem> shipSystemInFactory(cp::ComponentType::ShipSystem);
