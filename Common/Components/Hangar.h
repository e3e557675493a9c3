// A craft's hangar: the hangar space of its hangar blocks, from which the
// fighter counts follow, up to 10 named squads under small indices, and the
// openings through which hangar blocks reach free space around the craft.
//
// The hangar asks for no energy but stands among the consumers so that the
// player sees it. Openings are found anew on every plan change, each with a
// timer that a deferred update every 0.1 s advances.
//
// Every squad change goes through a virtual hook that first hands an update
// record to the replication hook (important), then tells the receivers in
// set order; a derived class replaces notice and record together, so the
// class stays open:
//   1 squad entry added    uint32 squad index
//   2 squad entry removed  uint32 squad index, uint32 entry number
//   3 squad changed        uint32 squad index, the squad's stored form
//   4 squad removed        uint32 squad index
// Removing-notices and entry changes write none. Nothing raises the entry
// hooks yet; they stand for derived classes and receivers.
//
// Stored forms: full form = the consumer part, uint32 squad count, per squad
// in ascending index its uint32 key and stored form, double space. Reading
// clears the squads first, keeps the first of a repeated key and tells
// nobody; openings are not stored. The table form carries only the consumer
// part; the update form is empty.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/EnergyConsumer.h"
#include "Components/Plan.h"
#include "Plans/Box.h"

#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cp
{

class Hangar : public EnergyConsumer, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::Hangar;
    static constexpr unsigned maxSquads = 10;
    static constexpr float updateInterval = 0.1f;

    // A named group of fighters. Stored form: uint32 index, uint32 setting,
    // name as uint32 length and bytes. The entries are never stored and a
    // copy starts without them; a move takes them over.
    class Squad final : public Serializable
    {
    public:
        using Entry = uint32_t;

        Squad() = default;
        Squad(const Squad& other);
        Squad(Squad&& other) noexcept = default;
        Squad& operator=(const Squad& other);
        Squad& operator=(Squad&& other) noexcept = default;

        void serialize(IOutDataStream& stream) const override;
        void deserialize(IInDataStream& stream) override;

        uint32_t index = 0;
        // Carried through every form; nothing reads it yet.
        uint32_t setting = 12;
        std::string name;
        std::vector<Entry> entries;
    };

    // A side of a hangar block that looks out into free space.
    struct Opening
    {
        // 0.75 outside the block's side, plan frame.
        glm::vec3 position = glm::vec3(0.0f);
        // Outward unit direction of that side.
        glm::vec3 direction = glm::vec3(0.0f);
        // The free space in front of the side, up to 40 beyond the plan's bounds.
        Box corridor;
        // Not owned; valid until the next plan change.
        const BlockPlanItem* block = nullptr;
        // Seconds since the opening was found.
        float timer = 0.0f;
    };

    class ChangedCallbackReceiver
    {
    public:
        virtual void onSquadRemoving(Hangar& hangar, const Squad& squad);
        virtual void onSquadRemoved(Hangar& hangar, unsigned index);
        virtual void onSquadChanged(Hangar& hangar, const Squad& squad);
        virtual void onSquadEntryChanged(Hangar& hangar, const Squad::Entry& entry, unsigned number,
                                         const Squad::Entry& other);
        virtual void onSquadEntryRemoved(Hangar& hangar, unsigned number, const Squad& squad);
        virtual void onSquadEntryAdded(Hangar& hangar, const Squad::Entry& entry, unsigned number, const Squad& squad);

    protected:
        ~ChangedCallbackReceiver() = default;
    };

    explicit Hangar(Entity* owner = nullptr);
    ~Hangar() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void initialize() override;
    void setup() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;
    bool hasWeakUpdate() const override;

    double getRequiredEnergy() const override;
    std::string getName() const override;
    std::string getIcon() const override;
    int getDefaultPriority() const override;

    void onBlockPlanChanged(Plan& plan) override;

    virtual void onSquadChanged(const Squad& squad);
    virtual void onSquadRemoving(const Squad& squad);
    virtual void onSquadRemoved(unsigned index);
    virtual void onSquadEntryAdded(const Squad::Entry& entry, unsigned number, const Squad& squad);
    virtual void onSquadEntryChanged(const Squad::Entry& entry, unsigned number, const Squad::Entry& other);
    virtual void onSquadEntryRemoved(unsigned number, const Squad& squad);

    // The lowest free index; std::runtime_error once 10 squads exist.
    unsigned addSquad(const std::string& name);
    // Both do nothing for a missing index.
    void removeSquad(unsigned index);
    void renameSquad(unsigned index, const std::string& name);
    // std::out_of_range for a missing index.
    Squad& getSquad(unsigned index);

    int getMinFighters() const;
    int getSpace() const;
    static int getMinFighters(float space);
    static int getSpace(float space);
    static int getMinFighters(const BlockStatistics& statistics);
    static int getSpace(const BlockStatistics& statistics);
    static float getSpaceAsFloat(const BlockStatistics& statistics);
    float getOccupiedSpace() const;
    double getHangarSpace() const { return space; }

    // Finds the openings of the plan's hangar blocks; none without a BSP tree.
    void updateOpenings(Plan& plan);

    const std::map<unsigned, Squad>& getSquads() const { return squads; }
    const std::vector<Opening>& getOpenings() const { return openings; }

    // Not owned.
    std::set<ChangedCallbackReceiver*> changedReceivers;

protected:
    // For clone: no receivers follow the copy.
    Hangar(const Hangar& other);

private:
    void sendRecord(const DataStream& record);

    std::map<unsigned, Squad> squads;
    std::vector<Opening> openings;
    double space = 0.0;
};

} // namespace cp
