/*
 * Turns plan changes into hangar space and openings, and squad changes into replication records
 * and receiver calls. initialize subscribes to the craft's plan; each plan change then replaces
 * the space and rebuilds the openings, whose timers update advances. The squad methods edit the
 * map and call the virtual hooks, which send a record where the change has one and then run
 * through changedReceivers. Reading a stream fills the map directly and bypasses those hooks.
 */
#include "Hangar.h"

#include "Components/BspTree.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Replication.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockStatistics.h"
#include "Plans/Direction.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace cp
{

namespace
{

constexpr int hangarBlockType = 10;
constexpr float corridorReach = 20.0f;
constexpr float corridorMargin = 40.0f;
constexpr float openingOffset = 0.75f;

// The value is the first byte of a record, so renumbering an entry changes what the reading side
// understands.
enum HangarRecordType : uint8_t
{
    SquadEntryAdded = 1,
    SquadEntryRemoved = 2,
    SquadChanged = 3,
    SquadRemoved = 4,
};

// The space in front of the block's side d, clipped to the margin around the plan.
Box corridorOf(const Box& block, const glm::vec3& d, const Box& bounds)
{
    glm::vec3 centre;
    glm::vec3 size;
    for (int i = 0; i < 3; ++i)
    {
        const float z = block.size[i];
        const float s = bounds.size[i];
        // Along the facing axis the corridor starts at the block's side and runs 20 plus the
        // plan's size outward; on the other axes d is 0 and it keeps the block's own extent. A
        // block of size 2 at 0 in a plan of size 10 around 0, with d = 1, gives extent 32 and
        // middle 17, so 1 to 33.
        const float extent = std::abs(d[i]) * (corridorReach + s) + z;
        const float middle = block.position[i] + d[i] * 0.5f * (z + extent);
        // The clip matters for large plans: with size 100 around 0 the same block would reach from
        // 1 to 121, and the upper end is cut to 50 + 40 = 90, giving centre 45.5 and size 89.
        const float low = std::max(middle - extent / 2.0f, bounds.position[i] - s / 2.0f - corridorMargin);
        const float high = std::min(middle + extent / 2.0f, bounds.position[i] + s / 2.0f + corridorMargin);
        centre[i] = (low + high) / 2.0f;
        size[i] = high - low;
    }
    return Box(centre, size, Box::Cube);
}

} // namespace

Hangar::Squad::Squad(const Squad& other) : Serializable(), index(other.index), setting(other.setting), name(other.name)
{
}

Hangar::Squad& Hangar::Squad::operator=(const Squad& other)
{
    index = other.index;
    setting = other.setting;
    name = other.name;
    // Drops the target's old entries, so an assigned squad ends up like a copy-constructed one.
    entries.clear();
    return *this;
}

void Hangar::Squad::serialize(IOutDataStream& stream) const
{
    stream << index << setting << name;
}

void Hangar::Squad::deserialize(IInDataStream& stream)
{
    stream >> index >> setting >> name;
}

void Hangar::ChangedCallbackReceiver::onSquadRemoving(Hangar&, const Squad&)
{
}
void Hangar::ChangedCallbackReceiver::onSquadRemoved(Hangar&, unsigned)
{
}
void Hangar::ChangedCallbackReceiver::onSquadChanged(Hangar&, const Squad&)
{
}
void Hangar::ChangedCallbackReceiver::onSquadEntryChanged(Hangar&, const Squad::Entry&, unsigned, const Squad::Entry&)
{
}
void Hangar::ChangedCallbackReceiver::onSquadEntryRemoved(Hangar&, unsigned, const Squad&)
{
}
void Hangar::ChangedCallbackReceiver::onSquadEntryAdded(Hangar&, const Squad::Entry&, unsigned, const Squad&)
{
}

Hangar::Hangar(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The copy is not subscribed to a plan until its own initialize runs.
Hangar::Hangar(const Hangar& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), squads(other.squads), openings(other.openings),
      space(other.space)
{
}

Hangar::~Hangar() = default;

void Hangar::serialize(IOutDataStream& stream) const
{
    EnergyConsumer::serialize(stream);
    stream << uint32_t(squads.size());
    for (const auto& [key, squad] : squads)
    {
        stream << uint32_t(key);
        squad.serialize(stream);
    }
    stream << space;
}

void Hangar::deserialize(IInDataStream& stream)
{
    EnergyConsumer::deserialize(stream);
    squads.clear();
    uint32_t count = 0;
    stream >> count;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t key = 0;
        // A fresh squad for each round, since its contents are moved into the map below.
        Squad squad;
        stream >> key;
        squad.deserialize(stream);
        squads.emplace(key, std::move(squad));
    }
    stream >> space;
}

void Hangar::initialize()
{
    // From here on the plan reaches this hangar through onBlockPlanChanged, which is where space
    // and openings are computed.
    getEntity()->get<Plan>().changeReceivers.insert(this);
}

void Hangar::setup()
{
}

void Hangar::onSceneChanged(Scene*, Scene*)
{
    // Starts the update chain; update keeps it going by scheduling its own next run.
    scheduleUpdate(updateInterval);
}

void Hangar::update(float timeStep)
{
    scheduleUpdate(updateInterval);
    for (Opening& opening : openings)
        opening.timer += timeStep;
}

void Hangar::serializeUpdate(IOutDataStream&) const
{
}

void Hangar::deserializeUpdate(IInDataStream&)
{
}

void Hangar::saveToTable(DataTable& table) const
{
    EnergyConsumer::saveToTable(table);
}

void Hangar::loadFromTable(const DataTable& table)
{
    EnergyConsumer::loadFromTable(table);
}

BaseComponent* Hangar::clone() const
{
    return new Hangar(*this);
}

bool Hangar::hasWeakUpdate() const
{
    return true;
}

double Hangar::getRequiredEnergy() const
{
    return 0.0;
}

std::string Hangar::getName() const
{
    return "Hangar";
}

std::string Hangar::getIcon() const
{
    return "data/textures/icons/fighter.png";
}

int Hangar::getDefaultPriority() const
{
    return 1;
}

void Hangar::onBlockPlanChanged(Plan& plan)
{
    // Replaces the value rather than adding to it, so a space read from a stream holds only until
    // the first plan change.
    space = getSpaceAsFloat(plan.getStatistics());
    updateOpenings(plan);
}

void Hangar::sendRecord(const DataStream& record)
{
    sendComponentMessage(this, record, true);
}

void Hangar::onSquadChanged(const Squad& squad)
{
    DataStream record;
    record << uint8_t(SquadChanged) << uint32_t(squad.index);
    squad.serialize(record);
    sendRecord(record);
    // A receiver must not take itself out of changedReceivers during its call, here or in the
    // other hooks, because erasing the current element invalidates the loop's iterator.
    for (ChangedCallbackReceiver* receiver : changedReceivers)
        receiver->onSquadChanged(*this, squad);
}

void Hangar::onSquadRemoving(const Squad& squad)
{
    // Called while the squad is still in the map, so receivers can read it a last time.
    for (ChangedCallbackReceiver* receiver : changedReceivers)
        receiver->onSquadRemoving(*this, squad);
}

void Hangar::onSquadRemoved(unsigned index)
{
    DataStream record;
    record << uint8_t(SquadRemoved) << uint32_t(index);
    sendRecord(record);
    for (ChangedCallbackReceiver* receiver : changedReceivers)
        receiver->onSquadRemoved(*this, index);
}

void Hangar::onSquadEntryAdded(const Squad::Entry& entry, unsigned number, const Squad& squad)
{
    DataStream record;
    record << uint8_t(SquadEntryAdded) << uint32_t(squad.index);
    sendRecord(record);
    for (ChangedCallbackReceiver* receiver : changedReceivers)
        receiver->onSquadEntryAdded(*this, entry, number, squad);
}

void Hangar::onSquadEntryChanged(const Squad::Entry& entry, unsigned number, const Squad::Entry& other)
{
    for (ChangedCallbackReceiver* receiver : changedReceivers)
        receiver->onSquadEntryChanged(*this, entry, number, other);
}

void Hangar::onSquadEntryRemoved(unsigned number, const Squad& squad)
{
    DataStream record;
    record << uint8_t(SquadEntryRemoved) << uint32_t(squad.index) << uint32_t(number);
    sendRecord(record);
    for (ChangedCallbackReceiver* receiver : changedReceivers)
        receiver->onSquadEntryRemoved(*this, number, squad);
}

unsigned Hangar::addSquad(const std::string& name)
{
    if (squads.size() >= maxSquads)
        throw std::runtime_error("no more than 10 squads are allowed");
    // Fills gaps first: with squads 0, 1 and 3 the new one gets 2. Fewer than 10 are held at this
    // point, so the search ends at 9 at the latest.
    unsigned index = 0;
    while (squads.count(index) != 0)
        ++index;
    Squad& squad = squads[index];
    // The index must equal the map key, because the records identify a squad by this field while
    // lookups use the key.
    squad.index = index;
    squad.name = name;
    onSquadChanged(squad);
    return index;
}

void Hangar::removeSquad(unsigned index)
{
    auto found = squads.find(index);
    if (found == squads.end())
        return;
    // The order matters: the first notice needs the living squad, and after the erase the
    // reference is dead, so the second one gets only the index.
    onSquadRemoving(found->second);
    squads.erase(found);
    onSquadRemoved(index);
}

void Hangar::renameSquad(unsigned index, const std::string& name)
{
    auto found = squads.find(index);
    if (found == squads.end())
        return;
    found->second.name = name;
    onSquadChanged(found->second);
}

Hangar::Squad& Hangar::getSquad(unsigned index)
{
    // Writing through the reference sends no record and tells no receiver; that takes a call of
    // onSquadChanged.
    return squads.at(index);
}

int Hangar::getMinFighters() const
{
    return getMinFighters(float(space));
}

int Hangar::getSpace() const
{
    return getSpace(float(space));
}

int Hangar::getMinFighters(float value)
{
    // One fighter per 8 units of space, cut toward zero: 20 gives 2.5 and so 2, and anything from
    // 0 to below 8 gives 0.
    return int(value * 0.125f);
}

int Hangar::getSpace(float value)
{
    return int(value);
}

int Hangar::getMinFighters(const BlockStatistics& statistics)
{
    return getMinFighters(getSpaceAsFloat(statistics));
}

int Hangar::getSpace(const BlockStatistics& statistics)
{
    return getSpace(getSpaceAsFloat(statistics));
}

float Hangar::getSpaceAsFloat(const BlockStatistics& statistics)
{
    return float(statistics.hangarSpace);
}

float Hangar::getOccupiedSpace() const
{
    return 0.0f;
}

void Hangar::updateOpenings(Plan& plan)
{
    // Cleared before the tree is looked up, so a craft without one ends with no openings instead
    // of outdated ones. Openings found again start with their timer at 0.
    openings.clear();
    const BspTree* tree = getEntity() != nullptr ? getEntity()->tryGet<BspTree>() : nullptr;
    if (tree == nullptr)
        return;
    const Box& bounds = plan.getBoundingBox();
    for (const BlockPlanItem* item : plan.getBlockPlan().getBlocksByType(hangarBlockType))
    {
        const Box& box = item->block.box;
        // The axis across up and look: with up (0,1,0) and look (0,0,1) it is (1,0,0), so the two
        // sides tested face along x.
        const glm::vec3 normal = glm::cross(box.getUp().toVector(), box.getLook().toVector());
        for (const glm::vec3& d : {normal, -normal})
        {
            Box corridor = corridorOf(box, d, bounds);
            // Each side is judged on its own, so one block can yield two openings, one or none.
            if (tree->intersects(corridor, item))
                continue;
            Opening opening;
            // The zero components of d cancel the offset on the other axes. A block of size 2 at 0
            // gives 1.75 for d = 1 and -1.75 for d = -1.
            opening.position = box.position + (box.size * 0.5f + openingOffset) * d;
            opening.direction = d;
            opening.corridor = corridor;
            opening.block = item;
            openings.push_back(opening);
        }
    }
}

} // namespace cp

const cp::ComponentRegistrar<cp::Hangar> hangarInFactory(cp::ComponentType::Hangar);
