// What the rest of the game asks of a player beyond what it asks of any
// faction: the sectors it knows and the one it is in, the ships it owns by
// name, its mailbox and its building palette. Player.h is the implementation.
//
// Units: ship time since payday in seconds, crew payment in credits; mail and
// colour indices count from 0 and are taken as unsigned, so a negative index
// is out of range.
//
// The operations are declared in a fixed order after those of IFaction; add
// new ones at the end.
//
// Threads: as the implementation says.
#pragma once

#include "Game/IFaction.h"

#include <memory>
#include <string>
#include <vector>

class BlockPlan;
class Color;
class Coordinates;
class Mail;
class SectorView;
class ShipInfo;

class IPlayer : public virtual IFaction
{
public:
    ~IPlayer() override = default;

    // Known sectors, keyed by the view's own coordinates.
    virtual void setKnownSector(const SectorView& view) = 0;
    // Replaces a view only when one is stored under its coordinates.
    virtual void updateKnownSector(const SectorView& view) = 0;
    virtual void forgetSector(const Coordinates& coordinates) = 0;
    // Copies the view into out and returns true; false, out untouched, when unknown.
    virtual bool getKnownSector(const Coordinates& coordinates, SectorView& out) const = 0;
    virtual bool knowsSector(const Coordinates& coordinates) const = 0;
    virtual const Coordinates& getCurrentSector() const = 0;

    // Owned ships, keyed by name. Stores the ship under the name, or under
    // the first free "<name> <counter>" from counter 0 on ("Craft" for an
    // empty name), with its name field set to the name chosen; that name.
    virtual std::string makeUniqueShipName(const std::string& name, const ShipInfo& info) = 0;
    virtual void removeOwnedShip(const std::string& name) = 0;
    virtual int getNumOwnedShips() const = 0;
    virtual bool ownsShip(const std::string& name) const = 0;
    // The setters change only a ship that is owned.
    virtual void setShipInfo(const std::string& name, const ShipInfo& info) = 0;
    virtual void setShipSector(const std::string& name, const Coordinates& coordinates) = 0;
    virtual void setShipPlan(const std::string& name, const BlockPlan& plan) = 0;
    // Moves an owned ship to the new name; throws std::runtime_error "Entity
    // already exists!" when the new name is owned, the old one included.
    virtual void renameShip(const std::string& oldName, const std::string& newName) = 0;
    virtual void setShipTimeSincePayday(const std::string& name, float seconds) = 0;
    virtual void setShipCrewPayment(const std::string& name, int payment) = 0;
    virtual void setShipCargo(const std::string& name, const std::string& cargo) = 0;
    virtual void setShipEntityType(const std::string& name, int entityType) = 0;
    // The getters answer the defaults (false, (0, 0), no plan, empty text, 0)
    // for a ship that is not owned.
    virtual bool getShipInfo(const std::string& name, ShipInfo& out) const = 0;
    virtual Coordinates getShipSector(const std::string& name) const = 0;
    // The summary's own plan, shared with it.
    virtual std::shared_ptr<BlockPlan> getShipPlan(const std::string& name) const = 0;
    virtual std::string getShipName(const std::string& name) const = 0;
    virtual float getShipTimeSincePayday(const std::string& name) const = 0;
    virtual int getShipCrewPayment(const std::string& name) const = 0;
    virtual std::string getShipCargo(const std::string& name) const = 0;
    virtual int getShipEntityType(const std::string& name) const = 0;
    // The summaries' name fields in key order.
    virtual std::vector<std::string> getOwnedShipNames() const = 0;

    // The mailbox, in arrival order. The index operations throw
    // std::runtime_error "Invalid index" for an index not below the count;
    // addMail throws "Maximum limit of mails reached" at getMaxNumMails.
    virtual int getMaxNumMails() const = 0;
    virtual int getNumMails() const = 0;
    virtual int addMail(const Mail& mail) = 0;
    virtual void removeMail(int index) = 0;
    // Money, resources and items of the mail go to the player; the mail stays.
    virtual void receiveMailAttachments(int index) = 0;
    virtual void setMailRead(int index) = 0;
    virtual void setMail(const Mail& mail, int index) = 0;
    // False, out untouched, for a bad index.
    virtual bool getMail(int index, Mail& out) const = 0;

    // The building palette.
    virtual int getNumColors() const = 0;
    // The index of an equal colour, else the colour is appended.
    virtual int addColor(const Color& color) = 0;
    // Throws std::runtime_error "Invalid index".
    virtual Color getColor(int index) const = 0;

protected:
    IPlayer() = default;
    IPlayer(const IPlayer&) = default;
    IPlayer& operator=(const IPlayer&) = default;
};
