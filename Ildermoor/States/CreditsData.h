// Who and what the credits name, section by section: the roles of the game's
// development and the sources of the assets the data folder takes from free
// collections (as data/LICENSES lists them). ClientCreditsState lays the
// sections out; each field holds as many entries as its section shows.
//
// The two supporter sets are ordered byte-wise and free of duplicates; they
// may be empty, and the game's own are.
//
// Threads: builtIn is made on first use (thread-safe) and never changed.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

struct CreditsData
{
    // A credited source and the web addresses (or places) it comes from.
    struct Entry
    {
        std::string name;
        std::vector<std::string> addresses;
    };

    std::string design;
    std::array<std::string, 2> engine;
    Entry music;
    Entry icons;
    Entry furtherGraphics;
    std::array<Entry, 5> soundEffects;
    std::set<std::string> backers;
    std::set<std::string> supporters;
    std::vector<std::string> specialThanks;
    std::string closingLine;
    std::array<std::string, 2> smallClosingLines;

    // The game's own credits.
    static const CreditsData& builtIn();
};
