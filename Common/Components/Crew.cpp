/*
 * Keeps head counts per profession under a size limit and derives from the block plan, turrets and
 * stat bonuses how many members a craft needs, how well it works and what it pays. Ordinary
 * additions and removals pass through addQuietly and removeQuietly, which keep the total in step
 * with the map; callers add the notifications and replication. A plan change recomputes the limit
 * and kills the surplus. size must stay at or below maxSize, since the free room is an unsigned
 * difference, so loading and reading set the limit before they add members.
 */
#include "Crew.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Replication.h"
#include "Components/StatsBonuses.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Persistence/IInDataStream.h"
#include "Persistence/IOutDataStream.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockStatistics.h"
#include "Utilities/CollectionHelpers.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"
#include "Utilities/SaturatingTruncation.h"
#include "Utilities/ValueText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <stdexcept>

namespace cp
{
namespace crew_table
{

struct Profession
{
    const char* name;
    const char* plural;
    const char* icon;
    int wage;
    float red, green, blue;
    bool assignable;
    const char* description;
};

constexpr int professionCount = 13;
constexpr int crewQuartersType = 6;
// A unit of crew quarters houses 20/19 of a member.
constexpr double membersPerQuartersVolume = 1.0526315789473684;

// Entries must keep their places: the code below names professions by index (0 crewmen, 1
// engineers, 4 mechanics, 8 to 11 the officer ranks), and stored crews hold the same numbers.
const std::array<Profession, professionCount> professions{{
    {"Crewman", "Crewmen", "data/textures/icons/vanilla-body.png", 80, 0.2f, 0.2f, 0.2f, false,
     "These default crewmen can be trained for money to fill nearly any position."},
    {"Engineer", "Engineers", "data/textures/icons/gear-hammer.png", 150, 0.0f, 0.7f, 0.7f, true,
     "Engineers maintain and run all technical blocks, like generators, engines, thrusters and the like."},
    {"Gunner", "Gunners", "data/textures/icons/reticule.png", 300, 0.5f, 0.0f, 0.0f, true,
     "Gunners are required for armed turrets."},
    {"Miner", "Miners", "data/textures/icons/drill.png", 300, 0.0f, 0.5f, 0.0f, true,
     "Miners are necessary to operate mining turrets."},
    {"Mechanic", "Mechanics", "data/textures/icons/tinker.png", 150, 0.6f, 0.4f, 0.0f, true,
     "Mechanics will repair damaged blocks, but cannot restore blocks that were blown away."},
    {"Pilot", "Pilots", "data/textures/icons/helmet.png", 500, 1.0f, 0.84f, 0.0f, false, "Pilots will fly fighters."},
    {"Security", "Security", "data/textures/icons/law-star.png", 500, 0.0f, 0.0f, 1.0f, true,
     "Security will defend your ships against enemy boarders."},
    {"Boarder", "Boarders", "data/textures/icons/bolter-gun.png", 750, 0.3f, 0.0f, 0.0f, false,
     "Boarders can be flown to other ships to infiltrate and take over those ships."},
    {"Sergeant", "Sergeants", "data/textures/icons/rank1.png", 750, 0.4f, 0.4f, 0.4f, true,
     "Sergeants organize your crew. You need 1 sergeant for every 10 employed crewmen."},
    {"Lieutenant", "Lieutenants", "data/textures/icons/rank2.png", 2000, 0.55f, 0.55f, 0.55f, true,
     "Oversees Sergeants. You need 1 lieutenant for every 4 sergeants."},
    {"Commander", "Commanders", "data/textures/icons/rank3.png", 5000, 0.7f, 0.7f, 0.7f, false,
     "Oversees Lieutenants. You need 1 commander for every 3 lieutenants."},
    {"General", "Generals", "data/textures/icons/winged-shield.png", 10000, 0.8f, 0.8f, 0.8f, false,
     "The highest ranked officer. You need 1 general for every 3 commanders."},
    {"Captain", "Captains", "data/textures/icons/freedom-dove.png", 7500, 1.0f, 1.0f, 1.0f, false,
     "Not mandatory, but allows ships to be commanded when you're not flying them."},
}};

const Profession& lookUp(int profession)
{
    if (!Crew::isValidProfession(profession))
        throw std::runtime_error("unknown profession type: " + ut::toString(profession));
    return professions[size_t(profession)];
}

std::string columnName(int profession)
{
    return "crew_" + std::to_string(profession);
}

// The factor by which present specialists make the craft work, given how many it needs.
float efficiencyFactor(uint32_t have, uint32_t need)
{
    // Nothing needed counts as fully staffed; this also keeps the divisions below from a zero
    // divisor.
    if (need == 0)
        return 1.0f;
    const double ratio = double(have) / double(need);
    // With 10 needed, 0 present give 0.2, 5 give 0.6 and 10 give 1.0. A surplus adds its share of
    // the need up to 0.3, so 12 give 1.2 and 13 or more give 1.3.
    float factor = float(std::min(ratio, 1.0) * 0.8 + 0.2);
    if (have > need)
        factor = float(factor + std::min(double(have - need) / double(need), 0.3));
    return factor;
}

} // namespace crew_table

Crew::Crew(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The receiver list is left out and the receiver bases start afresh, so a copy does not take over
// the original's listeners and follows no plan until initialize.
Crew::Crew(const Crew& other)
    : BaseComponent(other), Plan::ChangeCallbackReceiver(), Plan::CombatCallbackReceiver(), size(other.size),
      maxSize(other.maxSize), members(other.members)
{
}

// Only the change receiver joins the plan: the reaction to destroyed quarters
// (onBlockDestroyed) stays unconnected, so losing quarters in combat kills
// nobody until a plan change shrinks the max size below the crew.
void Crew::initialize()
{
    if (!getEntity())
        return;
    if (Plan* plan = getEntity()->tryGet<Plan>())
        plan->changeReceivers.insert(this);
}

BaseComponent* Crew::clone() const
{
    return new Crew(*this);
}

uint32_t Crew::getMembers(int profession) const
{
    const auto found = members.find(profession);
    // An absent entry means none: the map holds no zero counts, which operator== relies on when it
    // compares map sizes.
    return found == members.end() ? 0 : found->second;
}

// Takes what fits: with maxSize 10 and size 7, adding 5 adds 3 and returns 3. The subtraction is
// unsigned and would wrap to a huge room if size exceeded maxSize.
uint32_t Crew::addQuietly(uint32_t count, int profession)
{
    const uint32_t n = std::min(count, maxSize - size);
    if (n == 0 || !isValidProfession(profession))
        return 0;
    size += n;
    members[profession] += n;
    return n;
}

uint32_t Crew::removeQuietly(uint32_t count, int profession)
{
    const auto found = members.find(profession);
    if (found == members.end())
        return 0;
    const uint32_t n = std::min(count, found->second);
    size -= n;
    found->second -= n;
    if (found->second == 0)
        members.erase(found);
    return n;
}

void Crew::addMembers(uint32_t count, int profession)
{
    const uint32_t added = addQuietly(count, profession);
    if (added != 0)
        notifyChanged(int(added), profession);
}

uint32_t Crew::removeMembers(uint32_t count, int profession)
{
    const uint32_t removed = removeQuietly(count, profession);
    if (removed != 0)
        notifyChanged(-int(removed), profession);
    return removed;
}

// A positive count trains crewmen into the profession, a negative one turns members back into
// crewmen. Profession 0 is refused because it is the other side of either move.
void Crew::changeEmployment(int count, int profession)
{
    if (count == 0 || profession < 1 || profession >= crew_table::professionCount)
        return;
    if (count > 0)
    {
        const int n = std::min(count, int(getMembers(0)));
        // Removal comes first: it frees the places that the addition fills, so a crew at its
        // maximum can still retrain. With 8 crewmen and a count of 10, n is 8 and the size ends
        // where it began.
        const uint32_t taken = removeQuietly(uint32_t(n), 0);
        if (taken != 0)
            notifyChanged(-int(taken), 0);
        const uint32_t added = addQuietly(uint32_t(n), profession);
        if (added != 0)
            notifyChanged(int(added), profession);
        return;
    }
    // The mirror case: 5 gunners and a count of -7 give m = 5, and those 5 become crewmen.
    const int m = std::min(-count, int(getMembers(profession)));
    removeMembers(uint32_t(m), profession);
    const uint32_t added = addQuietly(uint32_t(m), 0);
    if (added != 0)
        notifyChanged(int(added), 0);
}

// Returns the deaths per profession. Members drawn one by one are removed quietly, so in that case
// the returned map is this method's only report.
std::map<int, int> Crew::killMembers(uint32_t count)
{
    std::map<int, int> killed;
    // A count at or above the size needs no draw. An empty crew also ends here, so the division by
    // size below never sees zero.
    if (count >= size)
    {
        for (const auto& [profession, n] : members)
            killed[profession] = int(n);
        size = 0;
        for (const auto& [profession, n] : members)
            if (n != 0)
                notifyChanged(-int(n), profession);
        members.clear();
        return killed;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // Rebuilt for each death because a removal changes the shares: 6 crewmen and 4 engineers
        // weigh 0.6 and 0.4, and after an engineer dies 6/9 and 3/9. keys runs parallel to weights
        // so that the drawn index leads back to a profession.
        std::vector<int> keys;
        std::vector<float> weights;
        for (const auto& [profession, n] : members)
        {
            keys.push_back(profession);
            weights.push_back(float(n) / float(size));
        }
        const int victim = keys[threadRandom().getIndex(weights)];
        removeQuietly(1, victim);
        ++killed[victim];
    }
    return killed;
}

// Shrinking below the crew kills random members at once: with 30 members and a value of 24, 6 die.
// This restores size <= maxSize before anything is added again.
void Crew::setMaxSize(uint32_t value)
{
    maxSize = value;
    if (maxSize < size)
        killMembers(size - maxSize);
    sendComponentUpdate(this, true);
}

void Crew::resetMembers()
{
    size = 0;
    members.clear();
}

void Crew::clear()
{
    resetMembers();
    notifyReplaced();
}

// Takes the contents but keeps this object's owner and receivers, so listeners stay attached and
// hear of the replacement.
Crew& Crew::operator=(const Crew& other)
{
    if (this == &other)
        return *this;
    size = other.size;
    maxSize = other.maxSize;
    members = other.members;
    notifyReplaced();
    sendComponentUpdate(this, true);
    return *this;
}

// Overflow is dropped, and lower profession numbers are served first because the map is sorted:
// with 5 places free, 4 crewmen and 3 engineers join as 4 and 1. No receiver is told.
Crew& Crew::operator+=(const Crew& other)
{
    for (const auto& [profession, count] : other.members)
        addQuietly(count, profession);
    return *this;
}

Crew& Crew::operator-=(const Crew& other)
{
    for (const auto& [profession, count] : other.members)
        removeQuietly(count, profession);
    return *this;
}

bool Crew::contains(const Crew& other) const
{
    return std::all_of(other.members.begin(), other.members.end(),
                       [this](const auto& entry) { return getMembers(entry.first) >= entry.second; });
}

// Compares the members alone, not the maximum sizes. Both maps are sorted by profession, so
// entries can be compared pairwise once the entry counts match.
bool Crew::operator==(const Crew& other) const
{
    if (members.size() != other.members.size())
        return false;
    for (const auto& [mine, theirs] : ut::zip(members, other.members))
        if (mine != theirs)
            return false;
    return true;
}

void Crew::notifyChanged(int delta, int profession)
{
    for (ChangedCallbackReceiver* receiver : receivers)
        receiver->onCrewChanged(*this, delta, profession);
}

void Crew::notifyReplaced()
{
    for (ChangedCallbackReceiver* receiver : receivers)
        receiver->onCrewReplaced(*this);
}

// Recomputed from the components on every call; without an entity the sources are null and nobody
// is required.
Crew Crew::getRequiredCrew() const
{
    if (!getEntity())
        return computeRequiredCrew(nullptr, nullptr, nullptr, nullptr);
    // The hangar component does not exist yet: a craft counts as having none
    // until it does. The hangar is never read anyway.
    return computeRequiredCrew(getEntity()->tryGet<Plan>(), getEntity()->tryGet<Turrets>(), nullptr,
                               getEntity()->tryGet<StatsBonuses>());
}

// The gunners and miners that armed and mining turrets bring: each turret's
// own crew, added within the required crew's (unbounded) max size.
void Crew::addTurretCrews(Crew& required, const Turrets* turrets)
{
    for (const Turret* turret : turrets->getTurrets())
    {
        const Crew* crew = turret->getEntity()->tryGet<Crew>();
        if (!crew)
            continue;
        for (const auto& [profession, count] : crew->members)
            required.addQuietly(count, profession);
    }
}

// Sums the needs of blocks and turrets, applies the bonuses, then adds the officers that this sum
// calls for. size is not valid while the map is written directly and is recounted at the end.
Crew Crew::computeRequiredCrew(const Plan* plan, const Turrets* turrets, const Hangar*, const StatsBonuses* stats) const
{
    Crew required;
    // Unlimited while counting, so that addQuietly cuts nothing off the turret crews.
    required.maxSize = unbounded;
    if (plan)
    {
        const BlockStatistics& statistics = plan->getStatistics();
        // A damaged plan may hold negative volumes: no profession is owed
        // fewer than no members.
        required.members[4] += uint32_t(std::max(0, requiredForStats(4, statistics)));
        required.members[1] += uint32_t(std::max(0, requiredForStats(1, statistics)));
    }
    if (turrets)
        addTurretCrews(required, turrets);
    if (stats)
    {
        static constexpr std::array<std::pair<int, int>, 5> statOfProfession{
            {{1, 18}, {2, 20}, {3, 21}, {4, 19}, {5, 22}}};
        for (const auto& [profession, stat] : statOfProfession)
        {
            const uint32_t present = required.getMembers(profession);
            required.members[profession] =
                saturatingTruncation<uint32_t>(double(stats->getBoostedValue(stat, float(present))));
        }
    }
    // Taken before the officers are entered, so that these do not add to the number to be led. A
    // sum of 130 gives 13 sergeants, 3 lieutenants, 1 commander and no general.
    uint32_t sum = 0;
    for (const auto& entry : required.members)
        sum += entry.second;
    required.members[8] = sum / 10;
    required.members[9] = sum / 40;
    required.members[10] = sum / 120;
    required.members[11] = sum / 360;
    std::erase_if(required.members, [](const auto& entry) { return entry.second == 0; });
    required.size = 0;
    for (const auto& entry : required.members)
        required.size += entry.second;
    // Never below the requirement, so the result keeps size <= maxSize even when the craft's own
    // quarters are too small.
    required.maxSize = std::max(maxSize, required.size);
    return required;
}

uint32_t Crew::getRequiredMembers(int profession) const
{
    return getRequiredCrew().getMembers(profession);
}

std::pair<float, float> Crew::getEfficiency() const
{
    const Crew required = getRequiredCrew();
    return {crew_table::efficiencyFactor(getMembers(1), required.getMembers(1)),
            crew_table::efficiencyFactor(getMembers(4), required.getMembers(4))};
}

// Ten engineers cost 10 x 150 x 3 = 4500 before the bonus.
int Crew::getPayment() const
{
    // Summed in unsigned arithmetic: a huge crew wraps like a plain int sum
    // would, without undefined behaviour, and a negative total pays nothing.
    uint32_t sum = 0;
    for (const auto& [profession, count] : members)
        sum += count * uint32_t(professionWage(profession)) * 3u;
    int total = int(sum);
    if (getEntity())
        if (const StatsBonuses* stats = getEntity()->tryGet<StatsBonuses>())
            total = saturatingTruncation<int>(double(stats->getBoostedValue(17, float(total))));
    return std::max(total, 0);
}

bool Crew::checkAssignment(int count, int profession, bool fromCrewmen, std::string& error) const
{
    // Training keeps the total, so the crewmen at hand limit it; hiring from outside is limited by
    // maxSize, summed in 64 bits so that it cannot wrap.
    if (fromCrewmen)
    {
        if (!isAssignable(profession))
        {
            error = "You can't assign " + professionPluralName(profession) + ".";
            return false;
        }
        if (uint32_t(count) > getMembers(0))
        {
            error = "You don't have enough unemployed crewmen.";
            return false;
        }
    }
    else if (uint64_t(size) + uint64_t(uint32_t(count)) > maxSize)
    {
        error = "Your crew has reached its maximum size.";
        return false;
    }
    return checkChainOfCommand(count, profession, error);
}

// Integer division lets a group start without an officer: with 1 sergeant, 19 employed pass (19 /
// 10 = 1) and 20 do not. Professions 0, 11 and 12 need no superior here.
bool Crew::checkChainOfCommand(int count, int profession, std::string& error) const
{
    auto members = [this](int p) { return int(getMembers(p)); };
    if (profession >= 1 && profession <= 7)
    {
        int employed = count;
        for (int p = 1; p <= 7; ++p)
            employed += members(p);
        if (employed / 10 > members(8))
        {
            error = "You need more sergeants.";
            return false;
        }
    }
    else if (profession == 8 && (count + members(8)) / 4 > members(9))
    {
        error = "You need more lieutenants.";
        return false;
    }
    else if (profession == 9 && (count + members(9)) / 3 > members(10))
    {
        error = "You need more commanders.";
        return false;
    }
    else if (profession == 10 && (count + members(10)) / 3 > members(11))
    {
        error = "You need more generals.";
        return false;
    }
    return true;
}

void Crew::onBlockPlanChanged(Plan& plan)
{
    // The clamp at 0 comes before the cast, which would turn a negative limit into a huge one.
    maxSize = uint32_t(std::max(0, maxSizeForStats(plan.getStatistics())));
    if (maxSize < size)
        killMembers(size - maxSize);
    sendComponentUpdate(this, true);
}

void Crew::onBlockDestroyed(Plan&, BlockPlanItem& item)
{
    const double quarters = item.getStatistics().getTypeVolume(crew_table::crewQuartersType);
    const float factor = threadRandom().getFloat(0.5f, 1.1f);
    // The same formula as maxSizeForStats without its 4 basic places: 38.5 units give trunc(44.5)
    // - 4 = 40, of which the random factor makes 20 to 44 deaths.
    const double housed = std::trunc(quarters * crew_table::membersPerQuartersVolume + 4.0) - 4.0;
    killMembers(saturatingTruncation<uint32_t>(double(float(housed) * factor)));
}

void Crew::serialize(IOutDataStream& stream) const
{
    stream << maxSize << uint32_t(members.size());
    for (const auto& [profession, count] : members)
        stream << int32_t(profession) << count;
}

// The limit is read first because addQuietly cuts each entry to the room left; it also drops
// unknown professions. Receivers hear twice: once when the crew is emptied and once when the new
// one is complete.
void Crew::deserialize(IInDataStream& stream)
{
    stream >> maxSize;
    resetMembers();
    notifyReplaced();
    uint32_t entries = 0;
    stream >> entries;
    for (uint32_t i = 0; i < entries; ++i)
    {
        int32_t profession = 0;
        int32_t count = 0;
        stream >> profession >> count;
        addQuietly(uint32_t(count), profession);
    }
    notifyReplaced();
}

void Crew::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void Crew::deserializeUpdate(IInDataStream& stream)
{
    // Kept because deserialize discards the old counts; the loop turns differences into signed
    // deltas, so 5 before and 3 now give -2.
    const std::map<int, uint32_t> before = members;
    deserialize(stream);
    for (const auto& [profession, count] : members)
    {
        const auto old = before.find(profession);
        const uint32_t oldCount = old == before.end() ? 0 : old->second;
        if (count == oldCount)
            continue;
        notifyChanged(int(count) - int(oldCount), profession);
        sendComponentUpdate(this, true);
    }
}

void Crew::saveToTable(DataTable& table) const
{
    table.set("max_size", maxSize);
    for (int profession = 0; profession < crew_table::professionCount; ++profession)
        table.set(crew_table::columnName(profession), getMembers(profession));
}

void Crew::loadFromTable(const DataTable& table)
{
    // Must precede the additions, which are capped by it.
    maxSize = table.get("max_size", uint32_t(0));
    resetMembers();
    notifyReplaced();
    for (int profession = 0; profession < crew_table::professionCount; ++profession)
        addQuietly(table.get(crew_table::columnName(profession), uint32_t(0)), profession);
}

void Crew::save(DataBase& database, const std::string& tableName) const
{
    DataTable* table = database.createTable(tableName);
    table->newRow();
    saveToTable(*table);
}

void Crew::load(const DataBase& database, const std::string& tableName)
{
    loadFromTable(*database.getTable(tableName));
}

bool Crew::isValidProfession(int profession)
{
    return profession >= 0 && profession < crew_table::professionCount;
}

bool Crew::isAssignable(int profession)
{
    return isValidProfession(profession) && crew_table::professions[size_t(profession)].assignable;
}

std::string Crew::professionName(int profession)
{
    return crew_table::lookUp(profession).name;
}

std::string Crew::professionPluralName(int profession)
{
    return crew_table::lookUp(profession).plural;
}

std::string Crew::professionIcon(int profession)
{
    return crew_table::lookUp(profession).icon;
}

Color Crew::professionColor(int profession)
{
    const crew_table::Profession& entry = crew_table::lookUp(profession);
    return Color(1.0f, entry.red, entry.green, entry.blue);
}

int Crew::professionWage(int profession)
{
    return crew_table::lookUp(profession).wage;
}

// Unlike the name and icon lookups, this one answers an unknown number with an empty text instead
// of throwing.
std::string Crew::professionDescription(int profession)
{
    return isValidProfession(profession) ? crew_table::professions[size_t(profession)].description : "";
}

int Crew::requiredForStats(int profession, const BlockStatistics& statistics)
{
    auto volume = [&statistics](int type) { return statistics.getTypeVolume(type); };
    if (profession == 4)
    {
        // Stone needs no upkeep: one mechanic per 75 units of every other volume.
        const double maintained = statistics.volume - volume(4) - volume(186) - volume(185) - volume(187) - volume(188);
        // Adding 0.5 before truncation rounds to the nearest: 750 units give 10, 110 give 1.
        return saturatingTruncation<int>(maintained * 0.013333333333333334 + 0.5);
    }
    if (profession == 1)
    {
        // One engineer per 15 units of block type 3 and per 25 of types 7 and 50: 150, 100 and 50
        // units give 10 + 4 + 2 = 16. The narrowing to float at each step can decide results close
        // to a half.
        const float engines = float(volume(3) * 0.06666666666666667);
        const float thrusters = float(engines + volume(7) * 0.04);
        const float shields = float(volume(50) * 0.04 + thrusters);
        return saturatingTruncation<int>(double(shields) + 0.5);
    }
    return 0;
}

int Crew::maxSizeForStats(const BlockStatistics& statistics)
{
    // The 4.0 houses four members without any quarters; 38.5 units give 40.5 + 4, truncated to 44.
    return saturatingTruncation<int>(
        statistics.getTypeVolume(crew_table::crewQuartersType) * crew_table::membersPerQuartersVolume + 4.0);
}

// Lists the professions present, so one that is needed but absent does not show; 3 engineers of 5
// needed print as "Engineer: 3/5".
std::ostream& operator<<(std::ostream& stream, const Crew& crew)
{
    const Crew required = crew.getRequiredCrew();
    for (const auto& [profession, count] : crew.getMemberMap())
        stream << Crew::professionName(profession) << ": " << count << "/" << required.getMembers(profession) << "\n";
    return stream << crew.getSize() << "/" << crew.getMaxSize();
}

} // namespace cp

// Constructed during static initialisation, so the registration needs no explicit call.
const cp::ComponentRegistrar<cp::Crew> crewInFactory(cp::ComponentType::Crew);
