/*
 * Presents faction data as that of a player: both constructors set the player flag, and every
 * function here about sectors, ships, mails and colours goes straight to refuseQuestion. None of
 * them reads an argument or touches a field, which is why their parameters have no names. Those
 * with a result contain no return statement, so refuseQuestion must never come back to them.
 */
#include "PlayerInfo.h"

#include "Game/Mail.h"
#include "Game/ShipInfo.h"
#include "Plans/BlockPlan.h"
#include "Scene/SectorView.h"
#include "Utilities/Color.h"

PlayerInfo::PlayerInfo()
{
    player = true;
}

// The base constructor handles the faction first; the flag is then set without asking whether that
// faction is a player, so this choice rests with the caller.
PlayerInfo::PlayerInfo(const IFaction& faction) : FactionInfo(faction)
{
    player = true;
}

void PlayerInfo::setKnownSector(const SectorView&)
{
    refuseQuestion();
}
void PlayerInfo::updateKnownSector(const SectorView&)
{
    refuseQuestion();
}
void PlayerInfo::forgetSector(const Coordinates&)
{
    refuseQuestion();
}
// Does not answer false as for an unknown sector, and leaves the caller's view unwritten.
bool PlayerInfo::getKnownSector(const Coordinates&, SectorView&) const
{
    refuseQuestion();
}
bool PlayerInfo::knowsSector(const Coordinates&) const
{
    refuseQuestion();
}
const Coordinates& PlayerInfo::getCurrentSector() const
{
    refuseQuestion();
}

std::string PlayerInfo::makeUniqueShipName(const std::string&, const ShipInfo&)
{
    refuseQuestion();
}
void PlayerInfo::removeOwnedShip(const std::string&)
{
    refuseQuestion();
}
// Refuses instead of answering 0, so a caller cannot mistake the outcome for a player without
// ships.
int PlayerInfo::getNumOwnedShips() const
{
    refuseQuestion();
}
bool PlayerInfo::ownsShip(const std::string&) const
{
    refuseQuestion();
}
void PlayerInfo::setShipInfo(const std::string&, const ShipInfo&)
{
    refuseQuestion();
}
void PlayerInfo::setShipSector(const std::string&, const Coordinates&)
{
    refuseQuestion();
}
void PlayerInfo::setShipPlan(const std::string&, const BlockPlan&)
{
    refuseQuestion();
}
void PlayerInfo::renameShip(const std::string&, const std::string&)
{
    refuseQuestion();
}
void PlayerInfo::setShipTimeSincePayday(const std::string&, float)
{
    refuseQuestion();
}
void PlayerInfo::setShipCrewPayment(const std::string&, int)
{
    refuseQuestion();
}
void PlayerInfo::setShipCargo(const std::string&, const std::string&)
{
    refuseQuestion();
}
bool PlayerInfo::getShipInfo(const std::string&, ShipInfo&) const
{
    refuseQuestion();
}
Coordinates PlayerInfo::getShipSector(const std::string&) const
{
    refuseQuestion();
}
std::shared_ptr<BlockPlan> PlayerInfo::getShipPlan(const std::string&) const
{
    refuseQuestion();
}
std::string PlayerInfo::getShipName(const std::string&) const
{
    refuseQuestion();
}
float PlayerInfo::getShipTimeSincePayday(const std::string&) const
{
    refuseQuestion();
}
int PlayerInfo::getShipCrewPayment(const std::string&) const
{
    refuseQuestion();
}
std::string PlayerInfo::getShipCargo(const std::string&) const
{
    refuseQuestion();
}
std::vector<std::string> PlayerInfo::getOwnedShipNames() const
{
    refuseQuestion();
}

// Refused like the mail count, although Player answers this one with a constant.
int PlayerInfo::getMaxNumMails() const
{
    refuseQuestion();
}
int PlayerInfo::getNumMails() const
{
    refuseQuestion();
}
int PlayerInfo::addMail(const Mail&)
{
    refuseQuestion();
}
void PlayerInfo::removeMail(int)
{
    refuseQuestion();
}
void PlayerInfo::receiveMailAttachments(int)
{
    refuseQuestion();
}
void PlayerInfo::setMailRead(int)
{
    refuseQuestion();
}
void PlayerInfo::setMail(const Mail&, int)
{
    refuseQuestion();
}
// As with getKnownSector, there is no false to test for and the caller's mail is not filled.
bool PlayerInfo::getMail(int, Mail&) const
{
    refuseQuestion();
}

int PlayerInfo::getNumColors() const
{
    refuseQuestion();
}
int PlayerInfo::addColor(const Color&)
{
    refuseQuestion();
}
// No default colour stands in for the palette entry, whatever the index.
Color PlayerInfo::getColor(int) const
{
    refuseQuestion();
}
