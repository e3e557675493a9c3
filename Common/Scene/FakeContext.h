// The game context of scenes that have no game around them: no relation
// (0), no players, no factions, nobody a player. It has no state, so one
// object serves the whole process.
//
// Threads: any; nothing changes.
#pragma once

#include "Scene/IGameContext.h"

class FakeContext final : public IGameContext
{
public:
    // The process's one object, made on first use.
    static FakeContext& instance();

    int getRelation(int factionA, int factionB) override;
    IPlayer* getPlayer(int factionIndex) override;
    IFaction* getFaction(int factionIndex) override;
    IFaction* findFaction(const std::string& name) override;
    bool isPlayer(const IFaction& faction) override;
    bool isPlayer(int factionIndex) override;

private:
    FakeContext() = default;
};
