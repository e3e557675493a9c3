/*
 * Tracks goods by name with their unit counts, the space they take and the space available.
 * addCargo, removeCargo and destroyCargo adjust the map and the used space first and then call
 * notifyCargoChanged, which tells the receivers and sends a record; deserializeUpdate turns such a
 * record back into an addCargo or removeCargo call. Loading from a stream or a table ends in
 * restoreGoods, which notifies nobody. Plan and bonus changes recompute only the space.
 */
#include "CargoBay.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Replication.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/GameValueEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockStatistics.h"
#include "Utilities/CollectionHelpers.h"
#include "Utilities/Format.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cp
{

namespace cargoBayForms
{

// The record tag of a cargo change in the update form.
constexpr int32_t cargoChangeRecord = 1;

// Saving and loading both build the name here, so they find the same rows only when given the same
// index: index 7 yields "200_7_CargoBay".
std::string goodsTableName(int entityIndex)
{
    return ut::format("%i_%i_CargoBay", int(CargoBay::componentType), entityIndex);
}

// How many whole units fit into the room; a room that is no finite number in
// int range, as with a good of size 0, holds none.
int unitsThatFit(float freeSpace, float size)
{
    const float room = freeSpace / size;
    // The check must precede the cast, because converting an out-of-range float to int is
    // undefined. The upper bound is 2^31 itself, since INT_MAX has no exact float. The cast then
    // drops the fraction: room 10 at size 4 gives 2.5, so 2 units.
    if (!std::isfinite(room) || room <= float(INT_MIN) || room >= 2147483648.0f)
        return 0;
    return int(room);
}

} // namespace cargoBayForms

void CargoBay::Cargo::serialize(IOutDataStream& stream) const
{
    stream << good;
    stream << amount;
}

void CargoBay::Cargo::deserialize(IInDataStream& stream)
{
    // Read into a local first, so that a read that throws halfway leaves this entry as it was.
    Cargo read;
    stream >> read.good;
    stream >> read.amount;
    *this = std::move(read);
}

CargoBay::CargoBay(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The receiver bases are built afresh and the receivers set is left out, so a copy hears of plan
// and bonus changes only after its own initialize.
CargoBay::CargoBay(const CargoBay& other)
    : BaseComponent(other), Plan::ChangeCallbackReceiver(), StatsBonuses::ChangeReceiver(), goods(other.goods),
      usedSpace(other.usedSpace), space(other.space)
{
}

void CargoBay::serialize(IOutDataStream& stream) const
{
    stream << space;
    stream << int32_t(goods.size());
    for (const auto& [name, cargo] : goods)
        cargo.serialize(stream);
}

void CargoBay::deserialize(IInDataStream& stream)
{
    stream >> space;
    // Emptied before the entries are read, so a throw in the loop leaves an empty bay with used
    // space 0. A count of 0 or less reads no entries.
    goods.clear();
    usedSpace = 0.0f;
    int32_t count = 0;
    stream >> count;
    std::list<Cargo> read;
    for (int32_t i = 0; i < count; ++i)
        read.emplace_back().deserialize(stream);
    restoreGoods(read);
}

void CargoBay::initialize()
{
    if (getEntity() == nullptr)
        return;
    if (auto* plan = getEntity()->tryGet<Plan>())
        plan->changeReceivers.insert(this);
    if (auto* bonuses = getEntity()->tryGet<StatsBonuses>())
        bonuses->receivers.insert(this);
}

void CargoBay::serializeUpdate(IOutDataStream& stream) const
{
    // Changes travel as records of their own; this form carries none.
    stream << int32_t(0);
}

void CargoBay::deserializeUpdate(IInDataStream& stream)
{
    int32_t kind = 0;
    stream >> kind;
    if (kind != cargoBayForms::cargoChangeRecord)
        return;
    TradingGood good;
    int32_t delta = 0;
    stream >> good;
    stream >> delta;
    // removeCargo takes a positive amount, so a delta of -5 becomes 5. INT32_MIN has no positive
    // counterpart and is capped at INT32_MAX. An addition is still limited by this bay's own free
    // space, and a delta of 0 does nothing.
    if (delta > 0)
        addCargo(good, delta);
    else if (delta < 0)
        removeCargo(good, delta == INT32_MIN ? INT32_MAX : -delta);
}

void CargoBay::saveToTable(DataTable& table) const
{
    table.set("space", space);
    DataBase* base = table.getOwner();
    if (base == nullptr)
        throw std::invalid_argument("table has no database");
    // A bay without an entity files its goods under index 0.
    const int entityIndex = getEntity() != nullptr ? getEntity()->getIndex() : 0;
    DataTable* rows = base->createTable(cargoBayForms::goodsTableName(entityIndex));
    for (const auto& [name, cargo] : goods)
    {
        const DataTable::Row row = rows->newRow();
        row.set("amount", int(cargo.amount));
        row.set("name", cargo.good.name);
        row.set("plural", cargo.good.plural);
        row.set("icon", cargo.good.icon);
        row.set("description", cargo.good.description);
        row.set("price", cargo.good.price);
        row.set("size", cargo.good.size);
    }
}

void CargoBay::loadFromTable(const DataTable& table)
{
    space = table.get("space", 0.0f);
    goods.clear();
    usedSpace = 0.0f;
    // The goods are already cleared here, so a throw from this check or the next leaves an empty
    // bay with the newly read space.
    if (!table.hasKeys())
        throw std::invalid_argument("table has no keys");
    DataBase* base = table.getOwner();
    if (base == nullptr)
        throw std::invalid_argument("table has no database");
    // The row's key is the index under which the entity was saved.
    DataTable* rows = base->getTable(cargoBayForms::goodsTableName(table.getKey<int>()));
    std::list<Cargo> read;
    for (const DataTable::Row& row : rows->getRows())
    {
        // The constructor takes the description before the icon, unlike the column order in
        // saveToTable. Both are strings, so a mix-up would still compile.
        TradingGood good(row.get("name", ""), row.get("plural", ""), row.get("description", ""), row.get("icon", ""),
                         row.get("price", 0.0f), row.get("size", 0.0f));
        read.emplace_back(good, row.get("amount", 0));
    }
    restoreGoods(read);
}

BaseComponent* CargoBay::clone() const
{
    return new CargoBay(*this);
}

void CargoBay::restoreGoods(const std::list<Cargo>& cargo)
{
    goods.clear();
    usedSpace = 0.0f;
    for (const Cargo& entry : cargo)
    {
        // Amounts are not checked against the space: goods beyond it are kept whole and make the
        // free space negative. 10 units of size 1.5 and 4 of size 2 sum to 23.
        usedSpace += float(entry.amount) * entry.good.size;
        goods[entry.good.name] = entry;
    }
}

void CargoBay::onBlockPlanChanged(Plan& plan)
{
    // The event brings only the plan, so the bonuses are looked up here; onBonusesChanged does the
    // reverse, and both feed the same calculation.
    updateSpace(&plan, getEntity() != nullptr ? getEntity()->tryGet<StatsBonuses>() : nullptr);
}

void CargoBay::onBonusesChanged(StatsBonuses& bonuses)
{
    updateSpace(getEntity() != nullptr ? getEntity()->tryGet<Plan>() : nullptr, &bonuses);
}

void CargoBay::updateSpace(const Plan* plan, const StatsBonuses* bonuses)
{
    // Starts from the plan's plain value each time, not from the current space, so repeated events
    // never compound the boost.
    space = plan != nullptr ? float(plan->getStatistics().cargoSpace) : 0.0f;
    if (bonuses != nullptr)
        space = bonuses->getBoostedValue(StatType::CargoHold, space);
}

void CargoBay::addCargo(const TradingGood& good, int amount)
{
    // With space 100, used space 90, size 3 and amount 5, the room is 3.33 units and 3 are added.
    // A negative amount or an overfull bay gives a value below 1 and returns without notifying.
    const int added = std::min(amount, cargoBayForms::unitsThatFit(space - usedSpace, good.size));
    if (added < 1)
        return;
    auto stored = goods.find(good.name);
    if (stored == goods.end())
        goods.emplace(good.name, Cargo(good, added));
    else
        stored->second.amount += added;
    usedSpace = float(added) * good.size + usedSpace;
    notifyCargoChanged(good, added);
}

void CargoBay::removeCargo(const TradingGood& good, int amount)
{
    auto stored = goods.find(good.name);
    if (amount <= 0 || stored == goods.end())
        return;
    // Copied because the erase below destroys the stored good, while the notification still needs
    // it.
    const TradingGood removed = stored->second.good;
    // Removing exactly the stored amount takes the other branch, so no entry stays behind with 0
    // units: with 10 stored, removing 10 or 12 erases it.
    if (amount < stored->second.amount)
    {
        usedSpace -= float(amount) * removed.size;
        stored->second.amount -= amount;
    }
    else
    {
        usedSpace -= float(stored->second.amount) * removed.size;
        goods.erase(stored);
    }
    // A replica that repeats the record removes the same units: its stored
    // amount is the same.
    notifyCargoChanged(removed, -amount);
}

std::list<CargoBay::Cargo> CargoBay::destroyCargo(float volume)
{
    std::list<Cargo> destroyed;
    if (volume <= 0.0f)
        return destroyed;
    // Picking from this list of names, not from units, is what makes the goods equally likely.
    // destroyUnit must keep it in step with the map, as it looks up the picked name without
    // checking the result.
    std::list<std::string> names;
    for (const auto& [name, cargo] : goods)
        names.push_back(name);

    float destroyedVolume = 0.0f;
    while (!goods.empty())
    {
        // Held as a copy, since destroyUnit may remove this name from the list.
        const std::string name = threadRandom().pick(names);
        destroyedVolume += destroyUnit(name, names, destroyed);
        // For volume 5 and units of size 2 the sum runs 2, 4, 6, so three units go.
        if (destroyedVolume >= volume)
            break;
    }
    // Settled before anyone is notified, so receivers see the final goods and used space.
    usedSpace -= destroyedVolume;
    for (const Cargo& entry : destroyed)
        if (entry.amount != 0)
            notifyCargoChanged(entry.good, -entry.amount);
    return destroyed;
}

float CargoBay::destroyUnit(const std::string& name, std::list<std::string>& names, std::list<Cargo>& destroyed)
{
    auto stored = goods.find(name);
    const TradingGood good = stored->second.good;
    auto entry = std::find_if(destroyed.begin(), destroyed.end(), [&](const Cargo& hit) { return hit.good == good; });
    if (entry != destroyed.end())
        ++entry->amount;
    else
        destroyed.emplace_back(good, 1);

    if (stored->second.amount > 1)
    {
        --stored->second.amount;
    }
    else
    {
        // The last unit takes both the map entry and the name, so the next pick cannot land on a
        // good that is gone.
        goods.erase(stored);
        names.remove(name);
    }
    return good.size;
}

int CargoBay::getCargoAmount(const std::string& name) const
{
    const auto stored = goods.find(name);
    return stored != goods.end() ? stored->second.amount : 0;
}

std::string CargoBay::getCargoSummary() const
{
    std::vector<const Cargo*> largest;
    for (const auto& [name, cargo] : goods)
        largest.push_back(&cargo);
    std::stable_sort(largest.begin(), largest.end(),
                     [](const Cargo* a, const Cargo* b)
                     {
                         // Amounts of gas 9, iron 5 and ore 5 give the order gas, ore, iron.
                         if (a->amount != b->amount)
                             return a->amount > b->amount;
                         return a->good.name > b->good.name;
                     });

    std::string summary;
    for (size_t i = 0; i < largest.size() && i < 3; ++i)
        summary += (i == 0 ? "" : ", ") + largest[i]->good.plural;
    return summary;
}

void CargoBay::notifyCargoChanged(const TradingGood& good, int delta)
{
    // The loop walks the live set, so a receiver must not take itself out of it during the
    // callback.
    for (CallbackReceiver* receiver : receivers)
        receiver->onCargoChanged(*this, good, delta);
    DataStream record;
    // deserializeUpdate reads the same three fields in this order; change both together.
    record << cargoBayForms::cargoChangeRecord;
    record << good;
    record << int32_t(delta);
    sendComponentMessage(this, record, true);
}

bool CargoBay::operator==(const CargoBay& other) const
{
    if (goods.size() != other.goods.size())
        return false;
    // Both maps are ordered by name and equally long here, so equal bays pair up key by key and
    // the first differing key settles the answer.
    for (const auto& [mine, theirs] : ut::zip(goods, other.goods))
    {
        const Cargo& a = mine.second;
        const Cargo& b = theirs.second;
        if (mine.first != theirs.first || a.amount != b.amount || a.good.name != b.good.name ||
            a.good.plural != b.good.plural || a.good.size != b.good.size || a.good.price != b.good.price)
            return false;
    }
    return true;
}

} // namespace cp

const cp::ComponentRegistrar<cp::CargoBay> cargoBayInFactory(cp::ComponentType::CargoBay);
