// The crew of a ship, station or turret, and a plain value for required or
// template crews (no entity).
//
// Members: an ordered map from profession (0 to 12) to count; only
// professions with members have an entry, and the size is always their sum.
// The max size comes from the crew quarters; 0xFFFFFFFF makes a crew
// unbounded. Adding clamps at the max size, removing at the present count.
//
// Required crew: mechanics and engineers from the plan's statistics, the
// crews of the craft's turrets (none while there is no turrets component),
// the bonuses of the required-crew stats, then officers set from the sum.
// It is computed anew on every call.
//
// Receivers: components insert themselves into the public set and are never
// removed; each is told once per event, in set order.
//
// Full form: uint32 max size, uint32 entry count, then int32 profession and
// uint32 count per entry. Table form: "max_size" and "crew_0" to "crew_12".
//
// Threads: the main thread only.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Plan.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>

class BlockStatistics;
class Color;
class DataBase;

namespace cp
{

class Turrets;
class Hangar;
class StatsBonuses;

enum class CrewProfessionType
{
    None = 0,
    Engineer = 1,
    Gunner = 2,
    Miner = 3,
    Mechanic = 4,
    Pilot = 5,
    Security = 6,
    Boarder = 7,
    Sergeant = 8,
    Lieutenant = 9,
    Commander = 10,
    General = 11,
    Captain = 12,
};

class Crew : public BaseComponent, public Plan::ChangeCallbackReceiver, public Plan::CombatCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Crew;
    static constexpr double paydayInterval = 10800.0;
    static constexpr uint32_t unbounded = 0xFFFFFFFFu;

    class ChangedCallbackReceiver
    {
    public:
        virtual void onCrewChanged(Crew& crew, int delta, int profession) = 0;
        virtual void onCrewReplaced(Crew& crew) = 0;
    };

    explicit Crew(Entity* owner = nullptr);
    Crew(const Crew& other);
    ~Crew() override = default;

    void initialize() override;
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;

    virtual Crew computeRequiredCrew(const Plan* plan, const Turrets* turrets, const Hangar* hangar,
                                     const StatsBonuses* stats) const;
    virtual void save(DataBase& database, const std::string& tableName) const;
    virtual void load(const DataBase& database, const std::string& tableName);

    void onBlockPlanChanged(Plan& plan) override;
    void onBlockDestroyed(Plan& plan, BlockPlanItem& item) override;

    uint32_t getMembers(int profession) const;
    uint32_t getSize() const { return size; }
    uint32_t getMaxSize() const { return maxSize; }
    const std::map<int, uint32_t>& getMemberMap() const { return members; }

    void addMembers(uint32_t count, int profession);
    uint32_t removeMembers(uint32_t count, int profession);
    void changeEmployment(int count, int profession);
    std::map<int, int> killMembers(uint32_t count);
    void setMaxSize(uint32_t value);
    void clear();

    Crew& operator=(const Crew& other);
    Crew& operator+=(const Crew& other);
    Crew& operator-=(const Crew& other);
    bool contains(const Crew& other) const;
    bool operator==(const Crew& other) const;
    bool operator!=(const Crew& other) const { return !(*this == other); }

    void notifyChanged(int delta, int profession);
    void notifyReplaced();

    Crew getRequiredCrew() const;
    uint32_t getRequiredMembers(int profession) const;
    std::pair<float, float> getEfficiency() const;
    int getPayment() const;
    bool checkAssignment(int count, int profession, bool fromCrewmen, std::string& error) const;

    static bool isValidProfession(int profession);
    static bool isAssignable(int profession);
    static std::string professionName(int profession);
    static std::string professionPluralName(int profession);
    static std::string professionIcon(int profession);
    static Color professionColor(int profession);
    static int professionWage(int profession);
    static std::string professionDescription(int profession);
    // The engineers (1) or mechanics (4) that the statistics need, 0 for the
    // others, and the members that their crew quarters house. Volumes come
    // from damaged records and scripts too: a result beyond the int range
    // keeps the nearer end, and one that is not a number (an infinite or NaN
    // volume) counts as 0. The required crew and the max size count a
    // negative result as 0.
    static int requiredForStats(int profession, const BlockStatistics& statistics);
    static int maxSizeForStats(const BlockStatistics& statistics);

    std::set<ChangedCallbackReceiver*> receivers;

private:
    // Adds within the max size, without telling anyone; returns the number added.
    uint32_t addQuietly(uint32_t count, int profession);
    // Removes at most the present count, without telling anyone; returns the number removed.
    uint32_t removeQuietly(uint32_t count, int profession);
    void resetMembers();
    static void addTurretCrews(Crew& required, const Turrets* turrets);
    bool checkChainOfCommand(int count, int profession, std::string& error) const;

    uint32_t size = 0;
    uint32_t maxSize = 0;
    std::map<int, uint32_t> members;
};

std::ostream& operator<<(std::ostream& stream, const Crew& crew);

} // namespace cp
