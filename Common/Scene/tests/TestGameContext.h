// A game context whose answers the test sets: one relation level for every
// pair, the player and faction of every index, the faction of every name and
// one answer to both isPlayer questions. It records the questions it was
// asked, as "getRelation 1 2".
#pragma once

#include "Scene/IGameContext.h"

#include <string>
#include <vector>

class TestGameContext final : public IGameContext
{
public:
    int getRelation(int factionA, int factionB) override
    {
        ask("getRelation " + std::to_string(factionA) + " " + std::to_string(factionB));
        return relation;
    }
    IPlayer* getPlayer(int factionIndex) override
    {
        ask("getPlayer " + std::to_string(factionIndex));
        return player;
    }
    IFaction* getFaction(int factionIndex) override
    {
        ask("getFaction " + std::to_string(factionIndex));
        return faction;
    }
    IFaction* findFaction(const std::string& name) override
    {
        ask("findFaction " + name);
        return faction;
    }
    bool isPlayer(const IFaction&) override
    {
        ask("isPlayer faction");
        return playerAnswer;
    }
    bool isPlayer(int factionIndex) override
    {
        ask("isPlayer " + std::to_string(factionIndex));
        return playerAnswer;
    }

    int relation = 0;
    IPlayer* player = nullptr;
    IFaction* faction = nullptr;
    bool playerAnswer = false;
    std::vector<std::string> questions;

private:
    void ask(const std::string& question) { questions.push_back(question); }
};
