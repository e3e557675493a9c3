// What the user side knows of another player: the identity of its faction
// (FactionInfo) and that it is a player. Every question that IPlayer adds is
// refused with std::runtime_error "not implemented", thrown before anything
// changes, except the two ship entity type operations, which are left to a
// derived class: PlayerInfo itself is abstract.
//
// The stream form is FactionInfo's, with the player byte 1.
//
// A plain value: one thread at a time per view; no lock.
#pragma once

#include "Game/FactionInfo.h"
#include "Game/IPlayer.h"

class PlayerInfo : public IPlayer, public FactionInfo
{
public:
    ~PlayerInfo() override = default;

    bool isPlayer() const override { return true; }

    void setKnownSector(const SectorView& view) override;
    void updateKnownSector(const SectorView& view) override;
    void forgetSector(const Coordinates& coordinates) override;
    bool getKnownSector(const Coordinates& coordinates, SectorView& out) const override;
    bool knowsSector(const Coordinates& coordinates) const override;
    const Coordinates& getCurrentSector() const override;

    std::string makeUniqueShipName(const std::string& name, const ShipInfo& info) override;
    void removeOwnedShip(const std::string& name) override;
    int getNumOwnedShips() const override;
    bool ownsShip(const std::string& name) const override;
    void setShipInfo(const std::string& name, const ShipInfo& info) override;
    void setShipSector(const std::string& name, const Coordinates& coordinates) override;
    void setShipPlan(const std::string& name, const BlockPlan& plan) override;
    void renameShip(const std::string& oldName, const std::string& newName) override;
    void setShipTimeSincePayday(const std::string& name, float seconds) override;
    void setShipCrewPayment(const std::string& name, int payment) override;
    void setShipCargo(const std::string& name, const std::string& cargo) override;
    bool getShipInfo(const std::string& name, ShipInfo& out) const override;
    Coordinates getShipSector(const std::string& name) const override;
    std::shared_ptr<BlockPlan> getShipPlan(const std::string& name) const override;
    std::string getShipName(const std::string& name) const override;
    float getShipTimeSincePayday(const std::string& name) const override;
    int getShipCrewPayment(const std::string& name) const override;
    std::string getShipCargo(const std::string& name) const override;
    std::vector<std::string> getOwnedShipNames() const override;

    int getMaxNumMails() const override;
    int getNumMails() const override;
    int addMail(const Mail& mail) override;
    void removeMail(int index) override;
    void receiveMailAttachments(int index) override;
    void setMailRead(int index) override;
    void setMail(const Mail& mail, int index) override;
    bool getMail(int index, Mail& out) const override;

    int getNumColors() const override;
    int addColor(const Color& color) override;
    Color getColor(int index) const override;

protected:
    // Index 0, no name, home (0, 0), a player.
    PlayerInfo();
    // Index, name and home sector of any faction, as a player.
    explicit PlayerInfo(const IFaction& faction);
    PlayerInfo(const PlayerInfo& other) = default;
    PlayerInfo& operator=(const PlayerInfo& other) = default;
};
