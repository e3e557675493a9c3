// What game code asks of the game around a scene: the factions, the players
// and the relations between them. The session of a running game answers; a
// scene without a game around it answers zero, null and false.
//
// Faction indexes are those of the game's factions; the player's faction is
// one of them. Nobody deletes a context through this interface, so it has no
// virtual destructor.
//
// Threads: the scene's thread only.
#pragma once

#include <string>

class IFaction;
class IPlayer;

class IGameContext
{
public:
    // The relation level between two factions.
    virtual int getRelation(int factionA, int factionB) = 0;
    // The player of the faction index, or null.
    virtual IPlayer* getPlayer(int factionIndex) = 0;
    // The faction of the index, or null.
    virtual IFaction* getFaction(int factionIndex) = 0;
    // The faction of that name, or null.
    virtual IFaction* findFaction(const std::string& name) = 0;
    virtual bool isPlayer(const IFaction& faction) = 0;
    virtual bool isPlayer(int factionIndex) = 0;

protected:
    IGameContext() = default;
    IGameContext(const IGameContext&) = default;
    IGameContext& operator=(const IGameContext&) = default;
    ~IGameContext() = default;
};
