/*
 * Answers every query with a fixed neutral value, whatever the arguments, so callers must be ready
 * for null players and factions.
 */
#include "FakeContext.h"

FakeContext& FakeContext::instance()
{
    static FakeContext context;
    return context;
}

int FakeContext::getRelation(int, int)
{
    return 0;
}

IPlayer* FakeContext::getPlayer(int)
{
    return nullptr;
}

IFaction* FakeContext::getFaction(int)
{
    return nullptr;
}

IFaction* FakeContext::findFaction(const std::string&)
{
    return nullptr;
}

bool FakeContext::isPlayer(const IFaction&)
{
    return false;
}

bool FakeContext::isPlayer(int)
{
    return false;
}
