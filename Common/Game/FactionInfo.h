// What the user side knows of another faction: its index, its name, its home
// sector and whether it is a player. Every other question of IFaction is
// refused with std::runtime_error "not implemented", thrown before anything
// changes, so a view never pretends to know money, relations or styles.
//
// Stream form, in order: index int32, player one byte (1 or 0), name (uint32
// length and the bytes), home sector (x, y int16 each, clamped on reading):
// 13 bytes for the default view. A failed read (std::out_of_range for a
// stream that ends early) leaves the view unchanged.
//
// A plain value: copy it freely; one thread at a time per view; no lock.
#pragma once

#include "Game/IFaction.h"
#include "Utilities/Coordinates.h"

#include <cstdint>
#include <string>

class IInDataStream;
class IOutDataStream;

class FactionInfo : public virtual IFaction
{
public:
    // Index 0, no player, no name, home (0, 0).
    FactionInfo() = default;
    FactionInfo(const FactionInfo& other) = default;
    FactionInfo& operator=(const FactionInfo& other) = default;
    // Index, player flag, name and home sector of any faction.
    explicit FactionInfo(const IFaction& faction);
    ~FactionInfo() override = default;

    void setIndex(int index) override { this->index = index; }
    int getIndex() const override { return index; }
    void setName(const std::string& name) override { this->name = name; }
    std::string getName() const override { return name; }
    // Refused: a view's home sector only comes with the faction it describes.
    void setHomeSectorCoordinates(const Coordinates& coordinates) override;
    const Coordinates& getHomeSectorCoordinates() const override { return homeSector; }
    Inventory* getInventory() override;
    const Inventory* getInventory() const override;

    bool hasInfiniteResources() const override;
    void setInfiniteResources(bool infinite) override;
    void setMoney(int money) override;
    void setResources(const Resources& resources) override;
    int getMoney() const override;
    Resources getResources() const override;
    bool canPay(int money) const override;
    bool canPay(const Material& material, int amount) const override;
    bool canPay(const Resources& resources) const override;
    bool canPay(int money, const Resources& resources) const override;
    void pay(int money) override;
    void pay(const Material& material, int amount) override;
    void pay(const Resources& resources) override;
    void pay(int money, const Resources& resources) override;
    void receive(int money) override;
    void receive(const Material& material, int amount) override;
    void receive(const Resources& resources) override;
    void receive(int money, const Resources& resources) override;

    int getRelation(int factionIndex) const override;
    void setRelation(int factionIndex, int level) override;
    bool knowsFaction(int factionIndex) const override;

    Color getColor1() const override;
    Color getColor2() const override;
    Color getColor3() const override;

    bool getShipStyle(const std::string& name, CraftStyle& out) const override;
    bool getStationStyle(const std::string& name, CraftStyle& out) const override;
    std::vector<std::string> getStationStyleNames() const override;
    std::vector<std::string> getShipStyleNames() const override;
    void addStationStyle(const std::string& name, const CraftStyle& style) override;
    void addShipStyle(const std::string& name, const CraftStyle& style) override;
    void createStationStyle(const std::string& name) override;
    void createShipStyle(const std::string& name) override;
    void createStationStyle(const std::string& name, Random& random) override;
    void createShipStyle(const std::string& name, Random& random) override;

    void addRandomArmedTurret(Random& random, float dps, int techLevel) override;
    void addRandomMiningTurret(Random& random, float dps, int techLevel) override;

    void reservedHook1() override;
    void reservedHook2() override;
    void reservedHook3() override;
    void reservedHook4() override;
    void reservedHook5() override;
    void reservedHook6() override;

    bool isPlayer() const override { return player; }

    void serialize(IOutDataStream& stream) const;
    void deserialize(IInDataStream& stream);

protected:
    // Throws std::runtime_error "not implemented".
    [[noreturn]] static void refuseQuestion();

    int32_t index = 0;
    bool player = false;
    std::string name;
    Coordinates homeSector;
};

IOutDataStream& operator<<(IOutDataStream& stream, const FactionInfo& info);
IInDataStream& operator>>(IInDataStream& stream, FactionInfo& info);

// The smallest view on a stream is 13 bytes: list readers believe no more
// views than the bytes left could hold.
namespace encoding
{
template <typename T> struct EncodedSize;
}
template <> struct encoding::EncodedSize<FactionInfo>
{
    static constexpr uint64_t smallest = 13;
};
