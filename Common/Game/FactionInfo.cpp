/*
 * Holds a small copy of a faction's facts and carries it over data streams. A view is filled
 * either from a live faction by the constructor or from a stream by deserialize, and the stream
 * operators only forward to serialize and deserialize. The overrides that ask for anything beyond
 * the copied facts end in refuseQuestion, so their arguments stay unnamed and unread. After
 * filling, a view has no link back to its source.
 */
#include "FactionInfo.h"

#include "Persistence/CoordinatesEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"

#include <stdexcept>
#include <utility>

// The header declares this [[noreturn]], which is why overrides with a return type can end without
// a return statement. If it ever came back, leaving those functions would be undefined behaviour.
void FactionInfo::refuseQuestion()
{
    throw std::runtime_error("not implemented");
}

// Takes a snapshot through the interface's getters, so a later change to the source faction does
// not show here; build a new view to refresh it.
FactionInfo::FactionInfo(const IFaction& faction)
    : index(faction.getIndex()), player(faction.isPlayer()), name(faction.getName()),
      homeSector(faction.getHomeSectorCoordinates())
{
}

void FactionInfo::setHomeSectorCoordinates(const Coordinates&)
{
    refuseQuestion();
}
// Throws instead of returning null, so a caller's null test is not reached for a view.
Inventory* FactionInfo::getInventory()
{
    refuseQuestion();
}
const Inventory* FactionInfo::getInventory() const
{
    refuseQuestion();
}

bool FactionInfo::hasInfiniteResources() const
{
    refuseQuestion();
}
void FactionInfo::setInfiniteResources(bool)
{
    refuseQuestion();
}
void FactionInfo::setMoney(int)
{
    refuseQuestion();
}
void FactionInfo::setResources(const Resources&)
{
    refuseQuestion();
}
int FactionInfo::getMoney() const
{
    refuseQuestion();
}
Resources FactionInfo::getResources() const
{
    refuseQuestion();
}
// Answering false would mean "cannot afford it"; the throw keeps that apart from "not known here".
// The same holds for the other canPay overloads.
bool FactionInfo::canPay(int) const
{
    refuseQuestion();
}
bool FactionInfo::canPay(const Material&, int) const
{
    refuseQuestion();
}
bool FactionInfo::canPay(const Resources&) const
{
    refuseQuestion();
}
bool FactionInfo::canPay(int, const Resources&) const
{
    refuseQuestion();
}
void FactionInfo::pay(int)
{
    refuseQuestion();
}
void FactionInfo::pay(const Material&, int)
{
    refuseQuestion();
}
void FactionInfo::pay(const Resources&)
{
    refuseQuestion();
}
void FactionInfo::pay(int, const Resources&)
{
    refuseQuestion();
}
void FactionInfo::receive(int)
{
    refuseQuestion();
}
void FactionInfo::receive(const Material&, int)
{
    refuseQuestion();
}
void FactionInfo::receive(const Resources&)
{
    refuseQuestion();
}
void FactionInfo::receive(int, const Resources&)
{
    refuseQuestion();
}

int FactionInfo::getRelation(int) const
{
    refuseQuestion();
}
void FactionInfo::setRelation(int, int)
{
    refuseQuestion();
}
bool FactionInfo::knowsFaction(int) const
{
    refuseQuestion();
}

Color FactionInfo::getColor1() const
{
    refuseQuestion();
}
Color FactionInfo::getColor2() const
{
    refuseQuestion();
}
Color FactionInfo::getColor3() const
{
    refuseQuestion();
}

// The out style is left as the caller passed it, since the throw comes before any write.
bool FactionInfo::getShipStyle(const std::string&, CraftStyle&) const
{
    refuseQuestion();
}
bool FactionInfo::getStationStyle(const std::string&, CraftStyle&) const
{
    refuseQuestion();
}
std::vector<std::string> FactionInfo::getStationStyleNames() const
{
    refuseQuestion();
}
std::vector<std::string> FactionInfo::getShipStyleNames() const
{
    refuseQuestion();
}
void FactionInfo::addStationStyle(const std::string&, const CraftStyle&)
{
    refuseQuestion();
}
void FactionInfo::addShipStyle(const std::string&, const CraftStyle&)
{
    refuseQuestion();
}
void FactionInfo::createStationStyle(const std::string&)
{
    refuseQuestion();
}
void FactionInfo::createShipStyle(const std::string&)
{
    refuseQuestion();
}
void FactionInfo::createStationStyle(const std::string&, Random&)
{
    refuseQuestion();
}
void FactionInfo::createShipStyle(const std::string&, Random&)
{
    refuseQuestion();
}

void FactionInfo::addRandomArmedTurret(Random&, float, int)
{
    refuseQuestion();
}
void FactionInfo::addRandomMiningTurret(Random&, float, int)
{
    refuseQuestion();
}

void FactionInfo::reservedHook1()
{
    refuseQuestion();
}
void FactionInfo::reservedHook2()
{
    refuseQuestion();
}
void FactionInfo::reservedHook3()
{
    refuseQuestion();
}
void FactionInfo::reservedHook4()
{
    refuseQuestion();
}
void FactionInfo::reservedHook5()
{
    refuseQuestion();
}
void FactionInfo::reservedHook6()
{
    refuseQuestion();
}

// The fields follow each other without tags, so deserialize must read the same types in the same
// order. A name of three bytes gives 4 + 1 + 4 + 3 + 4 = 16 bytes. A new field also changes the 13
// in encoding::EncodedSize<FactionInfo>.
void FactionInfo::serialize(IOutDataStream& stream) const
{
    stream << index;
    stream << player;
    stream << name;
    stream << homeSector;
}

// Read into locals first, so that a stream that ends early leaves the view.
void FactionInfo::deserialize(IInDataStream& stream)
{
    int32_t readIndex = 0;
    bool readPlayer = false;
    std::string readName;
    Coordinates readHomeSector;
    stream >> readIndex;
    stream >> readPlayer;
    stream >> readName;
    stream >> readHomeSector;
    index = readIndex;
    player = readPlayer;
    // The local is not used again, so its text is moved instead of copied.
    name = std::move(readName);
    homeSector = readHomeSector;
}

IOutDataStream& operator<<(IOutDataStream& stream, const FactionInfo& info)
{
    info.serialize(stream);
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, FactionInfo& info)
{
    info.deserialize(stream);
    return stream;
}
